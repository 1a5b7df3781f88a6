#include "settings/SettingsScreen.h"

#include <algorithm>

#include "frontend/SoundManager.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "settings/SettingRow.h"

void SettingsScreen::Open() {
  Click();
  if (eng::SceneObject* shown = panel.Get()) shown->SetActive(true);
  ShowSection(section_);
}

void SettingsScreen::CloseSettings() {
  Click();
  if (eng::SceneObject* shown = panel.Get()) shown->SetActive(false);
}

void SettingsScreen::ShowSection(int index) {
  if (index < 0 || index >= static_cast<int>(sections.size())) return;
  section_ = index;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (eng::SceneObject* s = sections[i].Get()) s->SetActive(static_cast<int>(i) == index);
    if (i < tabs.size())
      if (eng::Image* tab = tabs[i].Get()) tab->color = static_cast<int>(i) == index ? currentTabColour : tabColour;
  }
  for (SettingRow* row : Rows()) row->Refresh();
  Select(0);
}

std::vector<SettingRow*> SettingsScreen::Rows() const {
  std::vector<SettingRow*> rows;
  if (section_ < static_cast<int>(sections.size()))
    if (const eng::SceneObject* s = sections[static_cast<size_t>(section_)].Get())
      for (const eng::Transform* child : s->transform().Children())
        if (SettingRow* row = child->Object().GetComponent<SettingRow>()) rows.push_back(row);
  return rows;
}

void SettingsScreen::Select(int row) {
  const std::vector<SettingRow*> rows = Rows();
  if (rows.empty()) return;
  selected_ = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
  for (size_t i = 0; i < rows.size(); ++i)
    if (eng::Image* back = rows[i]->Object().GetComponent<eng::Image>())
      back->color = static_cast<int>(i) == selected_ ? selectedRowColour : rowColour;
}

void SettingsScreen::Click() const {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ClickSound();
}

// The arrows and the pad's stick hold "Forward", "Back", "Left" and "Right" where no control of that
// name is shown; the pad's direction pad moves the engine axes.
void SettingsScreen::OnUpdate() {
  const eng::SceneObject* shown = panel.Get();
  if (!shown || !shown->ActiveInHierarchy()) return;
  const float dpadX = eng::Input::GetAxis("Xbox Dpad X");
  const float dpadY = eng::Input::GetAxis("Xbox Dpad Y");
  const bool up = eng::VirtualInput::WentDown("Forward") || (dpadY > 0 && lastDpadY_ <= 0);
  const bool down = eng::VirtualInput::WentDown("Back") || (dpadY < 0 && lastDpadY_ >= 0);
  const bool left = eng::VirtualInput::WentDown("Left") || (dpadX < 0 && lastDpadX_ >= 0);
  const bool right = eng::VirtualInput::WentDown("Right") || (dpadX > 0 && lastDpadX_ <= 0);
  lastDpadX_ = dpadX;
  lastDpadY_ = dpadY;
  if (eng::VirtualInput::WentDown("Select Previous Weapon") && section_ > 0) ShowSection(section_ - 1);
  if (eng::VirtualInput::WentDown("Select Next Weapon")) ShowSection(section_ + 1);
  if (up) Select(selected_ - 1);
  if (down) Select(selected_ + 1);
  if (left || right) {
    const std::vector<SettingRow*> rows = Rows();
    if (selected_ < static_cast<int>(rows.size())) rows[static_cast<size_t>(selected_)]->Step(right ? 1 : -1);
  }
}

REGISTER_COMPONENT(SettingsScreen, 0) {
  t.Field("panel", &SettingsScreen::panel);
  t.Field("sections", &SettingsScreen::sections);
  t.Field("tabs", &SettingsScreen::tabs);
  t.Field("tabColour", &SettingsScreen::tabColour);
  t.Field("currentTabColour", &SettingsScreen::currentTabColour);
  t.Field("rowColour", &SettingsScreen::rowColour);
  t.Field("selectedRowColour", &SettingsScreen::selectedRowColour);
  t.Property("section", [](const SettingsScreen& s) { return s.Section(); });
  t.Property("selectedRow", [](const SettingsScreen& s) { return s.SelectedRow(); });
  t.Op("Open", &SettingsScreen::Open);
  t.Op("CloseSettings", &SettingsScreen::CloseSettings);
  t.Op("ShowSection", &SettingsScreen::ShowSection);
}
