/*
 * Answers whether two bodies may touch, from a symmetric table of layer bits and a set of ignored
 * collider pairs. Bullet calls needBroadphaseCollision for pairs of bounding boxes; it turns pairs
 * away by cheap tests first and leaves MayTouch, which may search through collider pairs, to the
 * end.
 */
#include "platform/physics/CollisionRules.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

CollisionRules::CollisionRules() { masks_.fill(0xFFFFFFFFu); }

void CollisionRules::SetLayersCollide(int a, int b, bool collide) {
  if (collide) {
    // Both rows change together, because LayersCollide reads only the row of its first argument.
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

void CollisionRules::SetIgnored(uint64_t a, uint64_t b, bool ignore) {
  if (ignore)
    ignored_.insert(Key(a, b));
  else
    ignored_.erase(Key(a, b));
}

bool CollisionRules::IsIgnored(uint64_t a, uint64_t b) const { return ignored_.count(Key(a, b)) != 0; }

void CollisionRules::Forget(uint64_t collider) {
  // Key puts the smaller id first, so the collider can be in either place and the whole set is
  // walked.
  for (auto it = ignored_.begin(); it != ignored_.end();)
    it = (it->first == collider || it->second == collider) ? ignored_.erase(it) : std::next(it);
}

bool CollisionRules::MayTouch(const PhysicsBody& a, const PhysicsBody& b) const {
  if (!LayersCollide(a.Layer(), b.Layer())) return false;
  if (ignored_.empty()) return true;
  // One ignored pair keeps the whole bodies apart, even when their other colliders are not
  // ignored.
  for (const Collider* ca : a.Colliders())
    for (const Collider* cb : b.Colliders())
      if (IsIgnored(ca->id_, cb->id_)) return false;
  return true;
}

bool CollisionRules::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
    return false;
  const auto* a =
      static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
  const auto* b =
      static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
  if (!a || !b) return false;
  if (a->IsTrigger() || b->IsTrigger()) return false;
  if (!a->IsDynamic() && !b->IsDynamic()) return false;
  if (&a->Object() == &b->Object()) return false;
  return MayTouch(*a, *b);
}

}  // namespace eng
