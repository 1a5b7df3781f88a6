#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace eng {

/// A full-screen tint on the root of the pain-fade template. Told to fade in, it goes from clear up
/// to the colour's own alpha over the given seconds, holds for `holdSeconds`, fades out over
/// `fadeOutSeconds` and then destroys its object. It runs on the real clock: it is feedback on the
/// screen, so it finishes while the game is slowed or frozen behind an end panel.
class PainFadeOverlay : public Component {
 public:
  float holdSeconds = 0;
  float fadeOutSeconds = 0.5f;

  /// Fades in with `color` and `texture` over `seconds` of real time; a second call starts over
  /// from the alpha shown now.
  void FadeIn(const Color& color, const AssetId& texture, float seconds);

  /// Alpha to draw with now.
  float Alpha() const { return alpha_; }
  /// The colour to draw with now: the fade's colour at the current alpha.
  Color Tint() const { return {color_.r, color_.g, color_.b, alpha_}; }
  const AssetId& Texture() const { return texture_; }

 private:
  Sequence Fade(float inSeconds);
  Sequence Ramp(float to, float seconds);

  Color color_{1, 1, 1, 0};
  AssetId texture_;
  float alpha_ = 0;
  SequenceHandle fade_;
};

}  // namespace eng
