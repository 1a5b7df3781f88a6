#include "settings/GameSettings.h"

#include <cmath>

#include "controls/InputControl.h"
#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/shooter/PlayerLook.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/AudioSettingsSystem.h"
#include "state/BindingKeys.h"
#include "state/SettingKeys.h"

namespace {

namespace s = state::settings;

float Percent(const state::Setting& setting) { return static_cast<float>(state::ReadSetting(setting)) / 100.0f; }

}  // namespace

// Every setting is read once at the start, so a damaged one is reported (and repaired) here, in the
// menu as in a level, not only when something first needs it.
void GameSettings::OnStart() {
  for (const state::Setting* setting : s::kAll) state::ReadSetting(*setting);
  for (const state::ControlAction& action : state::bindings::kActions)
    for (const state::Setting& slot : action.slots) state::ReadSetting(slot);
  Apply();
}

void GameSettings::Apply() {
  ApplyAudio();
  ApplyLook();
  ApplyReticle();
  ApplyTextSize();
}

void GameSettings::ApplyAudio() const {
  if (eng::AudioSystem* audio = eng::AudioSystem::Current()) AudioSettingsSystem::ApplyVolumes(*audio);
}

// The slider keeps the sensitivity the level always took from it; the mission controller copies it
// into the input (at its start, and here once it has started).
void GameSettings::ApplyLook() const {
  eng::Engine& engine = GetEngine();
  if (UIManager* ui = engine.FindComponent<UIManager>())
    if (eng::Slider* slider = ui->aimSensitivity.Get()) slider->SetValueWithoutNotify(Percent(s::LookSensitivity));
  if (GameManager* game = engine.FindComponent<GameManager>(); game && game->IsStarted()) game->SetSensitivity();
  for (InputControl* input : engine.FindComponents<InputControl>()) {
    input->yAxisInvertMultiplier = state::ReadSetting(s::InvertLook) == 1 ? -1 : 1;
    input->deadzone = Percent(s::StickDeadZone);
  }
  for (eng::PlayerLook* look : engine.FindComponents<eng::PlayerLook>())
    look->zoomedSensitivity = Percent(s::ZoomedSensitivity);
}

void GameSettings::ApplyReticle() const {
  const size_t colour = static_cast<size_t>(state::ReadSetting(s::ReticleColour));
  for (eng::WeaponRack* rack : GetEngine().FindComponents<eng::WeaponRack>(true)) {
    rack->crosshairScale = Percent(s::ReticleSize);
    if (colour < reticleColours.size()) rack->crosshairColor = reticleColours[colour];
    if (colour >= onTargetColours.size()) continue;
    for (int i = 0; i < rack->WeaponCount(); ++i)
      if (eng::Weapon* weapon = rack->WeaponAt(i)) weapon->reticleColor = onTargetColours[colour];
  }
}

void GameSettings::ApplyTextSize() const { eng::Text::SetSizeScale(Percent(s::TextSize)); }

void GameSettings::AimSensitivityChanged() {
  UIManager* ui = GetEngine().FindComponent<UIManager>();
  const eng::Slider* slider = ui ? ui->aimSensitivity.Get() : nullptr;
  if (!slider) return;
  state::WriteSetting(s::LookSensitivity, static_cast<int>(std::lround(slider->Value() * 100)));
  Apply();
}

// Before every component that reads a setting when it starts (the level interface is at -100).
REGISTER_COMPONENT(GameSettings, -300) {
  t.Field("reticleColours", &GameSettings::reticleColours);
  t.Field("onTargetColours", &GameSettings::onTargetColours);
  t.Op("Apply", &GameSettings::Apply);
  t.Op("AimSensitivityChanged", &GameSettings::AimSensitivityChanged);
}
