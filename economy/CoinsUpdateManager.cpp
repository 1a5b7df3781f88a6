/*
 * Copies the stored coin balance into the referenced labels at start and whenever UpdateCoins is
 * called, as DailyRewared does once a claim is credited.
 */
#include "economy/CoinsUpdateManager.h"

#include <string>

#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

void CoinsUpdateManager::OnStart() { UpdateCoins(); }

void CoinsUpdateManager::UpdateCoins() {
  for (const auto& box : textBoxes) {
    const int coins = eng::ProgressStore::Get().GetInt(state::keys::EarnedCoins, state::defaults::Int);
    // An empty reference is skipped and the remaining labels still update.
    if (eng::Text* label = box.Get()) label->text = std::to_string(coins);
  }
}

REGISTER_COMPONENT(CoinsUpdateManager, 0) {
  t.Field("textBoxes", &CoinsUpdateManager::textBoxes);
  t.Op("UpdateCoins", &CoinsUpdateManager::UpdateCoins);
}
