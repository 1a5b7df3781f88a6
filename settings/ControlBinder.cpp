/*
 * Carries one binding slot from being chosen to having its new input saved. Begin puts up the
 * prompt, OnUpdate filters the input system's presses until one fits the slot, and Take either
 * saves it or puts up the conflict message, which ends in Swap or Cancel. At most one of waiting_
 * and conflicting_ is set; Show and Finish keep the two screen objects and the kind of presses
 * asked of the input system in step with them. After a save, Changed has the rows and the input
 * system take up the new codes.
 */
#include "settings/ControlBinder.h"

#include "frontend/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/InputCode.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "settings/BindingRow.h"

namespace {

// Values on the eng::InputCode scale. Return, Escape and the pad's Back are also spelled out in
// state::IsReservedInput, so a change to one belongs in both places.
constexpr int kReturn = 40, kEscape = 41, kKeypadEnter = 88;
constexpr int kPadA = eng::InputCode::kPad + 0, kPadB = eng::InputCode::kPad + 1, kPadBack = eng::InputCode::kPad + 4;

// Replaces the first occurrence only; a text without the placeholder stays as it is.
void Replace(std::string& text, const std::string& what, std::string_view with) {
  if (const size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

void Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ClickSound();
}

}  // namespace

// Keeps the address of `action`, not a copy, so the action must outlive the binding, as the
// entries of kActions do. A slot outside 0 to 2 gives the click and nothing else.
void ControlBinder::Begin(const state::ControlAction& action, int slot) {
  Click();
  if (slot < 0 || slot >= state::ControlAction::kSlots) return;
  action_ = &action;
  slot_ = slot;
  conflicting_ = false;
  waiting_ = true;
  Show(Message(slot == state::ControlAction::kPadSlot ? padPrompt : keyPrompt, 0, action.name), false);
}

void ControlBinder::OnUpdate() {
  // The Enter or click that chose the slot may still be among this frame's presses. Waiting for a
  // later frame number keeps it from being bound at once.
  if (!Busy() || eng::Time::FrameCount() <= shownAt_) return;
  eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>();
  if (!input) return;
  if (waiting_) {
    // A finger means a touch screen, which has no keys to bind.
    for (int i = 0; i < eng::Input::TouchCount(); ++i)
      if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Began) return Cancel();
    for (const int code : input->Presses()) {
      // Tested before the kind of input, so the pad's Back also leaves a key prompt and Escape a
      // pad prompt.
      if (code == kEscape || code == kPadBack) return Cancel();
      const bool pad = slot_ == state::ControlAction::kPadSlot;
      // An input of the wrong kind is passed over without a message and the prompt stays up.
      if (pad ? !eng::InputCode::IsPad(code) : !eng::InputCode::IsKeyOrMouse(code)) continue;
      if (state::IsReservedInput(code)) {
        Show(Message(reservedPrompt, code, action_->name), false);
        continue;
      }
      return Take(code);
    }
    // The keys below answer the conflict message only. Without this return, pad B pressed while a
    // key slot waits would go on to the next loop and cancel the prompt.
    return;
  }
  for (const int code : input->Presses()) {
    if (code == kReturn || code == kKeypadEnter || code == kPadA) return Swap();
    if (code == kEscape || code == kPadBack || code == kPadB) return Cancel();
  }
}

void ControlBinder::Take(int code) {
  const std::optional<state::BoundSlot> other = state::FindBinding(code);
  // Actions are compared by address, which works because FindBinding returns pointers into
  // kActions; a copied action would look like another one.
  if (!other || other->action == action_) {
    // Free, or already this action's: a second slot of the same action simply trades places.
    if (other) Store(*other->action, other->slot, state::ReadSetting(action_->slots[slot_]));
    Store(*action_, slot_, code);
    Finish();
    Changed();
    return;
  }
  // Nothing is saved yet: the new code and its present holder are only remembered for Swap, so
  // Cancel leaves both actions as they were.
  pending_ = code;
  other_ = *other;
  Show(Message(conflictMessage, code, other->action->name), true);
}

