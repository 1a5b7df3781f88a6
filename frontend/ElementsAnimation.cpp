/*
 * Toggles a panel's parts in sequence with a delay before each, or all at once for a reset.
 * Elements, delays and tweens are parallel lists matched by index, and the length of elements
 * decides how far each run goes.
 */
#include "frontend/ElementsAnimation.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/OpenCloseAnimation.h"

void ElementsAnimation::EnableAnimation() { StartSequence("StartAnimation"); }

// Started by name, so a second call while one runs starts a second run beside it.
eng::Sequence ElementsAnimation::StartAnimation() {
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i >= animationDelays.size()) {
      eng::Log::Error("ElementsAnimation on \"" + Object().Path() + "\": element " + std::to_string(i) +
                      " has no entry in animationDelays (it has " + std::to_string(animationDelays.size()) +
                      "); the elements from there on are skipped");
      co_return;
    }
    // Delays add up: 0.2, 0.1 and 0.3 toggle the parts at about 0.2, 0.3 and 0.6 seconds. An empty
    // element still uses up its delay.
    co_await eng::WaitReal{animationDelays[i]};
    if (eng::OpenCloseAnimation* element = elements[i].Get()) element->Toggle();
  }
}

// Toggle flips each part, so this closes those a finished run has opened, but would open any that
// are still closed.
void ElementsAnimation::ResetAnimation() {
  for (const auto& ref : elements)
    if (eng::OpenCloseAnimation* element = ref.Get()) element->Toggle();
}

void ElementsAnimation::EnableElements() {
  for (size_t i = 0; i < elements.size(); ++i) {
    // Stops at the first missing tween; entries of tweens beyond the number of elements are not
    // reached.
    if (i >= tweens.size()) {
      eng::Log::Error("ElementsAnimation on \"" + Object().Path() + "\": element " + std::to_string(i) +
                      " has no entry in tweens (it has " + std::to_string(tweens.size()) + "); skipped");
      return;
    }
    if (eng::SceneObject* object = tweens[i].Get()) object->SetActive(true);
  }
}

REGISTER_COMPONENT(ElementsAnimation, 0) {
  t.Field("elements", &ElementsAnimation::elements);
  t.Field("animationDelays", &ElementsAnimation::animationDelays);
  t.Field("tweens", &ElementsAnimation::tweens);
  t.Op("EnableAnimation", &ElementsAnimation::EnableAnimation);
  t.Op("ResetAnimation", &ElementsAnimation::ResetAnimation);
  t.Op("EnableElements", &ElementsAnimation::EnableElements);
  t.Op("StartAnimation", &ElementsAnimation::StartAnimation);
}
