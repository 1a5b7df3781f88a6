#pragma once

#include "platform/physics/Collider.h"

namespace eng {

/// An upright capsule moved by code, not by forces. Move slides it along walls, lets it walk up
/// steps up to `stepOffset` and slopes up to `slopeLimit`, keeps it on the ground walking down
/// such steps and slopes, and stands it on whatever holds up its bottom (edges and steeper slopes
/// too; it does not slide down them by itself). It is blocked by static colliders, kinematic
/// bodies and other controllers, not by dynamic bodies, triggers or colliders in its own
/// hierarchy. Gravity is the caller's: pass the fall in `motion`. Triggers see the controller as a
/// collider like any other; `isTrigger` does not apply to it.
class CharacterController : public Collider {
 public:
  /// Bits of the sides that touched something during a Move.
  enum Sides : unsigned { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

  float radius = 0.5f;
  float height = 2;         // end to end, caps included
  float slopeLimit = 45;    // steepest walkable ground, degrees
  float stepOffset = 0.3f;  // highest step climbed without jumping
  float skinWidth = 0.01f;  // gap kept to what it touches

  /// The upright capsule, around `center` (never a trigger).
  ColliderShape Shape() const override;

  /// Moves by `motion` (world metres) as far as the geometry allows; returns the touched sides.
  unsigned Move(const Vec3& motion);
  /// Whether the last Move ended standing on walkable ground.
  bool IsGrounded() const { return grounded_; }
  /// The sides touched during the last Move.
  unsigned TouchedSides() const { return touched_; }
  /// How far the last Move actually took it.
  Vec3 LastMotion() const { return lastMotion_; }

 private:
  Vec3 Walk(Vec3 position, const Vec3& motion, float lift, unsigned& touched, bool& onWalkable) const;
  Vec3 Slide(Vec3 position, Vec3 motion, bool horizontal, unsigned& touched) const;
  float WalkableNormalY() const;

  bool grounded_ = false;
  unsigned touched_ = kNone;
  Vec3 lastMotion_{0, 0, 0};
};

}  // namespace eng
