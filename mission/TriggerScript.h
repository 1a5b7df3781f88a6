#pragma once

#include "platform/engine/Component.h"

// A mission trigger zone. So far it carries the one value the mission controller reads: whether the
// sniper's body is still to be confirmed in the "SniperDiedConfirmed" zone of levels 3 and 6. The
// zone's reactions to what enters it come with the zones work.
class TriggerScript : public eng::Component {
 public:
  // Cleared once an enemy body part has entered the zone.
  bool diedSniperBool = true;
};
