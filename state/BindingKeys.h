#pragma once

#include <optional>
#include <string_view>

#include "state/SettingKeys.h"

// The player's controls on a desktop: every action a key, mouse button or pad button can be bound to,
// with two keys (or mouse buttons) and one pad button each, saved as settings that hold the input's
// eng::InputCode (0: none). A missing key reads today's default binding; a code no device has (or one
// of the wrong kind for its slot) is reported once, naming the key, and put back to the default.
namespace state {

/// One remappable action.
struct ControlAction {
  static constexpr int kSlots = 3;
  static constexpr int kPadSlot = 2;
  /// How the settings screen and its messages name the action ("Reload").
  const char* name;
  /// Its saved inputs: two keys or mouse buttons, then a pad button.
  Setting slots[kSlots];
};

/// Whether a key slot / the pad slot may hold `code` (0, no input, always).
bool KeySlotAllows(int code);
bool PadSlotAllows(int code);

namespace bindings {

constexpr Setting Key(const char* key, int code) { return {key, code, 0, 0, {}, 1, &KeySlotAllows}; }
constexpr Setting Pad(const char* key, int code) { return {key, code, 0, 0, {}, 1, &PadSlotAllows}; }

// Keys by their eng::InputCode: W 26, Up 82, S 22, Down 81, A 4, Left 80, D 7, Right 79, Left Shift
// 225, Space 44, C 6, Left Ctrl 224, Z 29, Y 28, R 21, Q 20, E 8, G 10, X 27, Escape 41; mouse left
// 1001, right 1003; pad A 2000, B 2001, X 2002, Y 2003, Start 2006, left stick 2007, bumpers 2009 and
// 2010, triggers 2020 and 2021.
inline constexpr ControlAction kActions[] = {
    {"Forward", {Key("ForwardKey", 26), Key("ForwardKey2", 82), Pad("ForwardPad", 0)}},
    {"Back", {Key("BackKey", 22), Key("BackKey2", 81), Pad("BackPad", 0)}},
    {"Left", {Key("LeftKey", 4), Key("LeftKey2", 80), Pad("LeftPad", 0)}},
    {"Right", {Key("RightKey", 7), Key("RightKey2", 79), Pad("RightPad", 0)}},
    {"Run", {Key("RunKey", 225), Key("RunKey2", 0), Pad("RunPad", 2007)}},
    {"Jump", {Key("JumpKey", 44), Key("JumpKey2", 0), Pad("JumpPad", 2000)}},
    {"Crouch", {Key("CrouchKey", 6), Key("CrouchKey2", 224), Pad("CrouchPad", 2001)}},
    {"Fire", {Key("FireKey", 1001), Key("FireKey2", 0), Pad("FirePad", 2021)}},
    {"Aim", {Key("AimKey", 1003), Key("AimKey2", 29), Pad("AimPad", 2020)}},
    {"Scope", {Key("ScopeKey", 28), Key("ScopeKey2", 0), Pad("ScopePad", 0)}},
    {"Reload", {Key("ReloadKey", 21), Key("ReloadKey2", 0), Pad("ReloadPad", 2002)}},
    {"Previous weapon", {Key("PreviousWeaponKey", 20), Key("PreviousWeaponKey2", 0), Pad("PreviousWeaponPad", 2009)}},
    {"Next weapon", {Key("NextWeaponKey", 8), Key("NextWeaponKey2", 0), Pad("NextWeaponPad", 2010)}},
    {"Throw grenade", {Key("ThrowGrenadeKey", 10), Key("ThrowGrenadeKey2", 0), Pad("ThrowGrenadePad", 2003)}},
    {"Next grenade", {Key("NextGrenadeKey", 27), Key("NextGrenadeKey2", 0), Pad("NextGrenadePad", 0)}},
    {"Pause", {Key("PauseKey", 41), Key("PauseKey2", 0), Pad("PausePad", 2006)}},
};

}  // namespace bindings

/// The action of that name, or null.
const ControlAction* FindAction(std::string_view name);

/// Where an input is bound: the action and its slot.
struct BoundSlot {
  const ControlAction* action = nullptr;
  int slot = 0;
};
/// The action slot that holds `code` now (the first in the actions' order), if any.
std::optional<BoundSlot> FindBinding(int code);

/// Inputs that keep their fixed meaning and cannot be bound: Return (OK), Escape and the pad's Back
/// (back, and cancel while binding), Tab, F3, F9 and F11 (the desktop's own keys) and the number keys
/// (weapons by number).
bool IsReservedInput(int code);

}  // namespace state
