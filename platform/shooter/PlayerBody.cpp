/*
 * Takes the player's damage and passes the news on, and runs the slow motion. Both damage entry
 * points go through TakeHit, which subtracts hit points, shows the pain overlay, then tells the
 * feedback listener and last the damage listener. BulletTime brackets a real-time wait with
 * BeginSlowMotion and EndSlowMotion, which share a run count and two saved time scales so that
 * overlapping runs act as one.
 */
#include "platform/shooter/PlayerBody.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/shooter/PainFadeOverlay.h"

namespace eng {

REGISTER_COMPONENT(PlayerBody, 0) {
  t.Field("hitPoints", &PlayerBody::hitPoints);
  t.Field("invulnerable", &PlayerBody::invulnerable);
  t.Field("restarting", &PlayerBody::restarting);
  t.Field("damagePerHit", &PlayerBody::damagePerHit);
  t.Field("painTexture", &PlayerBody::painTexture);
  t.Field("painColor", &PlayerBody::painColor);
  t.Field("painFadeOverlay", &PlayerBody::painFadeOverlay);
  t.Field("hitPainSeconds", &PlayerBody::hitPainSeconds);
  t.Field("bulletTimeScale", &PlayerBody::bulletTimeScale);
  t.Property("damageListener", [](const PlayerBody& p) { return Ref<Component>(p.DamageListener()); });
  t.Property("feedbackListener", [](const PlayerBody& p) { return Ref<Component>(p.FeedbackListener()); });
  t.Property("inBulletTime", [](const PlayerBody& p) { return p.InBulletTime(); });
  t.Op("ApplyDamage", &PlayerBody::ApplyDamage);
  t.Op("ShowPainFade", &PlayerBody::ShowPainFade);
  t.Op("BulletTime", &PlayerBody::BulletTime);
}

bool PlayerBody::ApplyDamage(float amount) { return TakeHit(amount, {}); }

// The braces fill the report in order; the leading 0 is a placeholder that TakeHit replaces with
// the damage really taken.
bool PlayerBody::ApplyDamageFrom(float amount, const Vec3& source) { return TakeHit(amount, {0, true, source}); }

bool PlayerBody::TakeHit(float amount, const PlayerHitReport& report) {
  // Below 1 hit point counts as dead, so a player left with 0.5 takes no more hits. Hit points are
  // not clamped: 10 less a hit of 25 leaves -15.
  if (invulnerable || restarting || hitPoints < 1) return false;
  const float damage = damagePerHit > 0 ? damagePerHit : amount;
  hitPoints -= damage;
  if (hitPainSeconds > 0) ShowPainFade(hitPainSeconds);
  // The listener is held as a plain component handle, so the cast recovers its interface and gives
  // null when the handle is empty, which skips the call.
  if (auto* feedback = dynamic_cast<CombatFeedbackListener*>(feedbackListener_.Get())) {
    PlayerHitReport taken = report;
    taken.damage = damage;
    feedback->OnPlayerHit(taken);
  }
  // Called last, so the listener sees the hit points already reduced and the overlay already
  // started.
  if (auto* listener = dynamic_cast<PlayerDamageListener*>(damageListener_.Get()))
    listener->OnPlayerDamaged(*this, damage);
  return true;
}

void PlayerBody::ReportTargetHit(const TargetHitReport& report) {
  if (auto* feedback = dynamic_cast<CombatFeedbackListener*>(feedbackListener_.Get())) feedback->OnTargetHit(report);
}

PainFadeOverlay* PlayerBody::ShowPainFade(float seconds) {
  if (!painFadeOverlay) return nullptr;
  SceneObject* copy = GetEngine().Instantiate(painFadeOverlay);
  if (!copy) return nullptr;
  auto* overlay = copy->GetComponent<PainFadeOverlay>();
  if (!overlay) {
    Log::Error("PlayerBody on \"" + Object().Path() + "\": the pain-fade template has no PainFadeOverlay on its root");
    GetEngine().Destroy(copy);
    return nullptr;
  }
  overlay->FadeIn(painColor, painTexture, seconds);
  return overlay;
}

Sequence PlayerBody::BulletTime(float seconds) {
  // Ends the slow motion however the sequence ends: after its wait, or stopped with its host.
  struct SlowMotion {
    // The guard lives in the coroutine's frame and its destructor calls into the body, so the
    // PlayerBody must still exist when that frame is destroyed.
    PlayerBody& body;
    explicit SlowMotion(PlayerBody& b) : body(b) { body.BeginSlowMotion(); }
    ~SlowMotion() { body.EndSlowMotion(); }
    SlowMotion(const SlowMotion&) = delete;
    SlowMotion& operator=(const SlowMotion&) = delete;
  } slowMotion(*this);
  co_await WaitReal{seconds};
}

void PlayerBody::BeginSlowMotion() {
  // A scale set by someone else while slowed (a pause, its resume) becomes the one to come back to.
  if (slowMotionRuns_ == 0 || Time::TimeScale() != slowScale_) scaleBefore_ = Time::TimeScale();
  // Taking the smaller value means a paused game stays at 0, while a scale of 1 drops to 0.3 by
  // default. A second run begun at 0.3 keeps the saved 1; saving 0.3 instead would leave the game
  // slow afterwards.
  Time::SetTimeScale(std::min(bulletTimeScale, scaleBefore_));
  // Read back from the clock so that the later equality tests compare with the value it reports.
  slowScale_ = Time::TimeScale();
  ++slowMotionRuns_;
}

void PlayerBody::EndSlowMotion() {
  // Only the last run to end restores the scale: with runs of 2 s and 5 s begun together, the
  // first to finish just lowers the count.
  if (--slowMotionRuns_ > 0) return;
  if (Time::TimeScale() == slowScale_) Time::SetTimeScale(scaleBefore_);
}

}  // namespace eng
