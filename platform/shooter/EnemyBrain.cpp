/*
 * Drives an enemy from a throttled sight check to its shots. CheckSight refreshes two flags that
 * hold until the next check: `inView_` raises the alarm, while `lineOfSight_` permits firing.
 * Until alerted, OnUpdate only patrols or stands; afterwards it turns towards the weapon rack each
 * frame and lets Shoot decide hits by chance. A single shot timer serves both the first reaction
 * delay and the pace of fire.
 */
#include "platform/shooter/EnemyBrain.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/WeaponRack.h"

namespace eng {
namespace {

constexpr float kWaypointReached = 0.2f;  // metres
// Degrees in a radian: multiplying gives degrees, dividing gives radians.
constexpr float kDegrees = 57.2957795f;

// The horizontal part of `v`, or zero.
Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

REGISTER_COMPONENT(EnemyBrain, 0) {
  t.Field("damage", &EnemyBrain::damage);
  t.Field("playerWeapons", &EnemyBrain::playerWeapons);
  t.Field("waypoints", &EnemyBrain::waypoints);
  t.Field("walkSpeed", &EnemyBrain::walkSpeed);
  t.Field("viewDistance", &EnemyBrain::viewDistance);
  t.Field("viewAngle", &EnemyBrain::viewAngle);
  t.Field("eyeHeight", &EnemyBrain::eyeHeight);
  t.Field("sightChecksPerSecond", &EnemyBrain::sightChecksPerSecond);
  t.Field("sightLayers", &EnemyBrain::sightLayers);
  t.Field("turnSpeed", &EnemyBrain::turnSpeed);
  t.Field("aimAngle", &EnemyBrain::aimAngle);
  t.Field("reactionTime", &EnemyBrain::reactionTime);
  t.Field("fireRate", &EnemyBrain::fireRate);
  t.Field("shotDamage", &EnemyBrain::shotDamage);
  t.Field("accuracy", &EnemyBrain::accuracy);
  t.Field("farAccuracy", &EnemyBrain::farAccuracy);
  t.Field("shotSound", &EnemyBrain::shotSound);
  t.Field("shotVolume", &EnemyBrain::shotVolume);
  t.Property("state", [](const EnemyBrain& b) { return b.StateName(); });
  t.Property("lineOfSight", [](const EnemyBrain& b) { return b.HasLineOfSight(); });
  t.Property("shotsFired", [](const EnemyBrain& b) { return b.ShotsFired(); });
  t.Property("shotsHit", [](const EnemyBrain& b) { return b.ShotsHit(); });
  t.Property("player", [](const EnemyBrain& b) { return Ref<Component>(b.Player()); });
  t.Op("Alert", &EnemyBrain::Alert);
}

void EnemyBrain::OnCreate() {
  if (!damage) damage = Object().GetComponentInChildren<EnemyDamage>(true);
}

void EnemyBrain::OnStart() {
  if (!playerWeapons) playerWeapons = GetEngine().FindComponent<WeaponRack>();
  if (state_ == State::Idle && !waypoints.empty()) state_ = State::Patrol;
  // Brains made in the same frame would all cast their rays in the same frame; a phase per object
  // spreads them over the check interval.
  const float interval = sightChecksPerSecond > 0 ? 1 / sightChecksPerSecond : 0;
  // With 4 checks a second the interval is 0.25 s, so an object whose id leaves remainder 3 first
  // looks after about 0.094 s.
  sightTimer_ = interval * static_cast<float>(Object().Id() % 8) / 8;
}

void EnemyBrain::OnUpdate() {
  const float dt = static_cast<float>(Time::DeltaTime());
  if (dt <= 0) return;

  sightTimer_ -= dt;
  if (sightTimer_ <= 0) {
    CheckSight();
    // Adding the interval to the overshoot keeps the average rate: a timer at -0.01 restarts at
    // 0.24, not 0.25. After a very long frame it is held at 0, so missed checks are not all made
    // up. A rate of 0 checks every frame.
    sightTimer_ = sightChecksPerSecond > 0 ? std::max(sightTimer_ + 1 / sightChecksPerSecond, 0.0f) : 0;
  }
  if (state_ != State::Alert) {
    if (inView_) {
      // Falls through, so the enemy starts turning in the frame in which it notices the player.
      Alert();
    } else {
      if (state_ == State::Patrol) Patrol(dt);
      return;
    }
  }

  Vec3 target;
  if (!PlayerTarget(target)) return;
  const float angleLeft = TurnTowards(target, dt);
  // Runs down even while the enemy is still turning, so the reaction time and the turn overlap.
  shotTimer_ -= dt;
  if (lineOfSight_ && angleLeft <= aimAngle) {
    if (shotTimer_ <= 0) {
      Shoot(target);
      // The overshoot carries over here too: at one shot a second, -0.02 becomes 0.98. A fire rate
      // of 0 leaves the timer at 0 and so fires every frame.
      shotTimer_ += fireRate > 0 ? 1 / fireRate : 0;
      if (shotTimer_ < 0) shotTimer_ = 0;  // a long frame fires once, not a burst
    }
  } else {
    shotTimer_ = std::max(shotTimer_, 0.0f);  // ready to fire as soon as the player shows again
  }
}

void EnemyBrain::Alert() {
  // Each hit calls this; without the early return, steady fire would keep resetting the reaction
  // time and the enemy would never shoot.
  if (state_ == State::Alert) return;
  state_ = State::Alert;
  shotTimer_ = reactionTime;
}

EnemyDamage* EnemyBrain::Damage() const { return damage.Get(); }

PlayerBody* EnemyBrain::Player() const {
  const WeaponRack* rack = playerWeapons.Get();
  return rack ? rack->Player() : nullptr;
}

std::string EnemyBrain::StateName() const {
  switch (state_) {
    case State::Idle: return "Idle";
    case State::Patrol: return "Patrol";
    case State::Alert: return "Alert";
  }
  return "Idle";
}

float EnemyBrain::HitChance(float distance) const {
  // Linear between the two accuracies: with the defaults, 20 of 40 metres gives 0.8 - 0.65 * 0.5 =
  // 0.475. A view distance of 0 counts as the far end.
  const float share = viewDistance > 0 ? std::clamp(distance / viewDistance, 0.0f, 1.0f) : 1.0f;
  return accuracy + (farAccuracy - accuracy) * share;
}

Vec3 EnemyBrain::Eyes() const { return transform().Position() + Vec3(0, eyeHeight, 0); }

bool EnemyBrain::PlayerTarget(Vec3& target) const {
  const WeaponRack* rack = playerWeapons.Get();
  // A rack that is gone or inactive leaves no target, and an alert enemy then neither turns nor
  // shoots but stays alert.
  if (!rack || !rack->Object().ActiveInHierarchy()) return false;
  target = rack->transform().Position();
  return true;
}

void EnemyBrain::CheckSight() {
  // Cleared first, so that each early return below means the player is not seen.
  lineOfSight_ = inView_ = false;
  Vec3 target;
  const PlayerBody* player = Player();
  if (!player || !PlayerTarget(target)) return;
  const Vec3 eyes = Eyes();
  const Vec3 toPlayer = target - eyes;
  const float distance = glm::length(toPlayer);
  if (distance > viewDistance) return;
  // At almost no distance the ray has no usable direction and the division would blow up; sight
  // then counts as clear.
  if (distance > 1e-4f) {
    RaycastHit hit;
    const Vec3 direction = toPlayer / distance;
    // Anything solid nearer than the player's eyes blocks, unless it is the player's own body.
    if (PhysicsSystem::Of(GetEngine()).Raycast(eyes, direction, distance, hit, static_cast<uint32_t>(sightLayers)) &&
        !(hit.object && hit.object->IsDescendantOf(player->Object())))
      return;
  }
  // Set before the cone is tested: an alert enemy may have a clear line to a player outside its
  // cone and needs only to turn.
  lineOfSight_ = true;
  // The cone is measured on the ground plane, so a difference in height does not narrow it.
  const Vec3 flat = Flat(toPlayer), forward = Flat(transform().Forward());
  if (glm::length(flat) < 1e-4f || glm::length(forward) < 1e-4f) {
    inView_ = true;  // straight above or below: too close to miss
    return;
  }
  const float cosine = glm::dot(glm::normalize(flat), glm::normalize(forward));
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Half the
  // angle lies on each side: 120 degrees allows 60 to the left or right.
  inView_ = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegrees <= viewAngle / 2;
}

void EnemyBrain::Patrol(float dt) {
  // Waypoints that are gone are stepped over; with none left the enemy stands.
  for (size_t tries = 0; tries < waypoints.size(); ++tries) {
    // Closes the loop after the last point, and also brings the index back into range if the list
    // has become shorter.
    waypoint_ %= waypoints.size();
    const SceneObject* point = waypoints[waypoint_].Get();
    if (!point) {
      ++waypoint_;
      continue;
    }
    const Vec3 here = transform().Position();
    const Vec3 way = Flat(point->transform().Position() - here);
    const float left = glm::length(way);
    if (left <= kWaypointReached) {
      ++waypoint_;
      return;
    }
    TurnTowards(point->transform().Position(), dt);
    // The step is capped at the distance left, so a long frame cannot overshoot the point. `way`
    // is flat, so the enemy keeps its own height and walks straight at the point even while still
    // turning.
    transform().SetPosition(here + way / left * std::min(left, walkSpeed * dt));
    return;
  }
}

float EnemyBrain::TurnTowards(const Vec3& point, float dt) {
  const Vec3 way = Flat(point - transform().Position());
  if (glm::length(way) < 1e-4f) return 0;
  const float wanted = std::atan2(way.x, way.z);
  const Vec3 forward = transform().Forward();
  const float facing = std::atan2(forward.x, forward.z);
  // Picks the shorter way round: from 170 to -170 degrees the difference of -340 becomes a turn of
  // +20.
  float turn = std::remainder(wanted - facing, 2 * glm::pi<float>());
  const float step = turnSpeed / kDegrees * dt;
  const float left = std::abs(turn);
  if (left > step) turn = std::copysign(step, turn);
  // Built from the heading alone, so any tilt the object had is lost.
  transform().SetRotation(glm::angleAxis(facing + turn, Vec3(0, 1, 0)));
  // At 180 degrees a second and a 0.02 s frame the step is 3.6, so a turn of 20 returns 16.4.
  return std::max(0.0f, left - std::abs(turn)) * kDegrees;
}

void EnemyBrain::Shoot(const Vec3& target) {
  ++shotsFired_;
  const Vec3 eyes = Eyes();
  if (!shotSound.Empty())
    if (auto* audio = GetEngine().GetSystem<AudioSystem>())
      audio->PlayOneShot({shotSound, eyes, shotVolume, 1, 1, 1, 500});
  // No ray is cast for the shot: sight comes from the last check, and chance alone decides. Misses
  // have already been counted and heard by this point.
  if (Random::Value() >= HitChance(glm::length(target - eyes))) return;
  if (PlayerBody* player = Player()) {
    ++shotsHit_;
    player->ApplyDamageFrom(shotDamage, eyes);
  }
}

}  // namespace eng
