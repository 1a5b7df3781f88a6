#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {

/// Draws the fill amount of the Image on its object in the world, for bars that hang over a character
/// (an enemy's health bar) rather than sit on a canvas: late each frame the `fill` object is scaled
/// along x to the fill amount, its left end kept where it was.
class FillBar : public Component {
 public:
  /// The child whose mesh is the filled part; its local position and scale at full are taken at creation.
  ObjectRef fill;

  /// Remembers the full bar's position and width.
  void OnCreate() override;
  /// Shapes the bar after the image's fill amount.
  void OnLateUpdate() override;

 private:
  float fullX_ = 0;
  float fullScale_ = 1;
  float width_ = 0;
  float shown_ = -1;
};

}  // namespace eng
