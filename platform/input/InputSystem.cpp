/*
 * Gathers what backends and on-screen controls feed between frames and turns it into one steady
 * state per frame. Feeding an engine button, axis, touch or press only stores it; OnFrameStart
 * then moves it to the side the readers see. Virtual axes skip that step and change at once.
 * Engine names are fixed once the constructor has read them, so an unknown one is reported, while
 * virtual names come into being when first fed.
 */
#include "platform/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ContentName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/input/BackendInput.h"

namespace eng {

REGISTER_SYSTEM(InputSystem, 10);

InputSystem::InputSystem(Engine& engine) : namesFile_(engine.Config().contentDir + "/input.json") {
  LoadNames(namesFile_);
  BackendInput::DropPosted();  // a replay's events belong to the engine they were queued for
}

InputSystem* InputSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

// A content folder without input.json (unit tests of other kits) simply has no engine names; a broken
// file keeps every entry that could be read and reports the rest.
void InputSystem::LoadNames(const std::string& file) {
  const std::optional<nlohmann::json> read = JsonFile::ReadOrReport(file);
  if (!read) return;
  const nlohmann::json& doc = *read;
  if (!doc.is_object()) {
    Log::Error(file + ": not a JSON object; expected {\"buttons\": [\"Fire1\", ...], \"axes\": [\"Horizontal\", ...]}");
    return;
  }
  for (const auto& [key, list] : doc.items()) {
    if (key != "buttons" && key != "axes") {
      Log::Error(file + ": unknown key " + ContentName::Quoted(key) + " (expected \"buttons\" and \"axes\")");
      continue;
    }
    if (!list.is_array()) {
      Log::Error(file + ": \"" + key + "\" must be a list of names");
      continue;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = file + ": \"" + key + "\" entry " + std::to_string(i);
      // The type is tested first because get<std::string>() throws on an entry that is not a
      // string.
      if (!list[i].is_string() || list[i].get<std::string>().empty()) {
        Log::Error(where + " must be a name in quotes");
        continue;
      }
      const std::string name = list[i].get<std::string>();
      // try_emplace leaves an existing entry alone and returns false, so a second "Fire1" under
      // "buttons" is reported and the first stays. Buttons and axes are separate maps, so one name
      // may stand in both lists.
      const bool added = key == "buttons" ? buttons_.try_emplace(name).second : axes_.try_emplace(name).second;
      if (!added) Log::Error(where + ": " + ContentName::Quoted(name) + " is listed twice");
    }
  }
}

void InputSystem::OnFrameStart() {
  // A replay's events come in here, where the desktop backend's come in just before (its system runs
  // first): both are sampled in this frame.
  BackendInput::DeliverPosted();
  touches_.Sample();
  for (auto& [name, button] : buttons_) button.Sample();
  // `fed` is not cleared: 0.5 fed once reads 0.5 in each later frame until another value comes. Of
  // several values fed between two samplings the last one counts.
  for (auto& [name, axis] : axes_) axis.value = axis.fed;
  for (auto& [name, button] : virtualButtons_) button.Sample();
  // Clearing comes before the swap so that the queue is handed an empty list; otherwise last
  // frame's presses would be queued again and come back a frame later.
  presses_.clear();
  presses_.swap(fedPresses_);
}

void InputSystem::ReportUndefined(const char* kind, std::string_view name) {
  // The kind is part of the key, so "button:Jump" and "axis:Jump" each get their own error, while
  // a name read every frame is logged once.
  const std::string key = std::string(kind) + ":" + std::string(name);
  if (!reported_.insert(key).second) return;
  Log::Error("Input: the " + std::string(kind) + " \"" + std::string(name) + "\" is not defined in " + namesFile_);
}

const ButtonState& InputSystem::Button(std::string_view name) {
  static const ButtonState released;
  const auto it = buttons_.find(name);
  if (it != buttons_.end()) return it->second;
  ReportUndefined("button", name);
  return released;
}

float InputSystem::Axis(std::string_view name) {
  const auto it = axes_.find(name);
  if (it != axes_.end()) return it->second.value;
  ReportUndefined("axis", name);
  return 0;
}

void InputSystem::FeedButton(std::string_view name, bool held) {
  const auto it = buttons_.find(name);
  if (it != buttons_.end()) it->second.Feed(held);
  else ReportUndefined("button", name);
}

void InputSystem::FeedAxis(std::string_view name, float value) {
  const auto it = axes_.find(name);
  if (it != axes_.end()) it->second.fed = value;
  else ReportUndefined("axis", name);
}

// Unlike Button, an unknown name is no error here and creates no entry: a control that was never
// pressed simply reads released.
const ButtonState& InputSystem::VirtualButton(std::string_view name) const {
  static const ButtonState released;
  const auto it = virtualButtons_.find(name);
  return it != virtualButtons_.end() ? it->second : released;
}

void InputSystem::FeedVirtualButton(std::string_view name, bool held) {
  auto it = virtualButtons_.find(name);
  if (it == virtualButtons_.end()) it = virtualButtons_.emplace(std::string(name), ButtonState{}).first;
  it->second.Feed(held);
}

float InputSystem::VirtualAxis(std::string_view name) const {
  const auto it = virtualAxes_.find(name);
  return it != virtualAxes_.end() ? it->second : 0.f;
}

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
  auto it = virtualAxes_.find(name);
  if (it == virtualAxes_.end()) virtualAxes_.emplace(std::string(name), value);
  else it->second = value;
}

// The revision goes up even when the same keys are set again.
void InputSystem::SetControlHint(std::string_view control, std::string keys) {
  controlHints_.insert_or_assign(std::string(control), std::move(keys));
  ++hintsRevision_;
}

// The view points into the stored string, so it must not be kept across a SetControlHint for the
// same control.
std::string_view InputSystem::ControlHint(std::string_view control) const {
  const auto it = controlHints_.find(control);
  return it == controlHints_.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace eng
