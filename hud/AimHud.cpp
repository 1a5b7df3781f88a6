/*
 * Drives the aiming images and the hit markers of a level. Each late update picks the crosshair,
 * the reticle or neither from the weapon in hand and the camera on screen, while hit reports from
 * the player's body start timed markers that the same late update fades. OnStart has to run first:
 * it registers for the reports, remembers how the images look in the scene and collects the
 * cameras ScreenCamera chooses from. A report refills a marker's Fading record and shows its
 * image; Fade counts the record down and hides the image when the time is used up.
 */
#include "hud/AimHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// 180 divided by pi: multiplying turns radians into degrees, dividing turns them back.
constexpr float kDegrees = 57.2957795f;

// Accepts a null image, so unset references can be passed straight in. The object is switched only
// on a change, because ShowAim asks for the same state frame after frame.
void ShowImage(eng::Image* image, bool shown) {
  if (image && image->Object().ActiveSelf() != shown) image->Object().SetActive(shown);
}

// `v` on the ground plane.
eng::Vec3 Flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void AimHud::OnStart() {
  if (!weaponRack) weaponRack = GetEngine().FindComponent<eng::WeaponRack>();
  eng::WeaponRack* rack = weaponRack.Get();
  player_ = rack ? rack->Player() : nullptr;
  // Without a rack or a player only the hit feedback is lost; the images are still hidden and the
  // cameras collected below.
  if (eng::PlayerBody* player = player_.Get())
    player->SetFeedbackListener(this);
  else
    eng::Log::Error("AimHud on \"" + Object().Path() + "\": no player's weapon rack in the scene; no hit feedback");
  // Pairs each image with the record that times it. The record keeps the image's own opacity,
  // since Fade overwrites color.a and Start needs the full value again for the next hit.
  for (auto [image, fading] : {std::pair{hitMarker.Get(), &hit_}, std::pair{killMarker.Get(), &kill_},
                               std::pair{headMarker.Get(), &head_}, std::pair{damageIndicator.Get(), &damage_}}) {
    if (image) fading->alpha = image->color.a;
    ShowImage(image, false);
  }
  for (eng::Camera* camera : GetEngine().FindComponents<eng::Camera>(true)) cameras_.emplace_back(camera);
  // Saved before the first ShowAim, which overwrites both colours.
  if (eng::Image* image = crosshair.Get()) crosshairColor_ = image->color;
  if (eng::Image* image = reticle.Get()) reticleColor_ = image->color;
  ShowAim();
}

void AimHud::OnLateUpdate() {
  ShowAim();
  const auto dt = static_cast<float>(eng::Time::UnscaledDeltaTime());
  Fade(hitMarker.Get(), hit_, dt);
  Fade(killMarker.Get(), kill_, dt);
  Fade(headMarker.Get(), head_, dt);
  Fade(damageIndicator.Get(), damage_, dt);
  // Tested after Fade: in the frame the time runs out the image is already hidden and needs no new
  // place.
  if (damage_.left > 0) PlaceDamageIndicator();
}

