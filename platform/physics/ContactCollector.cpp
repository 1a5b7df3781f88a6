/*
 * Collects contact points between one query object and the bodies that `accept` lets through,
 * turning each so that it reads from the query's side. `query_` is a reference, so the query
 * object must outlive the collector.
 */
#include "platform/physics/ContactCollector.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "platform/physics/PhysicsBody.h"

namespace eng {

ContactCollector::ContactCollector(const btCollisionObject& query, std::function<bool(const PhysicsBody&)> accept)
    : query_(query), accept_(std::move(accept)) {}

// Replaces the base class's group and mask test, so layers count only if `accept` looks at them.
bool ContactCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == &query_) return false;
  const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  return body && accept_(*body);
}

btScalar ContactCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                           int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
  // Either side may be the query object; Bullet's normal points from side 1 towards side 0.
  const bool queryFirst = wrap0->getCollisionObject() == &query_;
  const btCollisionObject* other = queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
  const btVector3 normal = queryFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
  // Points are not merged, so one body can appear several times.
  contacts_.push_back({static_cast<const PhysicsBody*>(other->getUserPointer()), queryFirst ? index1 : index0,
                       point.getDistance(), normal});
  return 0;
}

}  // namespace eng
