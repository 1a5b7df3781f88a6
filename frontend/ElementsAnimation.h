#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace eng {
class OpenCloseAnimation;
}

// Opens a panel's parts one after another: element i is toggled animationDelays[i] seconds of real
// time after element i - 1, so a paused game still sees its panels fill in.
class ElementsAnimation : public eng::Component {
 public:
  std::vector<eng::Ref<eng::OpenCloseAnimation>> elements;
  std::vector<float> animationDelays;
  std::vector<eng::ObjectRef> tweens;

  void EnableAnimation();
  void ResetAnimation();
  void EnableElements();

  eng::Sequence StartAnimation();
};
