/*
 * Ties one line of text to one saved setting. OnCreate looks the setting up by `key`; Step saves a
 * new value, has each GameSettings found apply it and then refreshes the rows, whose text comes
 * from ValueName. With an unknown key setting_ stays null, and the row still clicks but changes
 * nothing.
 */
#include "settings/SettingRow.h"

#include <algorithm>
#include <cstdio>

#include "frontend/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "settings/GameSettings.h"
#include "state/SettingKeys.h"

void SettingRow::OnCreate() {
  setting_ = state::FindSetting(key);
  if (!setting_) eng::Log::Error("SettingRow on \"" + Object().Path() + "\": there is no setting \"" + key + "\"");
  Refresh();
}

void SettingRow::Step(int direction) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ClickSound();
  if (!setting_) return;
  // When WriteSetting returns false, neither the scene nor the rows are touched.
  if (!state::WriteSetting(*setting_, state::StepSetting(*setting_, state::ReadSetting(*setting_), direction))) return;
  eng::Engine& engine = GetEngine();
  for (GameSettings* settings : engine.FindComponents<GameSettings>()) settings->Apply();
  for (SettingRow* row : engine.FindComponents<SettingRow>(true)) row->Refresh();
}

void SettingRow::Refresh() {
  eng::Text* text = valueText.Get();
  if (text && setting_) text->text = ValueName(state::ReadSetting(*setting_));
}

std::string SettingRow::ValueName(int value) const {
  if (!setting_) return "";
  // Position in `names`: with a lowest value of 2, the value 5 gives index 3. With choices 30, 60
  // and 120, the value 60 gives 1, and a value not among them gives 3, past the end of three names
  // and so shown as empty text.
  long index = value - setting_->min;
  if (!setting_->choices.empty())
    index = std::find(setting_->choices.begin(), setting_->choices.end(), value) - setting_->choices.begin();
  if (!names.empty()) return index >= 0 && index < static_cast<long>(names.size()) ? names[static_cast<size_t>(index)] : "";
  char number[32];
  // With a scale of 0.01, the value 150 reads "1.50".
  if (scale == 1) std::snprintf(number, sizeof number, "%d", value);
  else std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value) * scale);
  return number + suffix;
}

REGISTER_COMPONENT(SettingRow, 0) {
  t.Field("key", &SettingRow::key);
  t.Field("valueText", &SettingRow::valueText);
  t.Field("names", &SettingRow::names);
  t.Field("scale", &SettingRow::scale);
  t.Field("suffix", &SettingRow::suffix);
  t.Op("Step", &SettingRow::Step);
  t.Op("Refresh", &SettingRow::Refresh);
}