void AimHud::ShowAim() {
  const eng::WeaponRack* rack = weaponRack.Get();
  const eng::Weapon* weapon = rack ? rack->CurrentWeapon() : nullptr;
  const eng::Camera* view = rack ? rack->ViewCamera() : nullptr;
  // Through the player's own eyes only: a cut-scene camera that paints the screen shows no aim.
  const bool aiming = weapon && view && view == ScreenCamera() && !view->orthographic;
  // Both this flag and onTarget begin with `aiming`, so the weapon is not null wherever they are
  // true, and crosshair and reticle are not shown together.
  const bool zoomed = aiming && weapon->IsZoomed();
  eng::Image* cross = crosshair.Get();
  eng::Image* fine = reticle.Get();
  ShowImage(cross, aiming && !zoomed);
  ShowImage(fine, zoomed);
  const bool onTarget = aiming && weapon->OnTarget();
  // The player's reticle colour and size are the rack's (the settings set them); each image keeps its
  // own opacity off target.
  const auto offTarget = [rack](eng::Color own) {
    if (rack) own = {rack->crosshairColor.r, rack->crosshairColor.g, rack->crosshairColor.b, own.a};
    return own;
  };
  // Kept within 0.25 and 4: a setting of 0 gives 0.25, so the image cannot vanish, and 10 gives 4.
  const float scale = rack ? std::clamp(rack->crosshairScale, 0.25f, 4.0f) : 1.0f;
  if (cross) {
    cross->color = onTarget ? weapon->reticleColor : offTarget(crosshairColor_);
    cross->Object().transform().localScale = {scale, scale, 1};
  }
  if (fine) {
    fine->color = onTarget ? weapon->reticleColor : offTarget(reticleColor_);
    fine->Object().transform().localScale = {scale, scale, 1};
  }
}

// Drops cameras that are gone or switched off, orders the rest by rising depth and leaves the
// choice to the render system. Returns a camera to compare by address with the rack's view camera.
const eng::Camera* AimHud::ScreenCamera() const {
  std::vector<eng::Camera*> shown;
  for (const eng::Ref<eng::Camera>& ref : cameras_)
    if (eng::Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) shown.push_back(camera);
  // Stable, so cameras of equal depth keep the order in which OnStart collected them.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });
  return eng::RenderSystem::ScreenCamera(shown);
}

// One report can start three markers: a head shot that kills raises hits, head shots and kills by
// one each. It plays a single sound, the kill sound taking the place of the hit sound.
void AimHud::OnTargetHit(const eng::TargetHitReport& report) {
  ++hits_;
  Start(hitMarker.Get(), hit_, hitSeconds);
  if (report.head) {
    ++headShots_;
    Start(headMarker.Get(), head_, headSeconds);
  }
  if (report.kill) {
    ++kills_;
    Start(killMarker.Get(), kill_, killSeconds);
  }
  Play(report.kill ? killSound : hitSound);
  const char* kind = report.kill ? (report.head ? "head shot kill" : "kill") : (report.head ? "head shot" : "hit");
  char line[96];
  std::snprintf(line, sizeof line, "Hit marker: %s at %.1f m%s", kind, static_cast<double>(report.distance),
                report.explosion ? " (grenade)" : "");
  eng::Log::Info(line);
}

// A hit without a source still counts and starts the timer, but the image that Start has just
// shown is hidden again, as there is no direction to draw. The last known angle stays as it was.
void AimHud::OnPlayerHit(const eng::PlayerHitReport& report) {
  ++damageHits_;
  hasDamageSource_ = report.hasSource;
  damageSource_ = report.from;
  Start(damageIndicator.Get(), damage_, damageSeconds);
  if (!hasDamageSource_) {
    ShowImage(damageIndicator.Get(), false);
    eng::Log::Info("Damage indicator: hit");
    return;
  }
  PlaceDamageIndicator();
  // An angle of 359.7 rounds to 360; the remainder writes it as 0.
  eng::Log::Info("Damage indicator: hit from " + std::to_string(std::lround(damageAngle_) % 360) + " degrees");
}

