/*
 * Registers the event counter's two counts and two handlers under the names used to reach them.
 */
#include "tests/mission/MissionEventCounter.h"

#include "platform/engine/Reflect.h"

REGISTER_COMPONENT(MissionEventCounter, 0) {
  t.Field("afterDeath", &MissionEventCounter::afterDeath);
  t.Field("escaped", &MissionEventCounter::escaped);
  t.Op("AfterDeath", &MissionEventCounter::AfterDeath);
  t.Op("Escaped", &MissionEventCounter::Escaped);
}
