#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Easing.h"

namespace eng {

/// How a panel opens and closes; scene files write "fade", "scale" or "slide".
enum class OpenCloseKind { Fade, Scale, Slide };

/// Animates a widget between closed and open on the real clock, so panels still open and close while
/// the game is paused. Toggle opens a closed widget and closes an open one:
/// - opening shows the object at once and plays towards open;
/// - closing plays towards closed and hides the object when the animation ends (at once when it is
///   already fully closed, so two toggles in one frame leave nothing on screen);
/// - a toggle during an animation turns it round from where it is.
/// A fade runs the widget's alpha (and its children's) from 0 to 1, a scale runs its scale around the
/// pivot from 0 to 1, a slide moves it in from `slideOffset` (canvas units) to its laid-out place.
/// `startsOpen` is the state the widget starts in; a closed widget whose object is shown some other
/// way stays invisible and takes no touches until it is toggled open.
class OpenCloseAnimation : public Component {
 public:
  float duration = 0.25f;
  OpenCloseKind kind = OpenCloseKind::Fade;
  bool startsOpen = false;
  Easing easing = Easing::QuadraticOut;
  Vec2 slideOffset{0, -576};

  /// Plays towards the other state (opens a closed widget, closes an open one).
  void Toggle();
  /// The state the widget is in or on its way to.
  bool IsOpen() const { return initialized_ ? open_ : startsOpen; }
  /// Whether the animation is still under way.
  bool IsAnimating() const { return Progress() != (IsOpen() ? 1.0f : 0.0f); }
  /// Closed and finished: nothing shows and the widget takes no touches.
  bool IsFullyClosed() const { return !IsOpen() && Progress() == 0; }
  /// How far open, linear in time: 0 closed, 1 open.
  float Progress() const { return initialized_ ? static_cast<float>(progress_) : (startsOpen ? 1.0f : 0.0f); }
  /// The eased progress (may overshoot 0..1 with back or elastic curves).
  float Value() const;
  /// Opacity for drawing: the eased progress for a fade (0..1), else 1.
  float Alpha() const;
  /// Scale for drawing and layout: the eased progress for a scale, else 1.
  float Scale() const;
  /// Offset from the laid-out place, canvas units: slideOffset when closed, 0 when open, for a slide.
  Vec2 Offset() const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Initialize();

  bool initialized_ = false;
  bool open_ = false;
  double progress_ = 0;  // double: a frame's share of the duration must add up to exactly 1
};

namespace codec {
template <>
bool Read<OpenCloseKind>(OpenCloseKind& out, const nlohmann::json& j, LoadContext& ctx);
template <>
eng::Value Show<OpenCloseKind>(OpenCloseKind value);
}  // namespace codec

}  // namespace eng
