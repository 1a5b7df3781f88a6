#include "app/client/KeyBindings.h"

#include <algorithm>

namespace client {
namespace {

Binding Control(std::string name, std::string engine = {}) {
  return {Binding::Kind::Control, std::move(name), std::move(engine), {}};
}
Binding Engine(std::string name) { return {Binding::Kind::EngineButton, std::move(name), {}, {}}; }
Binding Operation(std::vector<std::string> operations, std::string engine = {}) {
  return {Binding::Kind::Operation, {}, std::move(engine), std::move(operations)};
}

}  // namespace

const std::vector<std::pair<SDL_Scancode, Binding>>& KeyBindings::Keys() {
  static const std::vector<std::pair<SDL_Scancode, Binding>> keys = [] {
    std::vector<std::pair<SDL_Scancode, Binding>> k = {
        {SDL_SCANCODE_W, Control("Forward")},
        {SDL_SCANCODE_UP, Control("Forward")},
        {SDL_SCANCODE_S, Control("Back")},
        {SDL_SCANCODE_DOWN, Control("Back")},
        {SDL_SCANCODE_A, Control("Left")},
        {SDL_SCANCODE_LEFT, Control("Left")},
        {SDL_SCANCODE_D, Control("Right")},
        {SDL_SCANCODE_RIGHT, Control("Right")},
        {SDL_SCANCODE_SPACE, Control("Jump", "Jump")},
        {SDL_SCANCODE_C, Control("Crouch")},
        {SDL_SCANCODE_LCTRL, Control("Crouch")},
        {SDL_SCANCODE_R, Control("Reload")},
        {SDL_SCANCODE_G, Control("Throw Grenade")},
        {SDL_SCANCODE_Q, Control("Select Previous Weapon")},
        {SDL_SCANCODE_E, Control("Select Next Weapon")},
        {SDL_SCANCODE_X, Control("Select Next Grenade")},
        {SDL_SCANCODE_RETURN, Operation({"OKPressed"}, "Submit")},
        {SDL_SCANCODE_Z, Control("Zoom")},
        {SDL_SCANCODE_Y, Operation({"EnableScope"})},
        {SDL_SCANCODE_LSHIFT, Engine("Sprint")},
        {SDL_SCANCODE_V, Engine("Prone")},
        {SDL_SCANCODE_F, Engine("Use")},
        {SDL_SCANCODE_B, Engine("Fire Mode")},
        {SDL_SCANCODE_T, Engine("Bullet Time")},
        {SDL_SCANCODE_L, Engine("Toggle Flashlight")},
        {SDL_SCANCODE_H, Engine("Holster Weapon")},
        {SDL_SCANCODE_K, Engine("Melee Attack")},
        {SDL_SCANCODE_COMMA, Engine("Lean Left")},
        {SDL_SCANCODE_PERIOD, Engine("Lean Right")},
        {SDL_SCANCODE_ESCAPE, Operation({"Pause", "Resume", "CloseSettings"}, "Cancel")},
    };
    // 1 .. 9 and 0 pick weapons by number.
    for (int n = 1; n <= 10; ++n)
      k.push_back(
          {static_cast<SDL_Scancode>(SDL_SCANCODE_1 + n - 1), Engine("Select Weapon " + std::to_string(n % 10))});
    return k;
  }();
  return keys;
}

std::map<std::string, std::string> KeyBindings::ControlHints() {
  std::map<std::string, std::string> hints;
  const auto add = [&hints](const std::string& control, const std::string& name) {
    std::string& text = hints[control];
    text += (text.empty() ? "" : " / ") + name;
  };
  add(Fire().name, "Left click");
  add(Zoom().name, "Right click");
  for (const auto& [key, binding] : Keys()) {
    const std::string name = SDL_GetScancodeName(key);
    if (binding.kind == Binding::Kind::Control) add(binding.name, name);
    if (binding.kind == Binding::Kind::Operation)
      for (const std::string& operation : binding.operations) add(operation, name);
  }
  return hints;
}

const Binding* KeyBindings::ForKey(SDL_Scancode key) {
  const auto& keys = Keys();
  const auto it = std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.first == key; });
  return it == keys.end() ? nullptr : &it->second;
}

const Binding* KeyBindings::ForPadButton(SDL_GameControllerButton button) {
  static const std::vector<std::pair<SDL_GameControllerButton, Binding>> pad = {
      {SDL_CONTROLLER_BUTTON_A, Control("Jump", "Jump")},
      {SDL_CONTROLLER_BUTTON_B, Control("Crouch")},
      {SDL_CONTROLLER_BUTTON_X, Control("Reload")},
      {SDL_CONTROLLER_BUTTON_Y, Control("Throw Grenade")},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control("Select Previous Weapon")},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control("Select Next Weapon")},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, Engine("Sprint")},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Engine("Melee Attack")},
      {SDL_CONTROLLER_BUTTON_START, Operation({"Pause", "Resume", "CloseSettings"}, "Cancel")},
      {SDL_CONTROLLER_BUTTON_BACK, Operation({"Resume", "OKPressed"}, "Submit")},
  };
  const auto it = std::find_if(pad.begin(), pad.end(), [button](const auto& p) { return p.first == button; });
  return it == pad.end() ? nullptr : &it->second;
}

const Binding& KeyBindings::Fire() {
  static const Binding fire = Control("Fire", "Fire1");
  return fire;
}

const Binding& KeyBindings::Zoom() {
  static const Binding zoom = Control("Zoom", "Fire2");
  return zoom;
}

}  // namespace client
