#pragma once

#include "platform/engine/Component.h"

// Reports the game's one analytics event, the start of level 1; wired to a scene event or button.
class AnalyticsCustomCallings : public eng::Component {
 public:
  /// Logs "LevelProgression" with "Started" = "Level1".
  void LevelStartCall();
};
