#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "state/BindingKeys.h"

namespace eng {
class Text;
}

// Press-to-bind on the settings screen: once a binding row's slot is chosen it asks the input system
// for the device's next key, mouse button or pad button (the prompt shows meanwhile; Escape, the pad's
// Back or a finger on the screen cancels) and saves it for that slot. An input another action holds
// brings up a message naming that action, with SWAP (the other action takes this slot's old input)
// and CANCEL; Return or pad A swaps, Escape, Back or pad B cancels there. Inputs with a fixed meaning
// cannot be bound. RESET CONTROLS puts every action back to its default inputs.
class ControlBinder : public eng::Component {
 public:
  eng::ObjectRef prompt;
  eng::Ref<eng::Text> promptText;
  eng::ObjectRef conflict;
  eng::Ref<eng::Text> conflictText;
  /// The messages; {action} and {input} stand for the action's and the input's names.
  std::string keyPrompt = "Press a key for {action} — Esc to cancel";
  std::string padPrompt = "Press a pad button for {action} — Esc or Back to cancel";
  std::string reservedPrompt = "{input} cannot be bound — press another, Esc to cancel";
  std::string conflictMessage = "{input} is bound to {action}";

  void OnUpdate() override;
  void OnDisable() override;

  /// Waits for the input to bind to `slot` of `action`.
  void Begin(const state::ControlAction& action, int slot);
  /// On the conflict message: gives the other action this slot's old input and binds the new one here.
  void Swap();
  /// Leaves the prompt or the conflict message, binding nothing.
  void Cancel();
  /// Every action back to its default inputs.
  void ResetControls();
  /// Whether the prompt or the conflict message is up (the screen's own keys then wait).
  bool Busy() const { return waiting_ || conflicting_; }
  bool Waiting() const { return waiting_; }
  bool Conflicting() const { return conflicting_; }

 private:
  void Take(int code);
  void Store(const state::ControlAction& action, int slot, int code) const;
  void Finish();
  void Changed() const;
  void Show(const std::string& message, bool asConflict);
  std::string Message(const std::string& format, int code, const char* action) const;

  const state::ControlAction* action_ = nullptr;
  int slot_ = 0;
  int pending_ = 0;
  state::BoundSlot other_;
  bool waiting_ = false;
  bool conflicting_ = false;
  long shownAt_ = -1;  // the frame the prompt or message came up: presses sampled before it are not for it
};
