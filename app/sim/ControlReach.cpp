/*
 * Runs a control through a list of checks, from the component itself to its object and then up
 * through the parents, and returns the first obstacle as a readable reason.
 */
#include "app/sim/ControlReach.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/Slider.h"

namespace sim {
namespace {

std::string Quoted(const eng::SceneObject& object) { return "\"" + object.Path() + "\""; }

}  // namespace

std::string WhyAFingerCannotPress(const eng::Component& control) {
  const eng::SceneObject& object = control.Object();
  // Comes first, so a control on its way out is reported as gone, not merely as hidden.
  if (control.IsDestroyed() || object.IsDestroyRequested()) return Quoted(object) + " is gone";
  if (!object.ActiveInHierarchy()) return Quoted(object) + " is hidden (not active in hierarchy)";
  if (!control.Enabled()) return Quoted(object) + " is switched off (its " + control.Type().name + " is disabled)";
  const eng::Button* button = object.GetComponent<eng::Button>();
  const eng::Slider* slider = object.GetComponent<eng::Slider>();
  if ((button && !button->interactable) || (slider && !slider->interactable))
    return Quoted(object) + " is not interactable";
  // Starts at the control's own object, so a panel or canvas on it counts too; a half-open panel
  // does not block, only a fully closed one.
  for (const eng::SceneObject* o = &object; o; o = o->Parent()) {
    if (const auto* panel = o->GetComponent<eng::OpenCloseAnimation>(); panel && panel->IsFullyClosed())
      return Quoted(object) + " is hidden (inside the closed panel " + Quoted(*o) + ")";
    if (const auto* canvas = o->GetComponent<eng::Canvas>(); canvas && !canvas->Enabled())
      return Quoted(object) + " is hidden (its canvas " + Quoted(*o) + " is switched off)";
  }
  return {};
}

}  // namespace sim
