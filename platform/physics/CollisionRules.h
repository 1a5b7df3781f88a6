#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace eng {

class PhysicsBody;

/// Who may touch whom: the layer-against-layer table and the ignored collider pairs. As Bullet's
/// pair filter it also keeps the simulation to pairs that need contact points: at least one
/// dynamic body, no triggers (their overlaps are tested exactly after each step), not the same object.
class CollisionRules : public btOverlapFilterCallback {
 public:
  CollisionRules();

  /// Whether objects on layers `a` and `b` collide (both 0 to 31).
  bool LayersCollide(int a, int b) const { return (masks_[a] >> b) & 1u; }
  /// Turns collisions between two layers on or off (both directions).
  void SetLayersCollide(int a, int b, bool collide);
  /// The collision mask of a layer: one bit per layer it collides with.
  uint32_t MaskOf(int layer) const { return masks_[layer]; }

  /// Adds or removes an ignored pair of colliders, by their physics ids.
  void SetIgnored(uint64_t a, uint64_t b, bool ignore);
  /// Whether a pair of colliders is ignored.
  bool IsIgnored(uint64_t a, uint64_t b) const;
  /// Drops every ignored pair one collider is in (it is being destroyed).
  void Forget(uint64_t collider);

  /// Whether two bodies may touch: their layers collide and no pair of their colliders is ignored.
  bool MayTouch(const PhysicsBody& a, const PhysicsBody& b) const;

  /// Bullet's question: does this pair of bounding boxes need contact points?
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  static std::pair<uint64_t, uint64_t> Key(uint64_t a, uint64_t b) { return a < b ? std::pair(a, b) : std::pair(b, a); }

  std::array<uint32_t, 32> masks_;
  std::set<std::pair<uint64_t, uint64_t>> ignored_;
};

}  // namespace eng
