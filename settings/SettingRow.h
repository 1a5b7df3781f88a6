#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {
class Text;
}
namespace state {
struct Setting;
}

// One line of the settings screen: it shows the value of the setting under `key` and steps it with
// its less and more buttons (or the left and right keys while it is selected). A change is saved at
// once, applied to the scene, and every row shows it.
class SettingRow : public eng::Component {
 public:
  std::string key;
  eng::Ref<eng::Text> valueText;
  /// Names of the values in order (a list of choices, or from the lowest value up); empty shows the number.
  std::vector<std::string> names;
  /// The number shown is the value × `scale` (with two decimals unless the scale is 1), then `suffix`.
  float scale = 1;
  std::string suffix;

  void OnCreate() override;

  /// Steps the value down (-1) or up (1), held at the ends.
  void Step(int direction);
  /// Shows the saved value.
  void Refresh();
  /// The text that stands for `value`.
  std::string ValueName(int value) const;

 private:
  const state::Setting* setting_ = nullptr;
};
