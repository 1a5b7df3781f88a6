/*
 * Passes the component's enable, disable and destroy events on to the engine's PhysicsSystem.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace eng {

void Collider::OnEnable() { PhysicsSystem::Of(GetEngine()).Register(*this); }

void Collider::OnDisable() { PhysicsSystem::Of(GetEngine()).Unregister(*this); }

void Collider::OnDestroy() { PhysicsSystem::Of(GetEngine()).Forget(*this); }

// Null outside the world, and also for triggers and character controllers, whose bodies keep no
// owner.
Rigidbody* Collider::AttachedRigidbody() const { return body_ ? body_->Owner() : nullptr; }

REGISTER_COMPONENT(Collider, 0) {
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
}

}  // namespace eng
