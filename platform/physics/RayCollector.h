#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace eng {

class PhysicsBody;

/// Gathers what a ray meets: the nearest hit only, or every hit. Bodies are filtered by the
/// layer mask of their object and by whether triggers count.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    const PhysicsBody* body;
    int part;  // compound part, -1 when the body has one volume
    btScalar fraction;
    btVector3 normal;
  };

  RayCollector(uint32_t layerMask, bool hitTriggers, bool nearestOnly);

  /// Whether the ray is tested against this body at all.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  /// Takes one hit; returns how far Bullet still needs to look.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  /// The hits in the order Bullet found them (one, the nearest, in nearest-only mode).
  const std::vector<Hit>& Hits() const { return hits_; }

 private:
  uint32_t layerMask_;
  bool hitTriggers_;
  bool nearestOnly_;
  std::vector<Hit> hits_;
};

}  // namespace eng
