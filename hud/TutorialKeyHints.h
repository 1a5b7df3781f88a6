#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {
class Text;
}

// On the first level's tutorial: beside each step's touch control, the keys and mouse buttons of the
// device that reach the same control ("Keys: Space"), as the input system names them for the control's
// virtual button or for the operation its button calls. Step i teaches the control `uiButton`[i] of
// the level interface; `keyTexts`[i] shows its keys, and stays hidden where the device names none (a
// touch screen names none at all). The texts follow the keys when the player binds others meanwhile.
class TutorialKeyHints : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> keyTexts;
  std::string prefix = "Keys: ";

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Show();
  // The keys of the control on `control`: by its virtual button, else by the first operation of its
  // button that has keys.
  std::string KeysFor(const eng::SceneObject& control) const;

  int hintsRevision_ = -1;
};
