#pragma once

#include "platform/engine/Component.h"

// Counts the operations the fixture's on-screen buttons call.
class ClickCounter : public eng::Component {
 public:
  static int clicks, presses, pauses;
  static void Reset() { clicks = presses = pauses = 0; }
  void Count() { ++clicks; }
  void Press() { ++presses; }
  void Pause() { ++pauses; }
};
