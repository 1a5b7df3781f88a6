/*
 * Fills a loading bar, either as a plain animation or from the progress of a real scene load. The
 * real load is kept from activating until it has reached its holding point and one more second has
 * passed, so the bar is seen before the scene changes.
 */
#include "frontend/LoadingBarManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/ValueTween.h"

namespace {

// A background load holds at this progress until it may activate.
constexpr float kHeldProgress = 0.9f;

}  // namespace

void LoadingBarManager::SetFill(float amount) const {
  if (eng::Image* bar = loadingFillImg.Get()) bar->SetFillAmount(amount);
}

// Every departure starts from an empty bar.
void LoadingBarManager::OnEnable() { SetFill(0); }

void LoadingBarManager::StartFakeLoad() { StartSequence(FakeLoadEnum()); }

void LoadingBarManager::AsyncLoadScene(int levelno) { StartSequence(AsyncLoad(levelno)); }

eng::Sequence LoadingBarManager::FakeLoadEnum() {
  co_await eng::NextFrame{};
  const eng::Image* bar = loadingFillImg.Get();
  if (!bar) co_return;
  // The animation outlives this sequence, so it keeps a Ref and resolves the bar for each value
  // rather than holding the raw pointer.
  eng::Ref<eng::Image> target = loadingFillImg;
  // Left to play on by itself: the load does not wait for the bar.
  StartSequence(eng::ValueTween::Run(eng::ValueTween(bar->FillAmount(), 1, 1.0), [target](float v) {
    if (eng::Image* image = target.Get()) image->SetFillAmount(v);
  }));
}

eng::Sequence LoadingBarManager::AsyncLoad(int levelno) {
  co_await eng::NextFrame{};
  const std::shared_ptr<eng::AsyncLoad> load = GetEngine().Scenes().LoadAsync(levelno);
  if (!load) co_return;
  // Set before the first poll, so the load cannot switch scenes on its own during the loop below.
  load->allowSceneActivation = false;
  for (;;) {
    if (load->IsDone()) co_return;
    eng::Log::Info("Stuck in Loop");
    SetFill(load->Progress());
    if (load->Progress() >= kHeldProgress) break;
    // Hands control back between polls; without it the loop would spin inside one frame and the
    // load could not advance.
    co_await eng::NextFrame{};
  }
  co_await eng::WaitGame{1};
  load->allowSceneActivation = true;
  while (!load->IsDone()) {
    eng::Log::Info("Stuck in Loop");
    SetFill(load->Progress());
    // At or above 0.9 the bar is refreshed once a second, below that every frame.
    if (load->Progress() >= kHeldProgress) co_await eng::WaitGame{1};
    else co_await eng::NextFrame{};
  }
}

// The handle is taken by value, so this sequence shares ownership and the load stays alive through
// the wait.
eng::Sequence LoadingBarManager::ActivateScene(std::shared_ptr<eng::AsyncLoad> handle) {
  eng::Log::Info("Check If called to many times");
  co_await eng::WaitGame{1};
  if (handle) handle->allowSceneActivation = true;
}

REGISTER_COMPONENT(LoadingBarManager, 0) {
  t.Field("loadingFillImg", &LoadingBarManager::loadingFillImg);
  t.Op("StartFakeLoad", &LoadingBarManager::StartFakeLoad);
  t.Op("AsyncLoadScene", &LoadingBarManager::AsyncLoadScene);
  t.Op("FakeLoadEnum", &LoadingBarManager::FakeLoadEnum);
  t.Op("AsyncLoad", &LoadingBarManager::AsyncLoad);
}
