#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace eng {

/// A hand grenade, on the root of the grenade template (a rigid body with a sphere collider, tagged
/// "Metal", so the game's zones and targets know it when it enters their trigger volumes). It goes off
/// `fuseSeconds` of game time after it was armed, and never before the physics has stepped with it
/// once, so even a grenade with no fuse has entered the triggers around it. Going off, it leaves the
/// explosion effect and sound, hurts every enemy with a collider within `blastRadius` once (the
/// damage falls off from `blastDamage` at the centre to nothing at the edge; the player's explosion),
/// and removes itself.
class Grenade : public Component {
 public:
  float fuseSeconds = 3;
  float blastRadius = 8;
  float blastDamage = 250;
  /// Push handed with the damage to an enemy's falling body.
  float blastForce = 6;
  TemplateRef explosionEffect;
  AssetId explosionSound;
  float explosionVolume = 1;

  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;

  /// Starts the fuse now with `seconds`; `thrower` is the player who threw it (null for none).
  void Arm(float seconds, const SceneObject* thrower);
  /// Goes off now: effect, sound, damage around it, and its own removal. Only once.
  void Explode();
  /// Whether it has gone off.
  bool HasExploded() const { return exploded_; }

 private:
  ObjectRef thrower_;
  double armedAt_ = 0;
  bool armed_ = false;
  bool stepped_ = false;
  bool exploded_ = false;
};

}  // namespace eng
