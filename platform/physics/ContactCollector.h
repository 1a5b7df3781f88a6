#pragma once

#include <btBulletCollisionCommon.h>

#include <functional>
#include <vector>

namespace eng {

class PhysicsBody;

/// Gathers the bodies that overlap a query object now (Bullet's contactTest on current poses,
/// which is exact, unlike the bounding-box pairs or last step's contact points).
class ContactCollector : public btCollisionWorld::ContactResultCallback {
 public:
  struct Contact {
    const PhysicsBody* body;
    int part;           // compound part of the other body, -1 when it has one volume
    btScalar distance;  // negative when they interpenetrate
    btVector3 normal;   // from the other body towards the query object
  };

  /// `accept` decides which bodies are tested at all.
  ContactCollector(const btCollisionObject& query, std::function<bool(const PhysicsBody&)> accept);

  /// Whether the query is tested against this body at all.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  /// Takes one contact point.
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                           const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

  /// Every contact point found, in Bullet's order.
  const std::vector<Contact>& Contacts() const { return contacts_; }

 private:
  const btCollisionObject& query_;
  std::function<bool(const PhysicsBody&)> accept_;
  std::vector<Contact> contacts_;
};

}  // namespace eng