void ControlBinder::Swap() {
  Click();
  if (!conflicting_ || !action_ || !other_.action) return;
  // This slot's old input has to be read before the next line overwrites it. Binding Jump (Space,
  // 44) to R (21), which Reload holds, first gives Reload 44 and then Jump 21. If this slot was
  // empty, the other action's slot becomes 0, no input.
  Store(*other_.action, other_.slot, state::ReadSetting(action_->slots[slot_]));
  Store(*action_, slot_, pending_);
  Finish();
  Changed();
}

void ControlBinder::Cancel() {
  if (!Busy()) return;
  Click();
  Finish();
}

void ControlBinder::ResetControls() {
  Click();
  for (const state::ControlAction& action : state::bindings::kActions)
    for (const state::Setting& slot : action.slots) state::WriteSetting(slot, slot.def);
  Changed();
}

void ControlBinder::Store(const state::ControlAction& action, int slot, int code) const {
  state::WriteSetting(action.slots[slot], code);
}

void ControlBinder::Finish() {
  // The flags drop before the objects are hidden, so an OnDisable that follows from the hiding
  // finds Busy false and does not finish a second time.
  waiting_ = conflicting_ = false;
  if (eng::SceneObject* shown = prompt.Get()) shown->SetActive(false);
  if (eng::SceneObject* shown = conflict.Get()) shown->SetActive(false);
  if (eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>())
    input->WantPresses(eng::InputSystem::PressWanted::None);
}

void ControlBinder::Changed() const {
  for (BindingRow* row : GetEngine().FindComponents<BindingRow>(true)) row->Refresh();
  if (eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>()) input->BindingsChanged();
}

// The prompt takes every device's presses, the mouse's too; the conflict message leaves the mouse and
// fingers to its buttons.
void ControlBinder::Show(const std::string& message, bool asConflict) {
  waiting_ = !asConflict;
  conflicting_ = asConflict;
  shownAt_ = eng::Time::FrameCount();
  if (eng::SceneObject* shown = prompt.Get()) shown->SetActive(!asConflict);
  if (eng::SceneObject* shown = conflict.Get()) shown->SetActive(asConflict);
  if (eng::Text* text = (asConflict ? conflictText : promptText).Get()) text->text = message;
  if (eng::InputSystem* input = GetEngine().GetSystem<eng::InputSystem>())
    input->WantPresses(asConflict ? eng::InputSystem::PressWanted::KeysAndPads : eng::InputSystem::PressWanted::All);
}

std::string ControlBinder::Message(const std::string& format, int code, const char* action) const {
  std::string text = format;
  Replace(text, "{action}", action);
  Replace(text, "{input}", eng::InputCode::Name(code));
  return text;
}

// The screen closing (its panel hidden, or the scene gone) leaves nothing waiting.
void ControlBinder::OnDisable() {
  if (Busy()) Finish();
}

REGISTER_COMPONENT(ControlBinder, 0) {
  t.Field("prompt", &ControlBinder::prompt);
  t.Field("promptText", &ControlBinder::promptText);
  t.Field("conflict", &ControlBinder::conflict);
  t.Field("conflictText", &ControlBinder::conflictText);
  t.Field("keyPrompt", &ControlBinder::keyPrompt);
  t.Field("padPrompt", &ControlBinder::padPrompt);
  t.Field("reservedPrompt", &ControlBinder::reservedPrompt);
  t.Field("conflictMessage", &ControlBinder::conflictMessage);
  t.Property("waiting", [](const ControlBinder& b) { return b.Waiting(); });
  t.Property("conflicting", [](const ControlBinder& b) { return b.Conflicting(); });
  t.Op("Swap", &ControlBinder::Swap);
  t.Op("Cancel", &ControlBinder::Cancel);
  t.Op("ResetControls", &ControlBinder::ResetControls);
}
