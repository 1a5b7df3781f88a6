#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {
class Image;
}
class SettingRow;

// The settings screen of the menu and of the level's settings panel: four sections (Controls, Audio,
// Display, Accessibility) of setting rows, one shown at a time under its tab. Fingers and the mouse
// use its buttons; the keyboard and the pad move a selection over the rows (up and down), step the
// selected row (left and right), switch sections (previous and next weapon) and close it (Esc, Start).
class SettingsScreen : public eng::Component {
 public:
  /// What Open shows and Close hides.
  eng::ObjectRef panel;
  /// The sections in tab order, and each tab's image (tinted to show which section is up).
  std::vector<eng::ObjectRef> sections;
  std::vector<eng::Ref<eng::Image>> tabs;
  eng::Color tabColour{0.25f, 0.37f, 0.18f, 1};
  eng::Color currentTabColour{0.55f, 0.45f, 0.1f, 1};
  /// Row backgrounds: the one the keyboard or pad has selected stands out.
  eng::Color rowColour{1, 1, 1, 0.06f};
  eng::Color selectedRowColour{1, 0.82f, 0.25f, 0.3f};

  void OnUpdate() override;

  /// Shows the screen on the section shown last (the first at the start).
  void Open();
  void CloseSettings();
  void ShowSection(int index);
  /// The section shown and the row selected in it.
  int Section() const { return section_; }
  int SelectedRow() const { return selected_; }

 private:
  std::vector<SettingRow*> Rows() const;
  void Select(int row);
  void Click() const;

  int section_ = 0;
  int selected_ = 0;
  float lastDpadX_ = 0;
  float lastDpadY_ = 0;
};
