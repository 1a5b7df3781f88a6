#include "platform/ui/OpenCloseAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/FrameTime.h"
#include "platform/ui/NamedEnum.h"

namespace eng {
namespace {

constexpr std::array<EnumName<OpenCloseKind>, 3> kKinds{{
    {OpenCloseKind::Fade, "fade"},
    {OpenCloseKind::Scale, "scale"},
    {OpenCloseKind::Slide, "slide"},
}};

}  // namespace

REGISTER_COMPONENT(OpenCloseAnimation, 0) {
  t.Field("duration", &OpenCloseAnimation::duration);
  t.Field("kind", &OpenCloseAnimation::kind);
  t.Field("startsOpen", &OpenCloseAnimation::startsOpen);
  t.Field("easing", &OpenCloseAnimation::easing);
  t.Field("slideOffset", &OpenCloseAnimation::slideOffset);
  t.Property("isOpen", [](const OpenCloseAnimation& a) { return a.IsOpen(); });
  t.Property("progress", [](const OpenCloseAnimation& a) { return a.Progress(); });
  t.Op("Toggle", &OpenCloseAnimation::Toggle);
}

// A toggle can come before the object was ever shown (a closed popup is usually inactive), so the
// starting state is taken on first use rather than only at creation.
void OpenCloseAnimation::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  open_ = startsOpen;
  progress_ = open_ ? 1.0f : 0.0f;
}

void OpenCloseAnimation::OnCreate() { Initialize(); }

void OpenCloseAnimation::Toggle() {
  Initialize();
  open_ = !open_;
  if (open_) {
    if (duration <= 0) progress_ = 1;
    Object().SetActive(true);
  } else if (duration <= 0 || progress_ <= 0) {
    progress_ = 0;
    Object().SetActive(false);
  }
}

void OpenCloseAnimation::OnUpdate() {
  Initialize();
  const double target = open_ ? 1 : 0;
  if (progress_ == target) return;
  const double step = duration > 0 ? Time::UnscaledDeltaTime() / duration : 1;
  progress_ = open_ ? progress_ + step : progress_ - step;
  // Frames of 1/60 s add up to a duration only up to rounding; finish rather than show a sliver.
  if (std::abs(progress_ - target) < 1e-6 || (open_ ? progress_ > target : progress_ < target)) progress_ = target;
  if (progress_ == 0 && !open_) Object().SetActive(false);
}

float OpenCloseAnimation::Value() const { return EasingCurve(easing)(Progress(), 0, 1); }

float OpenCloseAnimation::Alpha() const {
  return kind == OpenCloseKind::Fade ? std::clamp(Value(), 0.0f, 1.0f) : 1.0f;
}

float OpenCloseAnimation::Scale() const { return kind == OpenCloseKind::Scale ? Value() : 1.0f; }

Vec2 OpenCloseAnimation::Offset() const {
  return kind == OpenCloseKind::Slide ? slideOffset * (1 - Value()) : Vec2(0, 0);
}

namespace codec {
template <>
bool Read<OpenCloseKind>(OpenCloseKind& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<OpenCloseKind>(out, j, ctx, kKinds);
}
template <>
eng::Value Show<OpenCloseKind>(OpenCloseKind value) {
  return EnumToName<OpenCloseKind>(value, kKinds);
}
}  // namespace codec

}  // namespace eng
