#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
namespace state {
struct ControlAction;
}
class ControlBinder;

// One action's line in the settings screen's Controls section: its two keys (or mouse buttons) and its
// pad button, each on a button of its own that starts binding that slot (press-to-bind, through the
// screen's ControlBinder). While the keyboard or pad has the row selected, left and right pick the slot
// that Enter or pad A binds.
class BindingRow : public eng::Component {
 public:
  /// The action, by its name among the saved bindings ("Reload").
  std::string action;
  eng::Ref<ControlBinder> binder;
  /// The slots' buttons and the texts naming what they hold: key, second key, pad button.
  std::vector<eng::Ref<eng::Image>> slotImages;
  std::vector<eng::Ref<eng::Text>> slotTexts;
  /// What an empty slot shows.
  std::string noneText = "-";
  eng::Color slotColour{0.25f, 0.37f, 0.18f, 1};
  eng::Color selectedSlotColour{0.55f, 0.45f, 0.1f, 1};

  /// Starts binding `slot` (0 and 1 the keys, 2 the pad button).
  void Choose(int slot);
  /// Starts binding the slot the keyboard or pad picked.
  void ChooseSelected() { Choose(slot_); }
  /// Picks the slot to the left (-1) or right (1), held at the ends.
  void Step(int direction);
  /// Shows what each slot holds now.
  void Refresh();
  /// Whether the keyboard or pad has the row selected (its picked slot then stands out).
  void SetSelected(bool selected);
  int SelectedSlot() const { return slot_; }

 private:
  const state::ControlAction* Action();

  const state::ControlAction* action_ = nullptr;
  bool reported_ = false;
  int slot_ = 0;
  bool selected_ = false;
};
