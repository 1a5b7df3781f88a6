/*
 * Holds the shared counts and registers the operations by name, so that scene buttons can call
 * them.
 */
#include "tests/client/ClickCounter.h"

#include "platform/engine/Reflect.h"

int ClickCounter::clicks = 0;
int ClickCounter::presses = 0;
int ClickCounter::pauses = 0;

REGISTER_COMPONENT(ClickCounter, 0) {
  t.Op("Count", &ClickCounter::Count);
  t.Op("Press", &ClickCounter::Press);
  t.Op("Pause", &ClickCounter::Pause);
}
