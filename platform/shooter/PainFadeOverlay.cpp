/*
 * Drives the overlay's alpha through a coroutine: FadeIn starts Fade, which awaits one Ramp up, an
 * optional hold and one Ramp down, then destroys the object. Drawing code reads the current alpha,
 * tint and texture through the accessors.
 */
#include "platform/shooter/PainFadeOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(PainFadeOverlay, 0) {
  t.Field("holdSeconds", &PainFadeOverlay::holdSeconds);
  t.Field("fadeOutSeconds", &PainFadeOverlay::fadeOutSeconds);
  t.Property("alpha", [](const PainFadeOverlay& o) { return o.Alpha(); });
  t.Property("color", [](const PainFadeOverlay& o) { return o.Tint(); });
  t.Property("texture", [](const PainFadeOverlay& o) { return codec::Show(o.Texture()); });
}

void PainFadeOverlay::FadeIn(const Color& color, const AssetId& texture, float seconds) {
  color_ = color;
  texture_ = texture;
  // The old run must be stopped first: left alive, it would write the same `alpha_` and destroy
  // the object in the middle of the new fade.
  StopSequence(fade_);
  fade_ = StartSequence(Fade(seconds));
}

Sequence PainFadeOverlay::Fade(float inSeconds) {
  co_await Ramp(color_.a, inSeconds);
  if (holdSeconds > 0) co_await WaitReal{holdSeconds};
  co_await Ramp(0, fadeOutSeconds);
  GetEngine().Destroy(&Object());
}

Sequence PainFadeOverlay::Ramp(float to, float seconds) {
  // Starting from the alpha on show avoids a jump when a fade is restarted. From 0 to 0.5 over 0.3
  // s, the alpha is 0.25 after 0.15 s.
  const float from = alpha_;
  const double start = Time::RealTime();
  while (true) {
    const double elapsed = Time::RealTime() - start;
    // Clocks are sums of frame lengths: allow for rounding so the ramp ends on its last frame.
    if (seconds <= 0 || elapsed + 1e-7 >= seconds) break;
    alpha_ = from + (to - from) * static_cast<float>(elapsed / seconds);
    co_await NextFrame{};
  }
  // Sets the exact end value, which the loop itself never writes; with `seconds` at zero or below
  // this happens at once, without waiting a frame.
  alpha_ = to;
}

}  // namespace eng
