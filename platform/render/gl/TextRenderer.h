#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/Sprite.h"
#include "platform/render/gl/SpriteLibrary.h"
#include "platform/render/gl/SpritePainter.h"

namespace eng {

/// Turns UTF-8 text into pictures with SDL_ttf and DejaVu Sans, white on clear so the interface can
/// tint it. Rendered texts are kept while they are drawn and dropped a few seconds after they last were.
/// (A software rasteriser pays for every draw call, so texts share the sprites' texture when they can.)
class TextRenderer {
 public:
  /// How wrapped lines line up inside the block.
  enum class Align { Left, Center, Right };
  /// One rendered text: its size in pixels, as laid out, and the picture of the part with ink in it
  /// (a pixel of clear margin kept round it), which is all that needs drawing.
  struct Block {
    Sprite sprite;  // in the sprite atlas when there was room, else in `texture`
    GlTexture texture;
    int width = 0;
    int height = 0;
    Vec2 inkMin{0}, inkMax{0};  // the picture's corners in the block, pixels from its bottom-left
    long lastUsed = 0;

    /// Adds the picture to `batch` for the block laid out from `min` (bottom-left), `scale` times its size.
    void Draw(QuadBatch& batch, Vec2 min, float scale, const glm::vec4& color) const;
  };

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Whether a font was found (without one no text is drawn; reported once).
  bool Ready() const { return !fontPath_.empty(); }
  /// The text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks); null when it
  /// cannot be drawn (no font, empty text).
  const Block* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
  /// One line of text as coverage (for sprites painted with text); nothing without a font.
  std::optional<SpritePainter::Coverage> Coverage(const std::string& text, int pixelSize, bool bold);
  /// Puts rendered texts into `sprites`' atlas from now on, so the interface draws in few calls.
  void UseAtlas(SpriteLibrary& sprites) { atlas_ = &sprites; }
  /// Forgets texts not drawn for a while; once a frame. When the atlas ran out of room it is emptied
  /// and every text is rendered anew as it is next drawn.
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  std::string fontPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, Block> blocks_;
  SpriteLibrary* atlas_ = nullptr;
  bool atlasFull_ = false;
  long frame_ = 0;
};

}  // namespace eng
