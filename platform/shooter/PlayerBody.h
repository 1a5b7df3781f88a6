#pragma once

#include <concepts>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/CombatFeedbackListener.h"
#include "platform/shooter/PlayerDamageListener.h"

namespace eng {

class PainFadeOverlay;

/// The player's body, on "FPS Player": hit points, the flags that make it ignore hits, the pain
/// overlay shown when it is hurt, bullet time, and the combat feedback: it tells the interface's
/// feedback listener of every hit the player lands (the guns and grenades report them here) and takes.
///
/// Bullet time sets the time scale to `bulletTimeScale` for a number of real seconds (so the slow
/// motion lasts as long as asked whatever the scale) and then puts back the scale the game had. It
/// only ever slows the game down: at or below that scale already (a pause, a slower cut-scene) it
/// leaves the scale alone. When it ends, the earlier scale comes back only if the scale is still the
/// one bullet time set: a pause or any other scale set meanwhile wins and is kept. Overlapping bullet
/// times are one slow motion that lasts until the last of them ends; stopping the sequence (its host
/// hidden or destroyed, a scene change) ends the slow motion the same way.
class PlayerBody : public Component {
 public:
  float hitPoints = 100;
  bool invulnerable = false;
  /// Set while the player is being put back after a death: hits are ignored meanwhile.
  bool restarting = false;
  /// Hit points each hit costs, whatever the attacker dealt; 0 takes the attacker's damage.
  float damagePerHit = 0;
  AssetId painTexture;
  /// The overlay fades in up to this colour's alpha.
  Color painColor{1, 0, 0, 0.5f};
  /// Template whose root carries a PainFadeOverlay.
  TemplateRef painFadeOverlay;
  /// Fade-in seconds of the pain overlay shown on each hit; 0 shows none.
  float hitPainSeconds = 0.3f;
  double bulletTimeScale = 0.3;

  /// Takes a hit of `amount` (or `damagePerHit` when set), shows the pain overlay and tells the damage
  /// listener. Ignored, returning false, while invulnerable, restarting or below 1 hit point.
  bool ApplyDamage(float amount);
  /// The same hit, dealt from `source` (where the attacker stands), for the damage direction.
  bool ApplyDamageFrom(float amount, const Vec3& source);

  /// Tells `listener` of every hit landed and taken from now on; null stops telling anyone.
  template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, CombatFeedbackListener>
  void SetFeedbackListener(T* listener) { feedbackListener_ = Ref<Component>(listener); }
  /// The component told of hits landed and taken, while it lives.
  Component* FeedbackListener() const { return feedbackListener_.Get(); }
  /// A weapon of the player's hit an enemy or a target: tells the feedback listener.
  void ReportTargetHit(const TargetHitReport& report);

  /// Tells `listener` of every hit from now on; null stops telling anyone.
  template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, PlayerDamageListener>
  void SetDamageListener(T* listener) { damageListener_ = Ref<Component>(listener); }
  /// The component told of hits, while it lives.
  Component* DamageListener() const { return damageListener_.Get(); }

  /// Copies the pain-fade template and fades the copy in with the pain colour and texture over
  /// `seconds`; null when there is no template or it has no overlay.
  PainFadeOverlay* ShowPainFade(float seconds);

  /// Slow motion for `seconds` of real time (see the class comment for what comes back afterwards).
  Sequence BulletTime(float seconds);
  /// Whether a bullet time is running.
  bool InBulletTime() const { return slowMotionRuns_ > 0; }

 private:
  void BeginSlowMotion();
  void EndSlowMotion();
  bool TakeHit(float amount, const PlayerHitReport& report);

  Ref<Component> damageListener_;
  Ref<Component> feedbackListener_;
  int slowMotionRuns_ = 0;
  double scaleBefore_ = 1;
  double slowScale_ = 1;
};

}  // namespace eng
