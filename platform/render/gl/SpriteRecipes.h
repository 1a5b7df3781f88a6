#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl/SpritePainter.h"

namespace eng {

/// How each sprite painted in code looks. Shapes and icons are white, so that the image colour of the
/// scene tints them; pictures (coin, weapons, backgrounds) have colours of their own. Numbered
/// families are painted when first asked for: "weapon_N" (the shop's eight guns, 0 pistol to 7 heavy
/// sniper), "weapon_info_N" (their stat cards), "price_N" (a price tag of N coins, 0 free), "gift_N"
/// (the daily gift of day N).
class SpriteRecipes {
 public:
  struct Recipe {
    std::string name;
    int width = 128;
    int height = 128;
    /// Pixels at each edge that keep their size when stretched (0: the whole picture stretches).
    float border = 0;
    std::function<void(SpritePainter&)> paint;
  };

  /// The sprites painted at start, into the atlas.
  static std::vector<Recipe> Fixed();
  /// The recipe of a numbered family member or of another name for a fixed sprite, if `name` is one.
  static std::optional<Recipe> ForName(const std::string& name);
};

}  // namespace eng
