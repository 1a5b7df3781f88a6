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

constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;
constexpr int kPadding = 2;

bool Opaque(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string contentDir, TextRenderer& text)
    : contentDir_(std::move(contentDir)), text_(text) {
  BuildAtlas();
}

SpritePainter::TextSource SpriteLibrary::Text() const {
  return [this](const std::string& line, int pixels, bool bold) { return text_.Coverage(line, pixels, bold); };
}

// Shelf packing: sprites go left to right in rows as tall as the tallest sprite of the row.
void SpriteLibrary::BuildAtlas() {
  std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  int x = kPadding, y = kPadding, rowHeight = 0;
  auto place = [&](const std::string& name, int w, int h, float border, const std::vector<uint8_t>& rgba) {
    if (x + w + kPadding > kAtlasWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (y + h + kPadding > kAtlasHeight) {
      Log::Error("Sprites: the atlas is full; \"" + name + "\" is drawn as a plain rectangle");
      return;
    }
    for (int row = 0; row < h; ++row)
      std::copy_n(&rgba[static_cast<size_t>(row) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4,
                  &atlas[(static_cast<size_t>(y + row) * kAtlasWidth + static_cast<size_t>(x)) * 4]);
    Sprite s;
    // Half a texel in from the edge, so that smooth sampling never reads the neighbour.
    s.uvMin = Vec2((static_cast<float>(x) + 0.5f) / kAtlasWidth, (static_cast<float>(y) + 0.5f) / kAtlasHeight);
    s.uvMax = Vec2((static_cast<float>(x + w) - 0.5f) / kAtlasWidth, (static_cast<float>(y + h) - 0.5f) / kAtlasHeight);
    s.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    s.border = border;
    s.opaque = Opaque(rgba.data(), static_cast<size_t>(w) * static_cast<size_t>(h));
    generated_[name] = s;
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
  };

  place("white", 8, 8, 0, std::vector<uint8_t>(8 * 8 * 4, 255));
  // Tallest first, so that the rows fill up.
  std::vector<SpriteRecipes::Recipe> recipes = SpriteRecipes::Fixed();
  std::stable_sort(recipes.begin(), recipes.end(), [](const auto& a, const auto& b) { return a.height > b.height; });
  for (const SpriteRecipes::Recipe& r : recipes) {
    SpritePainter painter(r.width, r.height, Text());
    r.paint(painter);
    place(r.name, r.width, r.height, r.border, painter.Rgba());
  }
  atlas_ = GlTexture(kAtlasWidth, kAtlasHeight, atlas.data());
  freeTop_ = y + rowHeight + kPadding;
  ClearPlaced();
  for (auto& [name, sprite] : generated_) sprite.texture = atlas_.Id();
  white_ = generated_["white"];
  // Solid fills need no texture at all.
  white_.texture = QuadBatch::kPlain;
  white_.uvMin = white_.uvMax = (white_.uvMin + white_.uvMax) * 0.5f;
}

void SpriteLibrary::ClearPlaced() {
  placeX_ = kPadding;
  placeY_ = freeTop_;
  placeRow_ = 0;
}

std::optional<Sprite> SpriteLibrary::Place(int width, int height, const uint8_t* rgba) {
  if (placeX_ + width + kPadding > kAtlasWidth) {
    placeX_ = kPadding;
    placeY_ += placeRow_ + kPadding;
    placeRow_ = 0;
  }
  if (width + 2 * kPadding > kAtlasWidth || placeY_ + height + kPadding > kAtlasHeight) return std::nullopt;
  atlas_.Update(placeX_, placeY_, width, height, rgba);
  Sprite s;
  s.texture = atlas_.Id();
  s.uvMin = Vec2(static_cast<float>(placeX_) / kAtlasWidth, static_cast<float>(placeY_) / kAtlasHeight);
  s.uvMax =
      Vec2(static_cast<float>(placeX_ + width) / kAtlasWidth, static_cast<float>(placeY_ + height) / kAtlasHeight);
  s.size = Vec2(static_cast<float>(width), static_cast<float>(height));
  placeX_ += width + kPadding;
  placeRow_ = std::max(placeRow_, height);
  return s;
}

const Sprite& SpriteLibrary::Get(const AssetId& id) {
  if (id.Empty()) return white_;
  if (const auto it = resolved_.find(id.name); it != resolved_.end()) return it->second;

  const std::string file = contentDir_ + "/sprites/" + id.name + ".png";
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    if (auto image = PngFile::Read(file, 4)) {
      // Files are stored top row first; textures want the bottom row first.
      const auto rowBytes = static_cast<size_t>(image->width) * 4;
      std::vector<uint8_t> flipped(image->pixels.size());
      for (int row = 0; row < image->height; ++row)
        std::copy_n(&image->pixels[static_cast<size_t>(image->height - 1 - row) * rowBytes], rowBytes,
                    &flipped[static_cast<size_t>(row) * rowBytes]);
      files_.emplace_back(image->width, image->height, flipped.data());
      Sprite s;
      s.texture = files_.back().Id();
      s.size = Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
      s.opaque = Opaque(flipped.data(), static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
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
    s.opaque = Opaque(rgba.data(), rgba.size() / 4);
    return resolved_[id.name] = s;
  }
  Log::Warning("Sprites: no sprite \"" + id.name + "\" (none painted in code, no " + file +
               "); it is drawn as a plain rectangle");
  return resolved_[id.name] = white_;
}

}  // namespace eng
