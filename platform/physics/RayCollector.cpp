/*
 * Bullet asks needsCollision about a candidate before testing it, then passes its hits to
 * addSingleResult, which copies them into hits_ and answers with the fraction beyond which hits no
 * longer matter.
 */
#include "platform/physics/RayCollector.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

RayCollector::RayCollector(uint32_t layerMask, bool hitTriggers, bool nearestOnly)
    : layerMask_(layerMask), hitTriggers_(hitTriggers), nearestOnly_(nearestOnly) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  // Dropping objects without a PhysicsBody here means a stored Hit has a body.
  if (!body || (body->IsTrigger() && !hitTriggers_)) return false;
  // The object's layer now, so a layer change counts before the next step.
  return (layerMask_ >> body->Object().Layer()) & 1u;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_collisionObject;
  const btVector3 normal =
      normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Hit hit{static_cast<const PhysicsBody*>(object->getUserPointer()), part, result.m_hitFraction, normal};
  if (!nearestOnly_) {
    hits_.push_back(hit);
    return m_closestHitFraction;
  }
  // The returned fraction shortens the ray, so a later hit is a nearer one and replaces its
  // predecessor: hits at 0.6 and then 0.3 leave just 0.3.
  hits_.assign(1, hit);
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = object;
  return result.m_hitFraction;
}

}  // namespace eng
