#pragma once

#include <btBulletCollisionCommon.h>

#include <functional>

namespace eng {

class PhysicsBody;

/// The first thing a swept volume runs into. Surfaces it is already leaving (their normal faces
/// along the motion) are passed through, so a volume resting against a wall can slide off it.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const btCollisionObject& self, const btVector3& motion,
                 std::function<bool(const PhysicsBody&)> accept);

  /// Whether the sweep is tested against this body at all.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  /// Takes one hit; returns how far Bullet still needs to look.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  /// The normal of the nearest surface hit, pointing back towards the swept volume.
  const btVector3& Normal() const { return normal_; }

 private:
  const btCollisionObject& self_;
  btVector3 motion_;
  std::function<bool(const PhysicsBody&)> accept_;
  btVector3 normal_{0, 0, 0};
};

}  // namespace eng
