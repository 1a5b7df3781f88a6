/*
 * Holds the journal shared by all recorders and registers Recorder with its label.
 */
#include "platform/engine/Reflect.h"
#include "tests/engine/EngineFixture.h"

std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

REGISTER_COMPONENT(Recorder, 0) { t.Field("label", &Recorder::label); }
