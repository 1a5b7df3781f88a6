/*
 * Registers one lasting instance, runs the analytics dependency check as it is created, and lets
 * events through only if the check succeeded.
 */
#include "ads/AnalyticsInitializer.h"

#include "ads/AdPlatform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using eng::adnet::AnalyticsClient;

eng::Ref<AnalyticsInitializer> AnalyticsInitializer::instance_;

AnalyticsInitializer* AnalyticsInitializer::Instance() { return instance_.Get(); }

void AnalyticsInitializer::OnCreate() {
  // A later copy returns before the check, so its own ready_ stays false; callers should go
  // through Instance().
  if (instance_ && instance_.Get() != this) {
    GetEngine().Destroy(&Object());
    return;
  }
  instance_ = this;
  GetEngine().DontDestroyOnLoad(&Object());
  const AnalyticsClient::Status status = AdPlatform::Analytics().CheckDependencies();
  // The result is settled once, here. After a failure ready_ stays false, and LogAnalyticsEvent
  // drops its events without a message.
  if (status == AnalyticsClient::Status::Available) ready_ = true;
  else eng::Log::Error(std::string("Could not resolve all analytics dependencies: ") + AnalyticsClient::Name(status));
}

void AnalyticsInitializer::LogAnalyticsEvent(std::string eventName) {
  if (ready_) AdPlatform::Analytics().LogEvent(eventName);
}

REGISTER_COMPONENT(AnalyticsInitializer, -300) {
  t.Property("ready", [](const AnalyticsInitializer& a) { return a.IsReady(); });
  t.Op("LogAnalyticsEvent", &AnalyticsInitializer::LogAnalyticsEvent);
}
