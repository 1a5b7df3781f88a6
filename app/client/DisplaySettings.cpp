/*
 * Settles each display setting between the saved value and this run's command line. The getters go
 * through Followed::Value, which compares the stored value with the one it saw last and drops the
 * command line's choice once they differ. Getters therefore change state, and a change in the
 * store is noticed only when one is called.
 */
#include "app/client/DisplaySettings.h"

#include <cmath>

#include "state/SettingKeys.h"

namespace client {
namespace {

namespace s = state::settings;

// An absent flag leaves the saved value in charge; it does not mean off.
std::optional<int> Flag(bool given) { return given ? std::optional<int>(1) : std::nullopt; }

}  // namespace

DisplaySettings::Followed::Followed(const state::Setting& s, std::optional<int> chosen)
    : setting(&s), commandLine(chosen), lastStored(state::ReadSetting(s)) {}

int DisplaySettings::Followed::Value() {
  const int stored = state::ReadSetting(*setting);
  if (stored != lastStored) commandLine.reset();  // changed on the settings screen
  lastStored = stored;
  return commandLine.value_or(stored);
}

void DisplaySettings::Followed::Set(int value) {
  state::WriteSetting(*setting, value);
  // Dropped here and not left to Value: with 0 saved and --fullscreen given, switching off writes
  // 0 again, which Value would not see as a change.
  commandLine.reset();
  lastStored = state::ReadSetting(*setting);
}

// Settings are whole numbers, so the world scale is held in percent: 0.5 becomes 50, and
// WorldScale divides by 100 again.
DisplaySettings::DisplaySettings(const ClientOptions& options)
    : fullscreen_(s::Fullscreen, Flag(options.fullscreen)),
      worldScale_(s::WorldScale, options.worldScale > 0
                                     ? std::optional<int>(static_cast<int>(std::lround(options.worldScale * 100)))
                                     : std::nullopt),
      frameRateCap_(s::FrameRateCap, std::nullopt),
      frameTimes_(s::ShowFrameTimes, Flag(options.fps)) {}

bool DisplaySettings::Fullscreen() { return fullscreen_.Value() == 1; }
float DisplaySettings::WorldScale() { return static_cast<float>(worldScale_.Value()) / 100.0f; }
int DisplaySettings::FrameRateCap() { return frameRateCap_.Value(); }
bool DisplaySettings::FrameTimes() { return frameTimes_.Value() == 1; }
void DisplaySettings::SetFullscreen(bool on) { fullscreen_.Set(on ? 1 : 0); }
void DisplaySettings::SetFrameTimes(bool on) { frameTimes_.Set(on ? 1 : 0); }

}  // namespace client
