/*
 * Answers questions about input codes: which kind a slot may hold, which action holds a code now,
 * and which codes are kept back from binding. The two slot checks are handed to the settings by
 * Key and Pad in the header.
 */
#include "state/BindingKeys.h"

#include "platform/input/InputCode.h"

namespace state {

bool KeySlotAllows(int code) { return code == eng::InputCode::kNone || eng::InputCode::IsKeyOrMouse(code); }

bool PadSlotAllows(int code) { return code == eng::InputCode::kNone || eng::InputCode::IsPad(code); }

const ControlAction* FindAction(std::string_view name) {
  for (const ControlAction& action : bindings::kActions)
    if (name == action.name) return &action;
  return nullptr;
}

std::optional<BoundSlot> FindBinding(int code) {
  // Unbound slots hold 0 too, so without this a search for no input would find Forward's empty pad
  // slot.
  if (code == eng::InputCode::kNone) return std::nullopt;
  for (const ControlAction& action : bindings::kActions)
    for (int slot = 0; slot < ControlAction::kSlots; ++slot)
      if (ReadSetting(action.slots[slot]) == code) return BoundSlot{&action, slot};
  return std::nullopt;
}

bool IsReservedInput(int code) {
  constexpr int kReturn = 40, kEscape = 41, kTab = 43, kF3 = 60, kF9 = 66, kF11 = 68, kFirstDigit = 30, kLastDigit = 39;
  constexpr int kPadBack = eng::InputCode::kPad + 4;
  return code == kReturn || code == kEscape || code == kTab || code == kF3 || code == kF9 || code == kF11 ||
         (code >= kFirstDigit && code <= kLastDigit) || code == kPadBack;
}

}  // namespace state
