/*
 * Moves the character controller with one Move per update that carries the walk and the vertical
 * speed together. The walk is worked out afresh from the input and the facing each frame, while
 * the vertical speed carries over: a jump sets it, gravity adds to it, and contact with ground or
 * ceiling clears it. The head height is also set from the input each update.
 */
#include "platform/shooter/Walker.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"

namespace eng {

REGISTER_COMPONENT(Walker, 0) {
  t.Field("walkSpeed", &Walker::walkSpeed);
  t.Field("runSpeed", &Walker::runSpeed);
  t.Field("crouchSpeed", &Walker::crouchSpeed);
  t.Field("jumpSpeed", &Walker::jumpSpeed);
  t.Field("crouchDrop", &Walker::crouchDrop);
  t.Field("input", &Walker::input);
  t.Field("head", &Walker::head);
  t.Property("moving", [](const Walker& w) { return w.IsMoving(); });
  t.Property("running", [](const Walker& w) { return w.IsRunning(); });
  t.Property("crouching", [](const Walker& w) { return w.IsCrouching(); });
  t.Property("grounded", [](const Walker& w) { return w.IsGrounded(); });
  t.Property("speed", [](const Walker& w) { return w.Speed(); });
}

void Walker::OnCreate() {
  if (!input) input = Object().GetComponentInParent<PlayerInputState>();
  controller_ = Object().GetComponent<CharacterController>();
  if (!head)
    if (const Camera* camera = Object().GetComponentInChildren<Camera>(true)) head = ObjectRef(&camera->Object());
  // Recorded once, so the crouch drop is always taken from the same height and does not add up
  // over frames: 1.6 becomes 1.0 and stays there.
  if (const SceneObject* h = head.Get()) standingHeadHeight_ = h->transform().localPosition.y;
}

bool Walker::IsMoving() const {
  const PlayerInputState* in = input.Get();
  return in && (in->moveX != 0 || in->moveY != 0);
}

// IsMoving is false without an input, so the null handle is never followed.
bool Walker::IsRunning() const { return IsMoving() && input->sprintHold; }

bool Walker::IsCrouching() const {
  const PlayerInputState* in = input.Get();
  return in && in->crouchHold;
}

float Walker::Speed() const {
  // Tested first, so sprint wins when sprint and crouch are held together while moving.
  if (IsRunning()) return runSpeed;
  return IsCrouching() ? crouchSpeed : walkSpeed;
}

bool Walker::IsGrounded() const {
  const CharacterController* c = controller_.Get();
  return c && c->IsGrounded();
}

void Walker::OnUpdate() {
  if (SceneObject* h = head.Get())
    h->transform().localPosition.y = standingHeadHeight_ - (IsCrouching() ? crouchDrop : 0);
  CharacterController* controller = controller_.Get();
  const PlayerInputState* in = input.Get();
  const float dt = static_cast<float>(Time::DeltaTime());
  if (!controller || !controller->InWorld() || !in || dt <= 0) return;

  Vec2 move(in->moveX, in->moveY);
  // Only longer input is cut: (1, 1) becomes about (0.71, 0.71), while a half-pushed stick at
  // (0.5, 0) keeps its half speed.
  if (glm::length(move) > 1) move = glm::normalize(move);
  Vec3 forward = transform().Forward();
  forward.y = 0;
  // Facing straight up or down leaves no horizontal part, and normalizing zero would give NaN.
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : Vec3(0, 0, 1);
  const Vec3 right(forward.z, 0, -forward.x);
  const Vec3 walk = (right * move.x + forward * move.y) * Speed();

  // The ground state here is the one left by the previous Move.
  if (controller->IsGrounded() && in->jumpPress) verticalSpeed_ = jumpSpeed;
  // Applied on the ground too, so a grounded move still points slightly down. A jump at 4.5 with
  // gravity -10 and a 0.02 s frame starts at 4.3.
  verticalSpeed_ += PhysicsSystem::Of(GetEngine()).Gravity().y * dt;
  const unsigned touched = controller->Move((walk + Vec3(0, verticalSpeed_, 0)) * dt);
  // Standing on the ground, or with the head against a ceiling, the fall or the climb stops.
  if ((controller->IsGrounded() && verticalSpeed_ < 0) || ((touched & CharacterController::kAbove) && verticalSpeed_ > 0))
    verticalSpeed_ = 0;
}

}  // namespace eng
