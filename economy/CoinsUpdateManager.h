#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace eng {
class Text;
}

// The coin labels of the menu scene. The balance lives only in the store, so every refresh reads it.
class CoinsUpdateManager : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> textBoxes;

  void OnStart() override;

  void UpdateCoins();
};
