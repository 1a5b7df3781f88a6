#include "state/Keys.h"

namespace state {

// Plain decimal straight after the prefix: weapon 3 is "Weapon3", never "Weapon03" or "Weapon_3".
std::string WeaponKey(int n) { return keys::WeaponPrefix + std::to_string(n); }
std::string TrialWeaponKey(int n) { return keys::TrialWeaponPrefix + std::to_string(n); }
std::string WatchVideoOnLevelKey(int n) { return keys::WatchVideoOnLevelPrefix + std::to_string(n); }
std::string TrialLevelKey(int n) { return keys::TrialLevelPrefix + std::to_string(n); }

}  // namespace state
