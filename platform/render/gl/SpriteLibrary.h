#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/Sprite.h"

namespace eng {

/// Every sprite the game draws, by name ("sprite:coin"). A picture content/sprites/<name>.png is
/// used when there is one; otherwise the sprite is one of those painted in code at start (shapes,
/// icons, the scope, the menu background; see GeneratedNames). Other names draw as a plain rectangle,
/// with one warning per name.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string contentDir);

  /// The sprite of an asset; an empty asset is the plain white rectangle.
  const Sprite& Get(const AssetId& id);
  /// A plain white rectangle (solid fills).
  const Sprite& White() const { return white_; }
  /// Names of the sprites painted in code.
  static std::vector<std::string> GeneratedNames();

 private:
  void BuildAtlas();

  std::string contentDir_;
  GlTexture atlas_;
  Sprite white_;
  std::map<std::string, Sprite, std::less<>> generated_;
  std::map<std::string, Sprite, std::less<>> resolved_;
  std::vector<GlTexture> files_;
};

}  // namespace eng
