#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace eng {
class AsyncLoad;
class Image;
}  // namespace eng

// The loading panel's bar. It starts empty every time the panel is shown and fills within a second
// while the menu leaves for a level; it can also follow a background load.
class LoadingBarManager : public eng::Component {
 public:
  eng::Ref<eng::Image> loadingFillImg;

  void OnEnable() override;

  void StartFakeLoad();
  void AsyncLoadScene(int levelno);

  eng::Sequence FakeLoadEnum();
  eng::Sequence AsyncLoad(int levelno);
  eng::Sequence ActivateScene(std::shared_ptr<eng::AsyncLoad> handle);

 private:
  void SetFill(float amount) const;
};
