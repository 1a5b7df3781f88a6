/*
 * Registers the journal component declared in the header under its own name.
 */
#include "tests/shooter/FeedbackJournal.h"

#include "platform/engine/Reflect.h"

REGISTER_COMPONENT(FeedbackJournal, 0) {}
