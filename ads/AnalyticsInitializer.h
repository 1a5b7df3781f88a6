#pragma once

#include <string>

#include "platform/engine/Component.h"

// Starts the analytics SDK: the first instance registers, keeps its object across scene loads and
// has the SDK check its dependencies; analytics is ready once they are available. Later copies
// remove their object.
class AnalyticsInitializer : public eng::Component {
 public:
  /// The registered instance, or null.
  static AnalyticsInitializer* Instance();

  void OnCreate() override;

  /// Logs the event `eventName` (no parameters) when analytics is ready.
  void LogAnalyticsEvent(std::string eventName);
  /// Whether the dependency check reported the SDK available.
  bool IsReady() const { return ready_; }

 private:
  static eng::Ref<AnalyticsInitializer> instance_;
  bool ready_ = false;
};
