/*
 * Pays coins into the saved balance: one call reads, adds, writes and saves, and the sum stops at
 * the int limits.
 */
#include "state/Coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store/ProgressStore.h"
#include "state/Keys.h"

namespace state {

int CoinSum(int balance, int amount) {
  // Summed in 64 bits, so INT_MAX plus 1 comes back as INT_MAX.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int EarnCoins(int amount) {
  eng::ProgressStore& store = eng::ProgressStore::Get();
  const int balance = CoinSum(store.GetInt(keys::EarnedCoins, defaults::Int), amount);
  store.SetInt(keys::EarnedCoins, balance);
  store.Save();
  return balance;
}

}  // namespace state
