#pragma once

// The coin balance "EarnedCoins" as every component that pays or shows coins handles it.
namespace state {

/// `balance` + `amount`, held inside the int range: coins never wrap round, whatever a damaged store
/// or a long run of rewards holds.
int CoinSum(int balance, int amount);

/// Adds `amount` to "EarnedCoins" (read again now, so grants made meanwhile are kept) and saves the
/// store at once: coins are the player's from the moment they are earned, whatever happens next (a
/// count-up cut short, a scene left, the app quit or killed). Returns the new balance.
int EarnCoins(int amount);

}  // namespace state
