#pragma once

#include <span>
#include <string_view>

// The player's settings, each an int under its own key in the saved progress store beside the
// progress keys. A missing key reads its default, so saves from before a setting existed keep working.
namespace state {

/// One setting: its key, its default and the values it may hold (a range, or a list of choices).
struct Setting {
  const char* key;
  int def;
  int min;
  int max;
  /// When not empty, the only values allowed (in the order a settings row steps through them).
  std::span<const int> choices{};
  /// The step a settings row moves by within the range.
  int step = 1;
  /// When set, decides alone which values are allowed (the bindings' input codes).
  bool (*allowed)(int value) = nullptr;

  /// Whether `value` is one the setting may hold.
  bool Allows(int value) const;
};

namespace settings {

inline constexpr int kWorldScaleChoices[] = {0, 25, 50, 75, 100};
inline constexpr int kFrameRateCapChoices[] = {30, 60, 120, 0};
inline constexpr int kTextSizeChoices[] = {100, 125, 150};

// Controls.
/// Look sensitivity in hundredths (the aim-sensitivity slider's 0.2 to 2).
inline constexpr Setting LookSensitivity{"LookSensitivity", 100, 20, 200, {}, 10};
/// The look while zoomed, in percent of the normal look.
inline constexpr Setting ZoomedSensitivity{"ZoomedSensitivity", 100, 25, 200, {}, 5};
/// 1: moving the look up turns the view down.
inline constexpr Setting InvertLook{"InvertLook", 0, 0, 1};
/// Dead zone of the on-screen movement stick, in percent of full deflection.
inline constexpr Setting StickDeadZone{"StickDeadZone", 25, 0, 60, {}, 5};

// Audio, in percent.
inline constexpr Setting MusicVolume{"MusicVolume", 100, 0, 100, {}, 10};
inline constexpr Setting EffectsVolume{"EffectsVolume", 100, 0, 100, {}, 10};
/// 1: the game is silent while its window is in the background.
inline constexpr Setting MuteOnFocusLoss{"MuteOnFocusLoss", 1, 0, 1};

// Display (the desktop client).
inline constexpr Setting Fullscreen{"Fullscreen", 0, 0, 1};
/// The world's resolution in percent of the window's; 0 lets the client pick for the graphics driver.
inline constexpr Setting WorldScale{"WorldScale", 0, 0, 100, kWorldScaleChoices};
/// Frames per second at most; 0 is off (the display's own rate).
inline constexpr Setting FrameRateCap{"FrameRateCap", 0, 0, 120, kFrameRateCapChoices};
inline constexpr Setting ShowFrameTimes{"ShowFrameTimes", 0, 0, 1};

// Accessibility.
/// 0 white, 1 green, 2 yellow, 3 cyan, 4 magenta; each has its own "on target" colour.
inline constexpr Setting ReticleColour{"ReticleColour", 0, 0, 4};
/// Reticle size in percent.
inline constexpr Setting ReticleSize{"ReticleSize", 100, 50, 200, {}, 25};
/// Interface text size in percent.
inline constexpr Setting TextSize{"TextSize", 100, 100, 150, kTextSizeChoices};
/// 1: captions for the important sounds at the bottom of the screen.
inline constexpr Setting Captions{"Captions", 0, 0, 1};

inline constexpr const Setting* kAll[] = {
    &LookSensitivity, &ZoomedSensitivity, &InvertLook,   &StickDeadZone, &MusicVolume, &EffectsVolume,
    &MuteOnFocusLoss, &Fullscreen,        &WorldScale,   &FrameRateCap,  &ShowFrameTimes, &ReticleColour,
    &ReticleSize,     &TextSize,          &Captions,
};

}  // namespace settings

/// The setting named `key`, or null.
const Setting* FindSetting(std::string_view key);
/// The stored value of `setting`, or its default when absent. A stored value it may not hold (out of
/// range, or a text) logs one error naming the key and is put back to the default.
int ReadSetting(const Setting& setting);
/// Stores `value` when the setting may hold it and it differs from the stored one; true if it was stored.
bool WriteSetting(const Setting& setting, int value);
/// The value a settings row shows after `value` when stepping by `direction` (-1 or 1), held at the ends.
int StepSetting(const Setting& setting, int value, int direction);

}  // namespace state
