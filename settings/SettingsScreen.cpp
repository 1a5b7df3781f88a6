/*
 * Runs the settings panel as a list with one selected row and a window of visible rows. OnUpdate
 * turns keys, pad and wheel into calls to ShowSection, Select, Layout, Step and Choose, while
 * Open, CloseSettings and Scroll are registered as operations. Section, selection and first
 * visible row are kept as indices into what Rows returns at that moment. Select moves the window
 * to the selection, Layout moves the selection into the window, and both end with the rows placed.
 */
#include "settings/SettingsScreen.h"

#include <algorithm>

#include "frontend/SoundManager.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "settings/BindingRow.h"
#include "settings/ControlBinder.h"
#include "settings/SettingRow.h"

// Going through ShowSection rereads the values of the section's rows and puts the selection back
// on the top one; only the section itself is remembered.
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
  // An index out of range changes nothing, which lets OnUpdate ask for the section after the last
  // one without a check of its own.
  if (index < 0 || index >= static_cast<int>(sections.size())) return;
  section_ = index;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (eng::SceneObject* s = sections[i].Get()) s->SetActive(static_cast<int>(i) == index);
    if (i < tabs.size())
      if (eng::Image* tab = tabs[i].Get()) tab->color = static_cast<int>(i) == index ? currentTabColour : tabColour;
  }
  // section_ is already the new one here, so Rows returns the new section's rows. The window goes
  // back to the top before Select places them.
  first_ = 0;
  for (eng::SceneObject* row : Rows()) {
    if (SettingRow* setting = row->GetComponent<SettingRow>()) setting->Refresh();
    if (BindingRow* binding = row->GetComponent<BindingRow>()) binding->Refresh();
  }
  Select(0);
}

// Collects the section's direct children in their order on every call. Nothing filters by active
// state, so rows that Layout has hidden keep their index. An empty list means there is no such
// section or its object is gone.
std::vector<eng::SceneObject*> SettingsScreen::Rows() const {
  std::vector<eng::SceneObject*> rows;
  if (section_ < static_cast<int>(sections.size()))
    if (const eng::SceneObject* s = sections[static_cast<size_t>(section_)].Get())
      for (const eng::Transform* child : s->transform().Children()) rows.push_back(&child->Object());
  return rows;
}

void SettingsScreen::Select(int row) {
  const std::vector<eng::SceneObject*> rows = Rows();
  // An empty section still needs Layout, which hides the scroll buttons.
  if (rows.empty()) return Layout();
  // The ends hold and do not wrap: moving up from row 0 stays on row 0.
  selected_ = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
  // Moves the window only as far as needed. With 5 visible rows, first_ at 0 and row 5 selected,
  // the range is 1 to 5 and first_ becomes 1; with row 2 selected it is -2 to 2 and first_ stays
  // 0.
  if (visibleRows > 0) first_ = std::clamp(first_, selected_ - visibleRows + 1, selected_);
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool selected = static_cast<int>(i) == selected_;
    if (eng::Image* back = rows[i]->GetComponent<eng::Image>()) back->color = selected ? selectedRowColour : rowColour;
    if (BindingRow* binding = rows[i]->GetComponent<BindingRow>()) binding->SetSelected(selected);
  }
  Layout();
}

// May push first_ past either end; Layout brings it back into range.
void SettingsScreen::Scroll(int rows) {
  Click();
  first_ += rows;
  Layout();
}

// The window shows the rows from the first one on, each a row's spacing below the last; the selection
// stays inside it.
void SettingsScreen::Layout() {
  const std::vector<eng::SceneObject*> rows = Rows();
  const int count = static_cast<int>(rows.size());
  const int shown = visibleRows > 0 ? std::min(visibleRows, count) : count;
  // With 12 rows and a window of 5, first_ stays within 0 to 7, so the last page is always full.
  first_ = std::clamp(first_, 0, count - shown);
  if (!rows.empty()) {
    const int previous = selected_;
    selected_ = std::clamp(selected_, first_, first_ + shown - 1);
    // The selection was scrolled out of the window, so Select recolours the rows and calls Layout
    // again. That second pass finds the selection inside the window and goes on to place the rows,
    // so the two do not call each other endlessly.
    if (selected_ != previous) return Select(selected_);
  }
  for (int i = 0; i < count; ++i) {
    eng::SceneObject& row = *rows[static_cast<size_t>(i)];
    row.SetActive(i >= first_ && i < first_ + shown);
    // With a spacing of 58, the third visible row sits at -116.
    if (auto* rect = row.GetComponent<eng::RectTransform>()) rect->anchoredPosition.y = -rowSpacing * static_cast<float>(i - first_);
  }
  const bool scrolls = shown < count;
  if (eng::SceneObject* up = scrollUp.Get()) up->SetActive(scrolls);
  if (eng::SceneObject* down = scrollDown.Get()) down->SetActive(scrolls);
}

