#pragma once

#include "platform/engine/Component.h"

namespace eng {

class PhysicsBody;

/// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  Force,          // newtons, spread over the next fixed step
  Acceleration,   // m/s², spread over the next fixed step, whatever the mass
  Impulse,        // newton-seconds, at once
  VelocityChange  // m/s, at once, whatever the mass
};

/// Makes the solid colliders of its own object one simulated body. A dynamic body is moved by the
/// physics step and writes its pose back to the transform; a kinematic one follows its transform
/// and pushes dynamic bodies out of its way. Colliders on child objects are not part of the body.
class Rigidbody : public Component {
 public:
  float mass = 1;  // kilograms
  float drag = 0;  // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  /// Makes its object's solid colliders one body.
  void OnEnable() override;
  /// Hands the colliders back as static ones; the velocity is kept for when it comes back.
  void OnDisable() override;

  /// World velocity in m/s, as of the last fixed step (or as last set).
  Vec3 Velocity() const;
  /// Sets the world velocity (no effect on a kinematic body's motion).
  void SetVelocity(const Vec3& velocity);
  /// Angular velocity in radians per second, world axes.
  Vec3 AngularVelocity() const;
  /// Sets the angular velocity (radians per second).
  void SetAngularVelocity(const Vec3& velocity);
  /// Pushes the body through its center; kinematic bodies ignore forces.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Turns the body around its center; kinematic bodies ignore torques.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Whether the body is being simulated: enabled, on an active object, with a solid collider beside it.
  bool IsSimulated() const { return body_ != nullptr; }

 private:
  friend class PhysicsSystem;
  friend class PhysicsBody;

  PhysicsBody* body_ = nullptr;  // set by the body while it exists
  Vec3 velocity_{0, 0, 0};       // kept while the body is rebuilt or out of the world
  Vec3 angularVelocity_{0, 0, 0};
  bool registered_ = false;
};

}  // namespace eng
