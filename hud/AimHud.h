#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/CombatFeedbackListener.h"

namespace eng {
class Camera;
class Image;
class PlayerBody;
class WeaponRack;
}  // namespace eng

// The aiming part of the level interface, in the level canvas's own drawing order (so panels, pop-ups,
// the fade and the end panels cover it): the crosshair while a weapon is in hand, the thin reticle
// while zoomed (both red on a target, as the gun's aim ray sees it), and the combat feedback the
// player's body reports: a hit marker for every hit on an enemy or a target, a kill marker and sound for
// a kill, a head-shot marker for a hit on the head, at any distance; and, when the player is hit, a
// damage indicator on a ring around the centre, turned towards the attacker. It shows only while the
// player's camera paints the screen (not during a cut-scene). Each marker fades out over its seconds of
// real time; every one is written to the log ("Hit marker: kill at 100.0 m", "Damage indicator: hit
// from 90 degrees").
class AimHud : public eng::Component, public eng::CombatFeedbackListener {
 public:
  // The player's weapons; found by type when the scene leaves it empty.
  eng::Ref<eng::WeaponRack> weaponRack;
  eng::Ref<eng::Image> crosshair;
  eng::Ref<eng::Image> reticle;
  eng::Ref<eng::Image> hitMarker;
  eng::Ref<eng::Image> killMarker;
  eng::Ref<eng::Image> headMarker;
  eng::Ref<eng::Image> damageIndicator;
  // Canvas units from the centre to the damage indicator.
  float damageRadius = 150;
  float hitSeconds = 0.35f;
  float killSeconds = 0.8f;
  float headSeconds = 0.8f;
  float damageSeconds = 1.5f;
  eng::AssetId hitSound;
  eng::AssetId killSound;
  float soundVolume = 0.8f;

  void OnStart() override;
  void OnLateUpdate() override;

  void OnTargetHit(const eng::TargetHitReport& report) override;
  void OnPlayerHit(const eng::PlayerHitReport& report) override;

  // The marker shown now: "none", "hit", "kill", "head shot" or "head shot kill".
  std::string Marker() const;
  int Hits() const { return hits_; }
  int Kills() const { return kills_; }
  int HeadShots() const { return headShots_; }
  int DamageHits() const { return damageHits_; }
  // Where the last hit on the player came from: degrees clockwise from straight ahead, 0 to 360.
  float DamageAngle() const { return damageAngle_; }

 private:
  // One marker image and what is left of its time.
  struct Fading {
    float left = 0;
    float seconds = 1;
    float alpha = 1;
  };
  void ShowAim();
  // The camera that paints the screen now, among the level's cameras.
  const eng::Camera* ScreenCamera() const;
  void Fade(eng::Image* image, Fading& fading, float dt);
  void Start(eng::Image* image, Fading& fading, float seconds);
  void PlaceDamageIndicator();
  void Play(const eng::AssetId& clip) const;

  eng::Ref<eng::PlayerBody> player_;
  // The level's cameras, taken once: looking them up among all the scene's objects every frame costs
  // more than the rest of the aim HUD together, and levels add no camera during play.
  std::vector<eng::Ref<eng::Camera>> cameras_;
  eng::Color crosshairColor_{1, 1, 1, 1};
  eng::Color reticleColor_{1, 1, 1, 1};
  Fading hit_, kill_, head_, damage_;
  bool hasDamageSource_ = false;
  eng::Vec3 damageSource_{0, 0, 0};
  float damageAngle_ = 0;
  int hits_ = 0;
  int kills_ = 0;
  int headShots_ = 0;
  int damageHits_ = 0;
};
