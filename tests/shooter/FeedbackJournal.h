#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/shooter/CombatFeedbackListener.h"

// Stands in for the interface's hit markers: writes down every hit landed and taken it is told of.
class FeedbackJournal : public eng::Component, public eng::CombatFeedbackListener {
 public:
  std::vector<eng::TargetHitReport> landed;
  std::vector<eng::PlayerHitReport> taken;
  void OnTargetHit(const eng::TargetHitReport& report) override { landed.push_back(report); }
  void OnPlayerHit(const eng::PlayerHitReport& report) override { taken.push_back(report); }
};
