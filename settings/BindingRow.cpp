/*
 * Keeps one row of binding buttons in step with the saved bindings and the picked slot. Choose and
 * Step move slot_ and have SetSelected repaint the images from it; Choose then hands the action
 * and slot to the ControlBinder. Refresh turns the saved codes into names for the texts.
 */
#include "settings/BindingRow.h"

#include <algorithm>

#include "frontend/SoundManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/input/InputCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "settings/ControlBinder.h"
#include "state/BindingKeys.h"

// Rows below the section's window are created only when first scrolled in, so the action is looked up
// when first needed rather than at creation.
const state::ControlAction* BindingRow::Action() {
  // A found action is kept for good, while a failed lookup is repeated on the next call; reported_
  // limits the error to one log line.
  if (!action_) action_ = state::FindAction(action);
  if (!action_ && !reported_) {
    reported_ = true;
    eng::Log::Error("BindingRow on \"" + Object().Path() + "\": there is no action \"" + action + "\"");
  }
  return action_;
}

void BindingRow::Choose(int slot) {
  if (slot < 0 || slot >= state::ControlAction::kSlots) return;
  slot_ = slot;
  // The selection itself stays as it was; the call repaints the highlight for the new slot.
  SetSelected(selected_);
  ControlBinder* bind = binder.Get();
  if (const state::ControlAction* a = Action(); a && bind) bind->Begin(*a, slot);
}

void BindingRow::Step(int direction) {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ClickSound();
  // A direction of 0 counts as right. At either end the slot stays put, though the click has
  // already sounded.
  slot_ = std::clamp(slot_ + (direction < 0 ? -1 : 1), 0, state::ControlAction::kSlots - 1);
  SetSelected(selected_);
}

void BindingRow::Refresh() {
  const state::ControlAction* a = Action();
  if (!a) return;
  // Bounded by both counts, since the scene file may list fewer or more texts than there are
  // slots.
  for (size_t i = 0; i < slotTexts.size() && i < static_cast<size_t>(state::ControlAction::kSlots); ++i)
    if (eng::Text* text = slotTexts[i].Get()) {
      const std::string_view name = eng::InputCode::Name(state::ReadSetting(a->slots[i]));
      // A code without a name shows as an empty slot.
      text->text = name.empty() ? noneText : std::string(name);
    }
}

void BindingRow::SetSelected(bool selected) {
  selected_ = selected;
  for (size_t i = 0; i < slotImages.size(); ++i)
    if (eng::Image* image = slotImages[i].Get())
      image->color = selected && static_cast<int>(i) == slot_ ? selectedSlotColour : slotColour;
}

REGISTER_COMPONENT(BindingRow, 0) {
  t.Field("action", &BindingRow::action);
  t.Field("binder", &BindingRow::binder);
  t.Field("slotImages", &BindingRow::slotImages);
  t.Field("slotTexts", &BindingRow::slotTexts);
  t.Field("noneText", &BindingRow::noneText);
  t.Field("slotColour", &BindingRow::slotColour);
  t.Field("selectedSlotColour", &BindingRow::selectedSlotColour);
  t.Property("selectedSlot", [](const BindingRow& r) { return r.SelectedSlot(); });
  t.Op("Choose", &BindingRow::Choose);
  t.Op("Refresh", &BindingRow::Refresh);
}
