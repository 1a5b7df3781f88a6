/*
 * Turns sprite names into drawable Sprites and remembers each answer. The painted atlas is
 * uploaded once at construction, and its spare rows then take pictures handed to Place. Get tries
 * the remembered answers, a PNG file, the painted sprites and the numbered recipes in that order,
 * and falls back to the white rectangle. Atlas sprites and placed pictures share one texture,
 * while files and recipes painted on demand get their own.
 */
#include "platform/render/gl/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/render/gl/PngFile.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/SpritePainter.h"
#include "platform/render/gl/SpriteRecipes.h"
#include "platform/render/gl/TextRenderer.h"

namespace eng {
namespace {

constexpr int kAtlasWidth = SpriteAtlasImage::kWidth, kAtlasHeight = SpriteAtlasImage::kHeight;
constexpr int kPadding = SpriteAtlasImage::kPadding;

}  // namespace

SpriteLibrary::SpriteLibrary(std::string contentDir, TextRenderer& text, std::future<SpriteAtlasImage> painted)
    : contentDir_(std::move(contentDir)), text_(text) {
  // get() blocks until the painting is finished, and runs it here if the future is deferred.
  UseAtlas(painted.valid() ? painted.get() : SpriteAtlasImage::Paint(SpriteAtlasImage::Threads()));
}

SpritePainter::TextSource SpriteLibrary::Text() const {
  // The callback holds this library's address, so it must not be called after the library is gone.
  return [this](const std::string& line, int pixels, bool bold) { return text_.Coverage(line, pixels, bold); };
}

void SpriteLibrary::UseAtlas(const SpriteAtlasImage& image) {
  constexpr float kW = kAtlasWidth, kH = kAtlasHeight;
  atlas_ = GlTexture(kAtlasWidth, kAtlasHeight, image.rgba.data());
  for (const auto& [name, p] : image.placed) {
    Sprite s;
    s.texture = atlas_.Id();
    // Half a texel in from the edge, so that smooth sampling never reads the neighbour.
    s.uvMin = Vec2((static_cast<float>(p.x) + 0.5f) / kW, (static_cast<float>(p.y) + 0.5f) / kH);
    // For example, a sprite 8 wide at x = 2 runs from 2.5 / 2048 to 9.5 / 2048.
    s.uvMax = Vec2((static_cast<float>(p.x + p.width) - 0.5f) / kW, (static_cast<float>(p.y + p.height) - 0.5f) / kH);
    s.size = Vec2(static_cast<float>(p.width), static_cast<float>(p.height));
    s.border = p.border;
    s.opaque = p.opaque;
    const Vec2 at(static_cast<float>(p.x), static_cast<float>(p.y)), atlas(kW, kH);
    for (const std::vector<InkCover::Box>& cover : p.ink) {
      s.ink.emplace_back();
      // Ink boxes count pixels from the sprite's own corner, so its place in the atlas is added
      // before scaling to texture coordinates.
      for (const InkCover::Box& box : cover) s.ink.back().push_back({(at + box.min) / atlas, (at + box.max) / atlas});
    }
    generated_[name] = s;
  }
  // Has to be set before ClearPlaced, which starts the first shelf at this row.
  freeTop_ = image.freeTop;
  ClearPlaced();
  white_ = generated_["white"];
  // Solid fills need no texture at all.
  white_.texture = QuadBatch::kPlain;
  // Both corners collapse to the middle of the white square, so a fill of any size has the same
  // coordinates throughout.
  white_.uvMin = white_.uvMax = (white_.uvMin + white_.uvMax) * 0.5f;
}

// Only the cursor goes back; the texels stay until Place overwrites them, after which an old
// sprite would show the new picture.
void SpriteLibrary::ClearPlaced() {
  placeX_ = kPadding;
  placeY_ = freeTop_;
  placeRow_ = 0;
}

std::optional<Sprite> SpriteLibrary::Place(int width, int height, const uint8_t* rgba) {
  // The row is full: start another above its tallest picture. At placeX_ = 1950 a width of 100
  // needs 2052 of 2048 columns, so it wraps.
  if (placeX_ + width + kPadding > kAtlasWidth) {
    placeX_ = kPadding;
    placeY_ += placeRow_ + kPadding;
    placeRow_ = 0;
  }
  // The first test catches pictures too wide even for an empty row, the second those that would
  // pass the atlas's top.
  if (width + 2 * kPadding > kAtlasWidth || placeY_ + height + kPadding > kAtlasHeight) return std::nullopt;
  atlas_.Update(placeX_, placeY_, width, height, rgba);
  Sprite s;
  s.texture = atlas_.Id();
  // These coordinates run edge to edge, without UseAtlas's half-texel inset, so a picture drawn at
  // its own size maps one texel to one pixel.
  s.uvMin = Vec2(static_cast<float>(placeX_) / kAtlasWidth, static_cast<float>(placeY_) / kAtlasHeight);
  s.uvMax =
      Vec2(static_cast<float>(placeX_ + width) / kAtlasWidth, static_cast<float>(placeY_ + height) / kAtlasHeight);
  s.size = Vec2(static_cast<float>(width), static_cast<float>(height));
  placeX_ += width + kPadding;
  placeRow_ = std::max(placeRow_, height);
  return s;
}

// The reference stays valid as other names are added, because map entries do not move and a
// resolved name is not assigned again.
const Sprite& SpriteLibrary::Get(const AssetId& id) {
  if (id.Empty()) return white_;
  if (const auto it = resolved_.find(id.name); it != resolved_.end()) return it->second;

  const std::string file = contentDir_ + "/sprites/" + id.name + ".png";
  std::error_code ec;
  // With the error code, a failed file check counts as no file instead of throwing.
  if (std::filesystem::is_regular_file(file, ec)) {
    if (auto image = PngFile::Read(file, 4)) {
      // Files are stored top row first; textures want the bottom row first.
      const auto rowBytes = static_cast<size_t>(image->width) * 4;
      std::vector<uint8_t> flipped(image->pixels.size());
      for (int row = 0; row < image->height; ++row)
        std::copy_n(&image->pixels[static_cast<size_t>(image->height - 1 - row) * rowBytes], rowBytes,
                    &flipped[static_cast<size_t>(row) * rowBytes]);
      // Alpha itself is unchanged, so the opacity test below still holds.
      PremultiplyAlpha(flipped.data(), flipped.size() / 4);
      files_.emplace_back(image->width, image->height, flipped.data());
      Sprite s;
      s.texture = files_.back().Id();
      s.size = Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
      s.opaque = AllOpaque(flipped.data(), static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
      return resolved_[id.name] = s;
    }
  }
  if (const auto it = generated_.find(id.name); it != generated_.end()) return resolved_[id.name] = it->second;
  if (const auto recipe = SpriteRecipes::ForName(id.name)) {
    SpritePainter painter(recipe->width, recipe->height, Text());
    recipe->paint(painter);
    const std::vector<uint8_t> rgba = painter.Rgba();
    files_.emplace_back(recipe->width, recipe->height, rgba.data());
    Sprite s;
    s.texture = files_.back().Id();
    s.size = Vec2(static_cast<float>(recipe->width), static_cast<float>(recipe->height));
    s.border = recipe->border;
    s.opaque = AllOpaque(rgba.data(), rgba.size() / 4);
    return resolved_[id.name] = s;
  }
  Log::Warning("Sprites: no sprite \"" + id.name + "\" (none painted in code, no " + file +
               "); it is drawn as a plain rectangle");
  // Remembering the fallback keeps later calls from searching the disk and warning again.
  return resolved_[id.name] = white_;
}

}  // namespace eng
