/*
 * Checks, reads, writes and steps the player's settings, with Allows as the one test that both
 * reading and writing apply. Reading puts a refused stored value back to its default, while
 * writing turns a refused value away. Neither calls Save on the store.
 */
#include "state/SettingKeys.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace state {

bool Setting::Allows(int value) const {
  if (allowed) return allowed(value);
  // A list of choices overrides the range: FrameRateCap 90 lies within 0 to 120 but is refused.
  if (!choices.empty()) return std::find(choices.begin(), choices.end(), value) != choices.end();
  return value >= min && value <= max;
}

const Setting* FindSetting(std::string_view key) {
  for (const Setting* s : settings::kAll)
    if (key == s->key) return s;
  return nullptr;
}

int ReadSetting(const Setting& setting) {
  eng::ProgressStore& store = eng::ProgressStore::Get();
  if (!store.HasKey(setting.key)) return setting.def;
  // A key holding a text reads the fallback; INT_MIN is no setting's value either.
  const int value = store.GetInt(setting.key, INT_MIN);
  if (setting.Allows(value)) return value;
  const std::string found = value == INT_MIN ? "\"" + store.GetString(setting.key) + "\"" : std::to_string(value);
  eng::Log::Error(std::string("Setting \"") + setting.key + "\" holds " + found + ", which it cannot be; it is back to " +
                  std::to_string(setting.def));
  store.SetInt(setting.key, setting.def);
  return setting.def;
}

bool WriteSetting(const Setting& setting, int value) {
  if (!setting.Allows(value)) return false;
  eng::ProgressStore& store = eng::ProgressStore::Get();
  if (store.HasKey(setting.key) && store.GetInt(setting.key, INT_MIN) == value) return false;
  // An absent key already reads as the default, so storing the default would change nothing.
  if (!store.HasKey(setting.key) && value == setting.def) return false;
  store.SetInt(setting.key, value);
  return true;
}

int StepSetting(const Setting& setting, int value, int direction) {
  if (!setting.choices.empty()) {
    const auto it = std::find(setting.choices.begin(), setting.choices.end(), value);
    // A value not in the list counts as the first choice, so stepping up from it gives the second.
    // Steps follow list order: FrameRateCap goes from 120 to 0 and stays there.
    const long at = it == setting.choices.end() ? 0 : it - setting.choices.begin();
    const long last = static_cast<long>(setting.choices.size()) - 1;
    return setting.choices[static_cast<size_t>(std::clamp(at + (direction < 0 ? -1 : 1), 0L, last))];
  }
  return std::clamp(value + (direction < 0 ? -setting.step : setting.step), setting.min, setting.max);
}

}  // namespace state
