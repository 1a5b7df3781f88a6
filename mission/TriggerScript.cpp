#include "mission/TriggerScript.h"

#include "platform/engine/Reflect.h"

REGISTER_COMPONENT(TriggerScript, 0) { t.Field("diedSniperBool", &TriggerScript::diedSniperBool); }
