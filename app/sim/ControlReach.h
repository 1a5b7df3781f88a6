#pragma once

#include <string>

namespace eng {
class Component;
}

namespace sim {

/// Why a finger could not press `control` now, or an empty text when it could. A finger cannot reach
/// a control that is hidden (its object not active in the hierarchy), switched off (the component
/// disabled), not interactable (a Button or Slider on its object), or inside a panel whose
/// open/close animation has closed it or on a canvas switched off: the same controls the touch routing
/// passes over.
std::string WhyAFingerCannotPress(const eng::Component& control);

}  // namespace sim
