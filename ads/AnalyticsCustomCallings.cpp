#include "ads/AnalyticsCustomCallings.h"

#include "ads/AdPlatform.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

void AnalyticsCustomCallings::LevelStartCall() {
  eng::Log::Info("AnalyticsCustomCallings:: LevelStartCall called");
  // Sent whether or not the analytics start-up has finished its check.
  AdPlatform::Analytics().LogEvent("LevelProgression", {{"Started", "Level1"}});
}

REGISTER_COMPONENT(AnalyticsCustomCallings, 0) { t.Op("LevelStartCall", &AnalyticsCustomCallings::LevelStartCall); }