// Splits the way to the source into a part ahead and a part to the right, both on the ground
// plane, and takes the angle from them. A source directly to the right has ahead 0, so the angle
// is 90 and, with a radius of 150, the image sits at (150, 0); one straight ahead gives (0, 150).
void AimHud::PlaceDamageIndicator() {
  const eng::WeaponRack* rack = weaponRack.Get();
  const eng::Camera* view = rack ? rack->ViewCamera() : nullptr;
  if (!view || !hasDamageSource_) return;
  // Turned with the player's heading, so it keeps pointing at the attacker while the player turns.
  const eng::Transform& eyes = view->transform();
  const eng::Vec3 toSource = Flat(damageSource_ - eyes.Position());
  const float ahead = glm::dot(toSource, Flat(eyes.Forward()));
  const float aside = glm::dot(toSource, Flat(eyes.Right()));
  // With the source right above, below or at the eyes both parts are near zero and hold no
  // direction; 0, straight ahead, is used.
  float angle = (std::abs(ahead) + std::abs(aside) > 1e-5f) ? std::atan2(aside, ahead) * kDegrees : 0;
  // atan2 gives -180 to 180 degrees, so a hit from the left, -90, becomes 270.
  if (angle < 0) angle += 360;
  damageAngle_ = angle;
  eng::Image* image = damageIndicator.Get();
  if (auto* rect = image ? image->Object().GetComponent<eng::RectTransform>() : nullptr) {
    const float a = angle / kDegrees;
    rect->anchoredPosition = {damageRadius * std::sin(a), damageRadius * std::cos(a)};
  }
}

// A new hit during a fade starts again at full time and opacity. Zero or negative seconds become
// 0.01, because Fade divides by this value. The time runs even without an image, so Marker still
// answers.
void AimHud::Start(eng::Image* image, Fading& fading, float seconds) {
  fading.seconds = seconds > 0 ? seconds : 0.01f;
  fading.left = fading.seconds;
  if (!image) return;
  image->color.a = fading.alpha;
  ShowImage(image, true);
}

// With 0.8 seconds in all, 0.6 left gives 1.5, cut to 1, and 0.2 left gives half the image's own
// opacity.
void AimHud::Fade(eng::Image* image, Fading& fading, float dt) {
  if (fading.left <= 0) return;
  fading.left -= dt;
  if (!image) return;
  if (fading.left <= 0) {
    ShowImage(image, false);
    return;
  }
  // Full strength for the first half of its time, then fading out.
  image->color.a = fading.alpha * std::min(1.0f, 2 * fading.left / fading.seconds);
}

void AimHud::Play(const eng::AssetId& clip) const {
  if (clip.Empty()) return;
  if (auto* audio = GetEngine().GetSystem<eng::AudioSystem>())
    audio->PlayOneShot({clip, transform().Position(), soundVolume, 0, 1, 1, 500});
}

// Asks the timers, strongest first: every report also starts hit_, so testing that one earlier
// would hide the kill and the head shot.
std::string AimHud::Marker() const {
  if (kill_.left > 0) return head_.left > 0 ? "head shot kill" : "kill";
  if (head_.left > 0) return "head shot";
  return hit_.left > 0 ? "hit" : "none";
}

REGISTER_COMPONENT(AimHud, 0) {
  t.Field("weaponRack", &AimHud::weaponRack);
  t.Field("crosshair", &AimHud::crosshair);
  t.Field("reticle", &AimHud::reticle);
  t.Field("hitMarker", &AimHud::hitMarker);
  t.Field("killMarker", &AimHud::killMarker);
  t.Field("headMarker", &AimHud::headMarker);
  t.Field("damageIndicator", &AimHud::damageIndicator);
  t.Field("damageRadius", &AimHud::damageRadius);
  t.Field("hitSeconds", &AimHud::hitSeconds);
  t.Field("killSeconds", &AimHud::killSeconds);
  t.Field("headSeconds", &AimHud::headSeconds);
  t.Field("damageSeconds", &AimHud::damageSeconds);
  t.Field("hitSound", &AimHud::hitSound);
  t.Field("killSound", &AimHud::killSound);
  t.Field("soundVolume", &AimHud::soundVolume);
  t.Property("marker", [](const AimHud& h) { return h.Marker(); });
  t.Property("hits", [](const AimHud& h) { return h.Hits(); });
  t.Property("kills", [](const AimHud& h) { return h.Kills(); });
  t.Property("headShots", [](const AimHud& h) { return h.HeadShots(); });
  t.Property("damageHits", [](const AimHud& h) { return h.DamageHits(); });
  t.Property("damageAngle", [](const AimHud& h) { return h.DamageAngle(); });
}
