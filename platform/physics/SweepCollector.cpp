/*
 * Filters a sweep in two stages: needsCollision drops whole objects, addSingleResult drops single
 * surfaces by their direction and keeps the fraction and normal of the nearest one left.
 */
#include "platform/physics/SweepCollector.h"

#include "platform/physics/PhysicsBody.h"

namespace eng {

SweepCollector::SweepCollector(const btCollisionObject& self, const btVector3& motion,
                               std::function<bool(const PhysicsBody&)> accept)
    : self_(self), motion_(motion), accept_(std::move(accept)) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == &self_) return false;
  const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  return body && accept_(*body);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  btVector3 normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  // A normal this short has no usable direction and cannot be normalized.
  if (normal.length2() < 1e-12f) return m_closestHitFraction;
  normal.normalize();
  // Moving along (1,0,0), a wall normal of (-1,0,0) gives -1 and blocks; a floor normal of (0,1,0)
  // gives 0 and does not.
  if (normal.dot(motion_) >= 0) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  normal_ = normal;
  return result.m_hitFraction;
}

}  // namespace eng
