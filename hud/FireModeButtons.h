#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace eng {
class Image;
}

// The settings panel's fire-mode buttons show which mode is on: the button of the stored fire mode
// ("ShootType": 1 the fire button, 2 auto fire; any other value plays as 1) takes `onColor` and shows its
// mark, the other one `offColor` without its mark. `modeButtons` and `modeMarks` are in mode order.
class FireModeButtons : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Image>> modeButtons;
  std::vector<eng::ObjectRef> modeMarks;
  eng::Color onColor{0.31f, 0.6f, 0.2f, 1};
  eng::Color offColor{0.17f, 0.23f, 0.2f, 1};

  void OnEnable() override;
  void OnUpdate() override;

  // The mode shown as on: 1 or 2.
  int ModeShown() const { return shown_; }

 private:
  void Show();

  int shown_ = 0;
};
