#pragma once

#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/Sprite.h"
#include "platform/render/gl/SpriteAtlasImage.h"
#include "platform/render/gl/SpritePainter.h"

namespace eng {

class TextRenderer;

/// Every sprite the game draws, by name ("sprite:coin"). A picture content/sprites/<name>.png is
/// used when there is one; otherwise the sprite is one of those painted in code at start (shapes,
/// icons, the scope, backgrounds; see SpriteRecipes, packed by SpriteAtlasImage) or of a numbered
/// family (SpriteRecipes). Other names draw as a plain rectangle, with one warning per name.
class SpriteLibrary {
 public:
  /// Uploads the atlas `painted` (waiting for it), or paints it now when that holds none; texts on
  /// sprites come from `text`, which must outlive the library.
  SpriteLibrary(std::string contentDir, TextRenderer& text, std::future<SpriteAtlasImage> painted = {});

  /// The sprite of an asset; an empty asset is the plain white rectangle.
  const Sprite& Get(const AssetId& id);
  /// A plain white rectangle (solid fills).
  const Sprite& White() const { return white_; }
  /// Puts a picture (RGBA, bottom row first) into the atlas's free part, so that it draws in one go with
  /// the sprites (texts); nothing when the free part is full (ClearPlaced makes room again).
  std::optional<Sprite> Place(int width, int height, const uint8_t* rgba);
  /// Forgets every placed picture: their sprites must not be drawn any more.
  void ClearPlaced();

 private:
  void UseAtlas(const SpriteAtlasImage& image);
  SpritePainter::TextSource Text() const;

  std::string contentDir_;
  TextRenderer& text_;
  GlTexture atlas_;
  Sprite white_;
  std::map<std::string, Sprite, std::less<>> generated_;
  std::map<std::string, Sprite, std::less<>> resolved_;
  std::vector<GlTexture> files_;  // pictures from files and numbered families, one texture each
  // The atlas's free part below the painted sprites, filled shelf by shelf.
  int freeTop_ = 0;
  int placeX_ = 0, placeY_ = 0, placeRow_ = 0;
};

}  // namespace eng
