/*
 * Velocity lives in two places: in the Bullet body while there is one, and in velocity_ and
 * angularVelocity_ for the time without it. The getters prefer the Bullet body, the setters write
 * the stored copy and a dynamic body as well, and forces go to the dynamic body alone.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace eng {

namespace {

// Gives null both for a missing body and for one that is not dynamic, so callers handle the two
// cases alike.
btRigidBody* DynamicBody(PhysicsBody* body) {
  return body && body->Kind() == BodyKind::Dynamic ? body->Rigid() : nullptr;
}

}  // namespace

void Rigidbody::OnEnable() { PhysicsSystem::Of(GetEngine()).Register(*this); }

void Rigidbody::OnDisable() { PhysicsSystem::Of(GetEngine()).Unregister(*this); }

Vec3 Rigidbody::Velocity() const {
  if (body_ && body_->Rigid()) return ToVec3(body_->Rigid()->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  // Stored first, so the value is kept even when there is no dynamic body to take it.
  velocity_ = velocity;
  if (btRigidBody* b = DynamicBody(body_)) b->setLinearVelocity(ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const {
  if (body_ && body_->Rigid()) return ToVec3(body_->Rigid()->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* b = DynamicBody(body_)) b->setAngularVelocity(ToBt(velocity));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody* b = DynamicBody(body_);
  if (!b) {
    // Out of the world only the instant modes are kept, as the velocity the body will start with.
    if (mode == ForceMode::Impulse && mass > 0) velocity_ += force / mass;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies a force by the inverse mass, so dividing by it here cancels the mass: 2
      // m/s² on 4 kg becomes 2 / 0.25 = 8 N.
      b->applyCentralForce(ToBt(force) / b->getInvMass());
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
      break;
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody* b = DynamicBody(body_);
  if (!b) {
    // An impulse is not kept here: turning it into a spin takes the inertia of a body.
    if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      // World inertia times the wanted angular acceleration is the torque that yields it, since
      // Bullet applies the inverse tensor again.
      b->applyTorque(b->getInvInertiaTensorWorld().inverse() * ToBt(torque));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque));
      break;
  }
}

REGISTER_COMPONENT(Rigidbody, 0) {
  t.Field("mass", &Rigidbody::mass);
  t.Field("drag", &Rigidbody::drag);
  t.Field("angularDrag", &Rigidbody::angularDrag);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
  t.Property("velocity", [](const Rigidbody& r) { return r.Velocity(); });
  t.Property("angularVelocity", [](const Rigidbody& r) { return r.AngularVelocity(); });
}

}  // namespace eng