void SettingsScreen::Step(eng::SceneObject& row, int direction) const {
  if (SettingRow* setting = row.GetComponent<SettingRow>()) setting->Step(direction);
  if (BindingRow* binding = row.GetComponent<BindingRow>()) binding->Step(direction);
}

// For a row without bindings, only direct children are searched and the first button found is
// clicked, so the order of the children matters.
void SettingsScreen::Choose(eng::SceneObject& row) const {
  if (BindingRow* binding = row.GetComponent<BindingRow>()) return binding->ChooseSelected();
  // A row of its own kind (RESET CONTROLS) is a button on the row.
  for (const eng::Transform* child : row.transform().Children())
    if (eng::Button* button = child->Object().GetComponent<eng::Button>()) return button->Click();
}

void SettingsScreen::Click() const {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ClickSound();
}

// The arrows and the pad's stick hold "Forward", "Back", "Left" and "Right" where no control of that
// name is shown; the pad's direction pad moves the engine axes. While a binding waits for its input,
// that input is the binder's alone.
void SettingsScreen::OnUpdate() {
  const eng::SceneObject* shown = panel.Get();
  if (!shown || !shown->ActiveInHierarchy()) return;
  const float dpadX = eng::Input::GetAxis("Xbox Dpad X");
  const float dpadY = eng::Input::GetAxis("Xbox Dpad Y");
  // The direction pad counts only when it leaves zero or the opposite side: readings of 0, 1, 1
  // move the selection once, however long it is held.
  const bool up = eng::VirtualInput::WentDown("Forward") || (dpadY > 0 && lastDpadY_ <= 0);
  const bool down = eng::VirtualInput::WentDown("Back") || (dpadY < 0 && lastDpadY_ >= 0);
  const bool left = eng::VirtualInput::WentDown("Left") || (dpadX < 0 && lastDpadX_ >= 0);
  const bool right = eng::VirtualInput::WentDown("Right") || (dpadX > 0 && lastDpadX_ <= 0);
  // Stored before the binder check, so a direction already held while a binding waits is not taken
  // for a new press once it ends.
  lastDpadX_ = dpadX;
  lastDpadY_ = dpadY;
  if (const ControlBinder* binder = Object().GetComponent<ControlBinder>(); binder && binder->Busy()) return;
  if (eng::VirtualInput::WentDown("Select Previous Weapon") && section_ > 0) ShowSection(section_ - 1);
  if (eng::VirtualInput::WentDown("Select Next Weapon")) ShowSection(section_ + 1);
  if (up) Select(selected_ - 1);
  if (down) Select(selected_ + 1);
  // One row per frame whatever the size of the wheel's movement, and without the click that Scroll
  // makes.
  if (const float wheel = eng::Input::GetAxis("Mouse Scroll Wheel"); wheel != 0) {
    first_ += wheel > 0 ? -1 : 1;
    Layout();
  }
  // Fetched after the moves above, so stepping and choosing act on the row selected now, in the
  // section shown now. The check below covers an empty section, where selected_ keeps its old
  // value.
  const std::vector<eng::SceneObject*> rows = Rows();
  if (selected_ >= static_cast<int>(rows.size())) return;
  eng::SceneObject& row = *rows[static_cast<size_t>(selected_)];
  // If both directions arrive in one frame, right wins.
  if (left || right) Step(row, right ? 1 : -1);
  if (eng::Input::GetButtonDown("Submit")) Choose(row);
}

REGISTER_COMPONENT(SettingsScreen, 0) {
  t.Field("panel", &SettingsScreen::panel);
  t.Field("sections", &SettingsScreen::sections);
  t.Field("tabs", &SettingsScreen::tabs);
  t.Field("tabColour", &SettingsScreen::tabColour);
  t.Field("currentTabColour", &SettingsScreen::currentTabColour);
  t.Field("rowColour", &SettingsScreen::rowColour);
  t.Field("selectedRowColour", &SettingsScreen::selectedRowColour);
  t.Field("visibleRows", &SettingsScreen::visibleRows);
  t.Field("rowSpacing", &SettingsScreen::rowSpacing);
  t.Field("scrollUp", &SettingsScreen::scrollUp);
  t.Field("scrollDown", &SettingsScreen::scrollDown);
  t.Property("section", [](const SettingsScreen& s) { return s.Section(); });
  t.Property("selectedRow", [](const SettingsScreen& s) { return s.SelectedRow(); });
  t.Property("firstRow", [](const SettingsScreen& s) { return s.FirstRow(); });
  t.Op("Open", &SettingsScreen::Open);
  t.Op("CloseSettings", &SettingsScreen::CloseSettings);
  t.Op("ShowSection", &SettingsScreen::ShowSection);
  t.Op("Scroll", &SettingsScreen::Scroll);
}
