/*
 * Builds the table that leads from an input code to what it does in the game. FromSaved enters the
 * saved slots of the actions first and the fixed inputs after them, and a code already present is
 * skipped, so the first claim on an input wins. ControlHints reads the finished table the other
 * way round, from controls and operations to key names. Keys, mouse buttons and pad buttons share
 * one range of numbers, the latter two as an offset plus SDL's button number.
 */
#include "app/client/KeyBindings.h"

#include <algorithm>
#include <cassert>

#include "state/BindingKeys.h"

namespace client {
namespace {

// Saved key codes are USB HID keyboard usages, which is what SDL's scancodes are.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_R == 21 && SDL_SCANCODE_ESCAPE == 41 && SDL_SCANCODE_LCTRL == 224);
// Button codes are built from SDL's own numbers, so a saved binding keeps its meaning only while
// these hold; other values stop the build.
static_assert(SDL_BUTTON_LEFT == 1 && SDL_BUTTON_RIGHT == 3 && SDL_CONTROLLER_BUTTON_A == 0 &&
              SDL_CONTROLLER_BUTTON_START == 6 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);

Binding Control(std::string name, std::string engine = {}) {
  return {Binding::Kind::Control, std::move(name), std::move(engine), {}};
}
Binding Engine(std::string name) { return {Binding::Kind::EngineButton, std::move(name), {}, {}}; }
Binding Operation(std::vector<std::string> operations, std::string engine = {}) {
  return {Binding::Kind::Operation, {}, std::move(engine), std::move(operations)};
}

// What each action of the settings screen does.
Binding ActionBinding(std::string_view action) {
  // Built once, on first use. The names must match those in state::bindings::kActions, which
  // FromSaved looks up here.
  static const std::map<std::string_view, Binding> actions = {
      {"Forward", Control("Forward")},
      {"Back", Control("Back")},
      {"Left", Control("Left")},
      {"Right", Control("Right")},
      {"Run", Engine("Sprint")},
      {"Jump", Control("Jump", "Jump")},
      {"Crouch", Control("Crouch")},
      {"Fire", Control("Fire", "Fire1")},
      {"Aim", Control("Zoom", "Fire2")},
      {"Scope", Operation({"EnableScope"})},
      {"Reload", Control("Reload")},
      {"Previous weapon", Control("Select Previous Weapon")},
      {"Next weapon", Control("Select Next Weapon")},
      {"Throw grenade", Control("Throw Grenade")},
      {"Next grenade", Control("Select Next Grenade")},
      {"Pause", Operation({"Pause", "Resume", "CloseSettings"}, "Cancel")},
  };
  const auto it = actions.find(action);
  assert(it != actions.end() && "every saved action has its binding here");
  return it == actions.end() ? Binding{} : it->second;
}

// Inputs that are no action of their own: OK, back (which the pause key also is while it is Escape),
// the engine's extra buttons and the weapons by number. An action bound to one of these keys takes it.
std::vector<std::pair<int, Binding>> FixedInputs() {
  // An entry counts only while no action holds its code. Escape shows it: bound to Pause it gets
  // that action's three operations, and once Pause has moved to another key it still resumes and
  // closes the settings but no longer pauses. For the digits added below, SDL numbers the 0 key
  // right after 9, so n = 10 lands on it and 10 % 10 names it "Select Weapon 0".
  std::vector<std::pair<int, Binding>> fixed = {
      {SDL_SCANCODE_RETURN, Operation({"OKPressed"}, "Submit")},
      {SDL_SCANCODE_ESCAPE, Operation({"Resume", "CloseSettings"}, "Cancel")},
      {SDL_SCANCODE_V, Engine("Prone")},
      {SDL_SCANCODE_F, Engine("Use")},
      {SDL_SCANCODE_B, Engine("Fire Mode")},
      {SDL_SCANCODE_T, Engine("Bullet Time")},
      {SDL_SCANCODE_L, Engine("Toggle Flashlight")},
      {SDL_SCANCODE_H, Engine("Holster Weapon")},
      {SDL_SCANCODE_K, Engine("Melee Attack")},
      {SDL_SCANCODE_COMMA, Engine("Lean Left")},
      {SDL_SCANCODE_PERIOD, Engine("Lean Right")},
      {eng::InputCode::kPad + SDL_CONTROLLER_BUTTON_RIGHTSTICK, Engine("Melee Attack")},
      {eng::InputCode::kPad + SDL_CONTROLLER_BUTTON_BACK, Operation({"Resume", "OKPressed"}, "Submit")},
  };
  // 1 .. 9 and 0 pick weapons by number.
  for (int n = 1; n <= 10; ++n)
    fixed.push_back({SDL_SCANCODE_1 + n - 1, Engine("Select Weapon " + std::to_string(n % 10))});
  return fixed;
}

}  // namespace

// If two actions are saved with the same code, the one earlier in kActions keeps it; an unset slot
// (kNone) adds nothing. The table is a snapshot, so it has to be made again after a binding
// changes.
KeyBindings KeyBindings::FromSaved() {
  KeyBindings table;
  for (const state::ControlAction& action : state::bindings::kActions) {
    const Binding binding = ActionBinding(action.name);
    for (const state::Setting& slot : action.slots)
      if (const int code = state::ReadSetting(slot); code != eng::InputCode::kNone && !table.For(code))
        table.entries_.emplace_back(code, binding);
  }
  // Last, so that these fill only the codes left free.
  for (auto& [code, binding] : FixedInputs())
    if (!table.For(code)) table.entries_.emplace_back(code, std::move(binding));
  return table;
}

// The pointer leads into entries_, so it must not outlive the table.
const Binding* KeyBindings::For(int code) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [code](const auto& e) { return e.first == code; });
  return it == entries_.end() ? nullptr : &it->second;
}

std::map<std::string, std::string> KeyBindings::ControlHints() const {
  std::map<std::string, std::string> hints;
  // Names are joined in table order, so an action's keys come before the fixed ones.
  const auto add = [&hints](const std::string& control, std::string_view name) {
    std::string& text = hints[control];
    text += (text.empty() ? "" : " / ") + std::string(name);
  };
  for (const auto& [code, binding] : entries_) {
    if (code >= eng::InputCode::kPad) continue;  // the tutorial names keys and mouse buttons
    const std::string_view name = eng::InputCode::Name(code);
    // Engine buttons get no hint. An operation's key is listed under each operation it taps, so
    // the Pause key appears under Pause, Resume and CloseSettings alike.
    if (binding.kind == Binding::Kind::Control) add(binding.name, name);
    if (binding.kind == Binding::Kind::Operation)
      for (const std::string& operation : binding.operations) add(operation, name);
  }
  return hints;
}

}  // namespace client
