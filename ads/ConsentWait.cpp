/*
 * Holds back full-screen ads as stored callbacks; a non-empty queue also holds back new ones, so a
 * later ad cannot overtake an earlier one.
 */
#include "ads/ConsentWait.h"

#include "ads/ConsentScript.h"
#include "platform/engine/Log.h"

void ConsentWait::ShowOrWait(eng::Engine& engine, const std::string& what, std::function<void()> show) {
  if (waiting_.empty() && !ConsentScript::HoldsFullScreenAds(engine)) {
    show();
    return;
  }
  eng::Log::Info("Full-screen ad waits for the consent dialog: " + what);
  waiting_.push_back({what, std::move(show)});
}

void ConsentWait::Pump(eng::Engine& engine) {
  if (waiting_.empty() || ConsentScript::HoldsFullScreenAds(engine)) return;
  // Taken out first: a show may call ShowOrWait again, and pushing into the vector being looped
  // over could invalidate the loop.
  std::vector<Kept> due = std::move(waiting_);
  waiting_.clear();
  for (Kept& kept : due) {
    eng::Log::Info("Full-screen ad goes ahead after the consent dialog: " + kept.what);
    kept.show();
  }
}
