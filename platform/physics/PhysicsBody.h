#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/ColliderShape.h"

class btCollisionObject;
class btCompoundShape;
class btConvexShape;
class btRigidBody;
class btTransform;

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

/// The role a Bullet object plays in the world.
enum class BodyKind {
  Static,     // a solid collider without a rigid body: follows its transform
  Trigger,    // a trigger collider: follows its transform, only reports overlaps
  Kinematic,  // a kinematic rigid body: follows its transform, pushes dynamic bodies
  Dynamic,    // a simulated rigid body: the step moves it and writes its pose back
  Character   // a character controller's capsule: moved by CharacterController::Move
};

/// One Bullet collision object made from colliders of one scene object: a rigid body carries all
/// solid colliders of its object as parts of one compound volume; any other collider is a body of
/// its own. The body keeps what it was made from, so the system can tell when it must be rebuilt.
class PhysicsBody {
 public:
  /// Makes the Bullet object; every collider must have a usable shape. `owner` is the rigid body
  /// of Kinematic and Dynamic bodies, null otherwise.
  PhysicsBody(SceneObject& object, BodyKind kind, std::vector<Collider*> colliders, Rigidbody* owner);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  /// The scene object whose colliders the body carries.
  SceneObject& Object() const { return object_; }
  /// The role of the body.
  BodyKind Kind() const { return kind_; }
  /// Whether the body is a trigger volume.
  bool IsTrigger() const { return kind_ == BodyKind::Trigger; }
  /// Whether the step moves the body.
  bool IsDynamic() const { return kind_ == BodyKind::Dynamic; }
  /// The Bullet object.
  btCollisionObject* Bt() const { return bt_.get(); }
  /// The Bullet rigid body of Kinematic and Dynamic bodies, else null.
  btRigidBody* Rigid() const;
  /// The rigid body of Kinematic and Dynamic bodies, else null.
  Rigidbody* Owner() const { return owner_; }
  /// The colliders the body is made of, in part order.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  /// The collider of compound part `part`; the first one when the part is not known (-1).
  Collider* ColliderAt(int part) const;
  /// The layer the body was made on (its collision group).
  int Layer() const { return layer_; }

  /// The Bullet pose that matches the object's transform now.
  btTransform PoseFromTransform() const;
  /// Puts the Bullet object where its transform is; returns whether it moved.
  bool FollowTransform();
  /// Records the transform's pose as the one the body is known to be in.
  void MarkSynced();
  /// Whether the transform was moved away from the pose recorded by MarkSynced.
  bool TransformMoved() const;
  /// Whether what the body was made from changed: a collider's shape, trigger flag or center, the
  /// object's scale or layer, or the rigid body's kinematic flag.
  bool IsStale() const;
  /// Brings a rigid body's mass, gravity switch and drag up to its component's fields.
  void ApplyRigidbodySettings(double fixedDt, const Vec3& gravity);

  Vec3 velocityBeforeStep{0, 0, 0};  // recorded for the relative velocity of new contacts

 private:
  SceneObject& object_;
  BodyKind kind_;
  std::vector<Collider*> colliders_;
  Rigidbody* owner_;
  std::vector<ColliderShape> shapes_;
  Vec3 scale_;
  int layer_;
  Vec3 syncedPosition_{0, 0, 0};
  Quat syncedRotation_{1, 0, 0, 0};
  float appliedMass_ = -1;
  float appliedDrag_ = -1, appliedAngularDrag_ = -1;
  double appliedStep_ = 0;
  int appliedGravity_ = -1;  // -1 unknown, 0 off, 1 on
  std::vector<std::unique_ptr<btConvexShape>> parts_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionObject> bt_;
};

}  // namespace eng
