#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/physics/ColliderShape.h"

namespace eng {

class PhysicsBody;
class Rigidbody;

/// Base of every collider: a solid volume or, with `isTrigger`, a volume that only reports what
/// enters and leaves it. A collider is in the physics world while it is enabled and its object is
/// active; it moves with its object's transform, or with the object's rigid body.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // offset of the volume in the object's space

  /// Joins the physics world.
  void OnEnable() override;
  /// Leaves the physics world, without exit reports.
  void OnDisable() override;
  /// Forgets the collider's ignored pairs.
  void OnDestroy() override;

  /// The collider's volume in its object's space.
  virtual ColliderShape Shape() const = 0;
  /// The enabled rigid body on the same object that carries this collider, or null.
  Rigidbody* AttachedRigidbody() const;
  /// Whether the collider is in the physics world now.
  bool InWorld() const { return body_ != nullptr; }

 private:
  friend class PhysicsSystem;
  friend class PhysicsBody;
  friend class CollisionRules;

  PhysicsBody* body_ = nullptr;  // set by the body while it carries this collider
  int child_ = 0;                // index of this collider among the body's parts
  uint64_t id_ = 0;              // the physics system's stable number for pairs and ignore lists
  bool registered_ = false;
};

}  // namespace eng
