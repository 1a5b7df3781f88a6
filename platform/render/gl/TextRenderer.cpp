/*
 * Rasterises UTF-8 strings into white pictures and caches them by text and layout. Get returns a
 * cached block or renders one: the ink is cropped out, flipped, premultiplied and put into the
 * shared atlas, or into a texture of the block's own when that fails. Block::Draw then adds the
 * picture to a batch. The blocks handed out live in the cache, so their pointers hold only until
 * EndFrame, which drops stale blocks, or all of them once the atlas has overflowed.
 */
#include "platform/render/gl/TextRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {
namespace {

// Where Debian's fonts-dejavu-core (and other distributions) put DejaVu Sans.
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                                 "/usr/local/share/fonts"};
// Counted in EndFrame calls, not in time: 240 is four seconds at 60 frames a second.
constexpr long kKeepFrames = 240;
constexpr int kSmallestSize = 4, kLargestSize = 400;

// The environment variable's directory wins, but a file missing there is still looked for in the
// usual places. An empty result means the file was found nowhere.
std::string FindFont(const char* file) {
  if (const char* dir = std::getenv("SNIPER_FONT_DIR")) {
    const std::string path = std::string(dir) + "/" + file;
    if (std::filesystem::exists(path)) return path;
  }
  for (const char* dir : kFontDirs) {
    const std::string path = std::string(dir) + "/" + file;
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

}  // namespace

TextRenderer::TextRenderer() {
  // On failure the font paths stay empty, which keeps Ready() false and turns Get and Coverage
  // into no-ops.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Text: SDL_ttf does not start (") + TTF_GetError() + "); no text is drawn");
    return;
  }
  fontPath_ = FindFont("DejaVuSans.ttf");
  boldPath_ = FindFont("DejaVuSans-Bold.ttf");
  // Without the bold file, bold text is still drawn, in the regular face.
  if (boldPath_.empty()) boldPath_ = fontPath_;
  if (fontPath_.empty())
    Log::Error(
        "Text: DejaVuSans.ttf is not installed (Debian: apt install fonts-dejavu-core, or set "
        "SNIPER_FONT_DIR); no text is drawn");
}

TextRenderer::~TextRenderer() {
  blocks_.clear();
  // Fonts have to be closed while SDL_ttf is still running, so this precedes TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : fontPath_).c_str(), pixelSize);
  if (!font) Log::Error(std::string("Text: cannot open the font: ") + TTF_GetError());
  // A failed open is stored as null too, so the error is logged once per size and weight instead
  // of on every request.
  fonts_[key] = font;
  return font;
}

const TextRenderer::Block* TextRenderer::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                             Align align) {
  if (!Ready() || text.empty()) return nullptr;
  // Clamped before the key is built, so that all sizes out of range share the entry of the nearest
  // limit.
  pixelSize = std::clamp(pixelSize, kSmallestSize, kLargestSize);
  wrapWidth = std::max(wrapWidth, 0);
  // "Play" at 24 pixels, regular, wrapped at 300 and centred gives "24r300/1/Play". The text comes
  // last, so slashes inside it cannot be mistaken for separators.
  const std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                          std::to_string(static_cast<int>(align)) + "/" + text;
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  // The alignment is a setting of the font, which texts of the same size and weight share, so it
  // is set before each rendering.
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;  // only white space
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  // Only the part with ink is kept (a centred label's picture is as wide as its wrap, mostly clear),
  // with a clear pixel round it so that smooth sampling at its edge reads clear as before.
  const int w = rgba->w, h = rgba->h;
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are `pitch` bytes apart, which may be more than w * 4. Alpha is the fourth byte of a
  // pixel in this format on little-endian machines.
  const auto alpha = [&](int x, int y) { return src[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(x) * 4 + 3]; };
  // The bounds start inside out; if no pixel has ink, `right` stays -1 and the cropping below is
  // skipped.
  int left = w, right = -1, top = h, bottom = -1;  // rows from the surface's top
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  Block block;
  // The full laid-out size, not the cropped one, so cropping does not change the layout. A block
  // without ink is cached as well, with equal ink corners that make Draw return early.
  block.width = w;
  block.height = h;
  block.lastUsed = frame_;
  if (right >= 0) {
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, w - 1);
    bottom = std::min(bottom + 1, h - 1);
    const auto inkW = static_cast<size_t>(right - left + 1), inkH = static_cast<size_t>(bottom - top + 1);
    // Textures want the bottom row first; surfaces start at the top.
    std::vector<uint8_t> pixels(inkW * inkH * 4);
    for (size_t row = 0; row < inkH; ++row)
      std::copy_n(src + (static_cast<size_t>(top) + row) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(left) * 4,
                  inkW * 4, &pixels[(inkH - 1 - row) * inkW * 4]);
    PremultiplyAlpha(pixels.data(), inkW * inkH);
    const int iw = static_cast<int>(inkW), ih = static_cast<int>(inkH);
    if (auto placed = atlas_ ? atlas_->Place(iw, ih, pixels.data()) : std::nullopt) {
      block.sprite = *placed;
    } else {
      // Only noted here: blocks fetched earlier in this frame still refer to the atlas, so
      // emptying it has to wait for EndFrame.
      atlasFull_ = atlas_ != nullptr;
      block.texture = GlTexture(iw, ih, pixels.data());
      block.sprite.texture = block.texture.Id();
    }
    // Turns rows counted from the top into a height from the bottom: with h = 30 and bottom = 24,
    // the picture starts 5 pixels up.
    block.inkMin = Vec2(static_cast<float>(left), static_cast<float>(h - 1 - bottom));
    block.inkMax = block.inkMin + Vec2(static_cast<float>(iw), static_cast<float>(ih));
  }
  SDL_FreeSurface(rgba);
  // Map nodes do not move when others are added, so this pointer outlasts further Get calls in the
  // same frame.
  return &(blocks_[key] = std::move(block));
}

void TextRenderer::Block::Draw(QuadBatch& batch, Vec2 min, float scale, const glm::vec4& color) const {
  if (inkMax.x <= inkMin.x) return;  // no ink
  batch.Rect(sprite.texture, min + inkMin * scale, min + inkMax * scale, sprite.uvMin, sprite.uvMax, color);
}

// Unlike Get, this neither caches nor crops: each call renders anew and returns the whole surface,
// top row first, with the row padding removed.
std::optional<SpritePainter::Coverage> TextRenderer::Coverage(const std::string& text, int pixelSize, bool bold) {
  if (!Ready() || text.empty()) return std::nullopt;
  TTF_Font* font = Font(std::clamp(pixelSize, kSmallestSize, kLargestSize), bold);
  SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return std::nullopt;
  SpritePainter::Coverage out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      out.alpha[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] =
          src[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(x) * 4 + 3];
  SDL_FreeSurface(rgba);
  return out;
}

void TextRenderer::EndFrame() {
  ++frame_;
  if (atlasFull_) {
    // Blocks and atlas space have to go together, since a block kept here would point at room that
    // other texts then overwrite.
    blocks_.clear();
    atlas_->ClearPlaced();
    atlasFull_ = false;
    return;
  }
  // A block last used in frame 10 survives through frame 250 and is dropped when the count reaches
  // 251.
  std::erase_if(blocks_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace eng
