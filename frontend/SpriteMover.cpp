/*
 * Registers a component with no fields, operations or behaviour.
 */
#include "frontend/SpriteMover.h"

#include "platform/engine/Reflect.h"

REGISTER_COMPONENT(SpriteMover, 0) {}
