#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace eng {

class EnemyDamage;
class PlayerBody;
class WeaponRack;

/// An enemy soldier's behaviour: idle, patrol, alert, turn, aim and shoot at the player. Its enabled
/// flag is the enemy's life: the kit switches it off when the enemy dies.
///
/// The object's position is the enemy's feet and its forward is where it looks. Idle it stands; with
/// waypoints it walks them in a loop. It becomes alert, for good, when it sees the player (within
/// `viewDistance`, inside the `viewAngle` cone, with a clear ray from its eyes to the player's eyes) or
/// when it is hit. Alert, it turns towards the player and, while facing the player within `aimAngle`
/// with a clear line of sight, shoots `fireRate` times a second after a first `reactionTime`; each shot
/// hurts the player with a chance that falls from `accuracy` next to the player to `farAccuracy` at
/// `viewDistance`, drawn from the seeded eng::Random. Sight rays are cast `sightChecksPerSecond`
/// times a second, not every frame, each brain at its own phase.
class EnemyBrain : public Component {
 public:
  enum class State { Idle, Patrol, Alert };

  /// The enemy's damage component; found on its own object or a child when the scene leaves it empty.
  Ref<EnemyDamage> damage;
  /// The player's weapon rack ("FPS Weapons"); the player is its nearest ancestor with a PlayerBody.
  /// When the scene leaves it empty, the first weapon rack of the scene is taken at start.
  Ref<WeaponRack> playerWeapons;

  /// Points walked in a loop while not alert; none keeps the enemy standing.
  std::vector<ObjectRef> waypoints;
  float walkSpeed = 1.5f;
  /// Farthest distance at which the enemy sees and shoots the player.
  float viewDistance = 40;
  /// Full width of the view cone in degrees.
  float viewAngle = 120;
  /// Height of the eyes above the feet; sight rays and shots start there.
  float eyeHeight = 1.6f;
  float sightChecksPerSecond = 4;
  /// Layers that block sight; by default every layer but "Ignore Raycast" (2) and the characters (13).
  int sightLayers = ~((1 << 2) | (1 << 13));
  /// Degrees per second it turns.
  float turnSpeed = 180;
  /// It shoots only while facing the player within this many degrees.
  float aimAngle = 10;
  /// Seconds from becoming alert to the first shot.
  float reactionTime = 0.6f;
  /// Shots per second.
  float fireRate = 1;
  /// Hit points a shot that hits takes from the player.
  float shotDamage = 5;
  /// Chance that a shot hits the player next to the enemy.
  float accuracy = 0.8f;
  /// Chance that a shot hits the player at `viewDistance`.
  float farAccuracy = 0.15f;
  AssetId shotSound;
  float shotVolume = 1;

  /// Finds the damage component when the scene left it empty.
  void OnCreate() override;
  /// Finds the player, starts walking the waypoints and spreads the sight checks over frames.
  void OnStart() override;
  /// Looks, walks, turns and shoots.
  void OnUpdate() override;

  /// Makes the enemy alert (it was hit, or someone raised the alarm); the first shot follows after
  /// `reactionTime`. No effect while already alert.
  void Alert();

  /// The damage component, while it lives.
  EnemyDamage* Damage() const;
  /// The player (the nearest PlayerBody above `playerWeapons`), or null.
  PlayerBody* Player() const;
  State CurrentState() const { return state_; }
  /// "Idle", "Patrol" or "Alert".
  std::string StateName() const;
  /// Whether the last sight check found the player in range with a clear line of sight.
  bool HasLineOfSight() const { return lineOfSight_; }
  /// The chance that a shot from `distance` hits the player.
  float HitChance(float distance) const;
  /// Shots fired so far.
  int ShotsFired() const { return shotsFired_; }
  /// Shots that hurt the player so far.
  int ShotsHit() const { return shotsHit_; }

 private:
  Vec3 Eyes() const;
  /// Where the player is aimed at: the weapon rack, at the player's eyes.
  bool PlayerTarget(Vec3& target) const;
  void CheckSight();
  void Patrol(float dt);
  /// Turns about the vertical axis towards `point`; returns the angle left in degrees.
  float TurnTowards(const Vec3& point, float dt);
  void Shoot(const Vec3& target);

  State state_ = State::Idle;
  bool lineOfSight_ = false;
  bool inView_ = false;
  float sightTimer_ = 0;
  float shotTimer_ = 0;
  size_t waypoint_ = 0;
  int shotsFired_ = 0;
  int shotsHit_ = 0;
};

}  // namespace eng
