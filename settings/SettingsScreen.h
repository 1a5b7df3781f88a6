#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

// The settings screen of the menu and of the level's settings panel: four sections (Controls, Audio,
// Display, Accessibility) of rows (every child of a section), one shown at a time under its tab. A row
// is a setting (SettingRow), an action's bindings (BindingRow) or holds a button (RESET CONTROLS). Fingers and the mouse use
// its buttons; the keyboard and the pad move a selection over the rows (up and down), step the
// selected row or pick a binding slot (left and right), choose it (Enter, pad A), switch sections
// (previous and next weapon) and close it (Esc, Start). A section with more rows than its window shows
// scrolls: with the selection, the mouse wheel and its scroll buttons.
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
  /// Rows a section's window shows at once (0: all), each `rowSpacing` below the last.
  int visibleRows = 0;
  float rowSpacing = 58;
  /// The scroll buttons, shown where a section has more rows than its window.
  eng::ObjectRef scrollUp;
  eng::ObjectRef scrollDown;

  void OnUpdate() override;

  /// Shows the screen on the section shown last (the first at the start).
  void Open();
  void CloseSettings();
  void ShowSection(int index);
  /// Moves the section's window by `rows` (up when negative), held at the ends.
  void Scroll(int rows);
  /// The section shown, the row selected in it and the first row its window shows.
  int Section() const { return section_; }
  int SelectedRow() const { return selected_; }
  int FirstRow() const { return first_; }

 private:
  std::vector<eng::SceneObject*> Rows() const;
  void Select(int row);
  void Layout();
  void Step(eng::SceneObject& row, int direction) const;
  void Choose(eng::SceneObject& row) const;
  void Click() const;

  int section_ = 0;
  int selected_ = 0;
  int first_ = 0;
  float lastDpadX_ = 0;
  float lastDpadY_ = 0;
};
