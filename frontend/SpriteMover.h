#pragma once

#include "platform/engine/Component.h"

// Carried by some menu sprites; it does nothing.
class SpriteMover : public eng::Component {};
