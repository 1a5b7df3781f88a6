#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"

namespace eng {
class Text;
}

// Types `story` into the text widget of its object one character at a time, starting over from an
// empty text each time the object is shown.
class AutoType : public eng::Component {
 public:
  std::string story;
  float time = 0.03f;  // game seconds between two characters

  void OnEnable() override;

  // The typing itself; started by name as "PlayText".
  eng::Sequence PlayText();

 private:
  eng::Ref<eng::Text> text_;
};
