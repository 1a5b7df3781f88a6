/*
 * Builds one Bullet object from a scene object's colliders and keeps it in step with the transform
 * and the rigid body component. Construction records shapes, scale and layer, which IsStale
 * compares with the live values, while ApplyRigidbodySettings takes up mass, drag and gravity
 * switch changes without a rebuild. MarkSynced records the transform's pose, so FollowTransform
 * touches Bullet only after a move. Velocity passes from one dynamic body to the next through the
 * owner: the destructor stores it and the constructor reads it.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

bool IsRigid(BodyKind kind) { return kind == BodyKind::Kinematic || kind == BodyKind::Dynamic; }

// Our drag (v scaled by 1 / (1 + drag·dt) each step) as Bullet's damping (v scaled by (1 - d)^dt).
btScalar DampingFor(float drag, double dt) {
  // Without this a zero step would divide by zero below.
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 1 and dt 0.02, perStep is 1 / 1.02 = 0.980; over 50 steps that leaves 0.372, so the
  // damping is 0.628.
  const double perStep = 1.0 / (1.0 + drag * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

PhysicsBody::PhysicsBody(SceneObject& object, BodyKind kind, std::vector<Collider*> colliders, Rigidbody* owner)
    : object_(object),
      kind_(kind),
      colliders_(std::move(colliders)),
      owner_(IsRigid(kind) ? owner : nullptr),
      scale_(object.transform().LossyScale()),
      layer_(object.Layer()) {
  // Colliders, shapes, parts and compound children share one index, which lets ColliderAt turn a
  // contact's part number back into a collider.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    shapes_.push_back(colliders_[i]->Shape());
    parts_.push_back(shapes_.back().Build(scale_));
    colliders_[i]->body_ = this;
    colliders_[i]->child_ = static_cast<int>(i);
  }
  if (IsRigid(kind_)) {
    compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(parts_.size()));
    for (size_t i = 0; i < parts_.size(); ++i) {
      btTransform local = btTransform::getIdentity();
      // The center takes the signed scale, so a mirrored object mirrors its offsets although Build
      // ignores the sign.
      local.setOrigin(ToBt(shapes_[i].center * scale_));
      compound_->addChildShape(local, parts_[i].get());
    }
    const bool dynamic = kind_ == BodyKind::Dynamic;
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least a tiny mass.
    const btScalar mass = dynamic ? std::max(owner_->mass, 1e-4f) : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic) compound_->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), inertia);
    info.m_startWorldTransform = PoseFromTransform();
    auto body = std::make_unique<btRigidBody>(info);
    if (dynamic) {
      body->setLinearVelocity(ToBt(owner_->velocity_));
      body->setAngularVelocity(ToBt(owner_->angularVelocity_));
      // Small fast bodies (thrown grenades) would pass through thin walls in one step without this.
      btVector3 lo, hi;
      compound_->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 extent = hi - lo;
      const btScalar thinnest = std::min({extent.x(), extent.y(), extent.z()});
      // For a body 0.2 thick, sweeping starts at 0.1 of motion per step, with a sphere of radius
      // 0.08 that fits inside the volume.
      body->setCcdMotionThreshold(thinnest * 0.5f);
      body->setCcdSweptSphereRadius(thinnest * 0.4f);
      appliedMass_ = owner_->mass;
    } else {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A kinematic body has no motion of its own; made dynamic again it starts at rest.
      owner_->velocity_ = Vec3(0);
      owner_->angularVelocity_ = Vec3(0);
    }
    body->setActivationState(DISABLE_DEACTIVATION);
    owner_->body_ = this;
    bt_ = std::move(body);
  } else {
    bt_ = std::make_unique<btCollisionObject>();
    // These kinds use a single volume without a compound, so only the first collider counts and
    // there must be one.
    bt_->setCollisionShape(parts_.front().get());
    bt_->setWorldTransform(PoseFromTransform());
    if (kind_ == BodyKind::Character) {
      bt_->setCollisionFlags(bt_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      bt_->setActivationState(DISABLE_DEACTIVATION);
    } else {
      int flags = bt_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
      if (kind_ == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      bt_->setCollisionFlags(flags);
      bt_->setActivationState(ISLAND_SLEEPING);
    }
  }
  // CollisionRules and ContactCollector find the body through this pointer.
  bt_->setUserPointer(this);
  MarkSynced();
}

// Back pointers are cleared only while they still point here, so a body that has taken over is
// left alone. To inherit the velocity, a replacement must be constructed after this runs. `bt_` is
// declared last and so is destroyed before the shapes it points to.
PhysicsBody::~PhysicsBody() {
  for (Collider* c : colliders_)
    if (c->body_ == this) c->body_ = nullptr;
  if (owner_ && owner_->body_ == this) {
    if (kind_ == BodyKind::Dynamic) {
      // Keep the motion for the body that replaces this one.
      owner_->velocity_ = ToVec3(Rigid()->getLinearVelocity());
      owner_->angularVelocity_ = ToVec3(Rigid()->getAngularVelocity());
    }
    owner_->body_ = nullptr;
  }
}

// The cast holds because the constructor makes a btRigidBody for exactly the kinds IsRigid
// accepts.
btRigidBody* PhysicsBody::Rigid() const { return IsRigid(kind_) ? static_cast<btRigidBody*>(bt_.get()) : nullptr; }

Collider* PhysicsBody::ColliderAt(int part) const {
  if (part < 0 || part >= static_cast<int>(colliders_.size())) return colliders_.front();
  return colliders_[static_cast<size_t>(part)];
}

btTransform PhysicsBody::PoseFromTransform() const {
  const Transform& t = object_.transform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  // The compound's children already hold the centers, so the body sits at the object's origin,
  // which Bullet also takes as its center of mass.
  if (IsRigid(kind_)) return btTransform(ToBt(rotation), ToBt(position));
  // Center (0, 1, 0) at scale 2, turned 90 degrees about Z, gives the offset (-2, 0, 0).
  const Vec3 offset = rotation * (shapes_.front().center * scale_);
  // A character's capsule stays upright whichever way the character faces.
  const Quat upright = kind_ == BodyKind::Character ? Quat(1, 0, 0, 0) : rotation;
  return btTransform(ToBt(upright), ToBt(position + offset));
}

bool PhysicsBody::FollowTransform() {
  if (!TransformMoved()) return false;
  const btTransform pose = PoseFromTransform();
  bt_->setWorldTransform(pose);
  if (kind_ == BodyKind::Dynamic) {
    // A teleport: the body continues from here, with its velocity.
    bt_->setInterpolationWorldTransform(pose);
  }
  MarkSynced();
  return true;
}

// Needed after a simulated pose is written to the transform as well, or TransformMoved takes that
// write for a teleport.
void PhysicsBody::MarkSynced() {
  syncedPosition_ = object_.transform().Position();
  syncedRotation_ = object_.transform().Rotation();
}

bool PhysicsBody::TransformMoved() const {
  const Transform& t = object_.transform();
  return t.Position() != syncedPosition_ || t.Rotation() != syncedRotation_;
}

bool PhysicsBody::IsStale() const {
  if (object_.Layer() != layer_ || object_.transform().LossyScale() != scale_) return true;
  // The kind is fixed at construction, so switching between kinematic and dynamic needs a new
  // body.
  if (owner_ && owner_->isKinematic != (kind_ == BodyKind::Kinematic)) return true;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (!(colliders_[i]->Shape() == shapes_[i])) return true;
  return false;
}

void PhysicsBody::ApplyRigidbodySettings(double fixedDt, const Vec3& gravity) {
  btRigidBody* body = Rigid();
  if (!body || kind_ != BodyKind::Dynamic) return;
  if (owner_->mass != appliedMass_) {
    const btScalar mass = std::max(owner_->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    compound_->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    // Keeps the field as given, not the raised mass; otherwise a mass of 0 would differ on each
    // call and be applied again.
    appliedMass_ = owner_->mass;
  }
  // The step length counts too, because DampingFor's result depends on it.
  if (owner_->drag != appliedDrag_ || owner_->angularDrag != appliedAngularDrag_ || fixedDt != appliedStep_) {
    body->setDamping(DampingFor(owner_->drag, fixedDt), DampingFor(owner_->angularDrag, fixedDt));
    appliedDrag_ = owner_->drag;
    appliedAngularDrag_ = owner_->angularDrag;
    appliedStep_ = fixedDt;
  }
  const int gravityOn = owner_->useGravity ? 1 : 0;
  if (gravityOn != appliedGravity_) {
    if (owner_->useGravity) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(ToBt(gravity));
    } else {
      // Zero gravity alone would not last: Bullet hands out the world's gravity again when a body
      // is added or the world's gravity is set, unless this flag is on.
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    appliedGravity_ = gravityOn;
  }
}

}  // namespace eng
