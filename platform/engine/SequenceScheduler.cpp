#include "platform/engine/SequenceScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"

namespace eng {
namespace {
// Clocks are sums of frame lengths; a wait of 3 s after 180 frames of 1/60 s must count as over.
constexpr double kClockSlack = 1e-7;
}  // namespace

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Component& host, Sequence sequence) {
  // A sequence cannot start on a host that is not in play: it would never be resumed.
  if (!sequence.Valid() || host.IsDestroyed() || !host.Object().ActiveInHierarchy()) return {};
  running_.push_back(Running{nextId_++, Ref<Component>(&host), &host, sequence.Release()});
  host.runningSequences_ += 1;
  const size_t index = running_.size() - 1;
  const uint64_t id = running_[index].id;
  // First step at once, in the caller's frame. Indices stay put while depth_ > 0.
  ++depth_;
  const bool ended = Step(index, true);
  if (ended) running_[index].stopped = true;
  --depth_;
  const bool running = !running_[index].stopped;
  Compact();
  return running ? SequenceHandle{id} : SequenceHandle{};
}

bool SequenceScheduler::Ready(const Sequence::promise_type& p) const {
  const SequenceWait& w = p.wait;
  if (time_.frameCount <= w.frame) return false;
  switch (w.kind) {
    case SequenceWait::Kind::Game: return time_.gameTime + kClockSlack >= w.deadline;
    case SequenceWait::Kind::Real: return time_.realTime + kClockSlack >= w.deadline;
    case SequenceWait::Kind::Frame: return true;
    case SequenceWait::Kind::Until: return !w.condition || w.condition();
    case SequenceWait::Kind::None: return true;
    case SequenceWait::Kind::Child: return false;
  }
  return true;
}

bool SequenceScheduler::Step(size_t index, bool first) {
  // Resume the innermost awaited step; when it ends, its parent goes on at once.
  while (true) {
    if (running_[index].stopped) return false;
    Sequence::Handle parent;
    Sequence::Handle inner = running_[index].top;
    while (inner.promise().child) {
      parent = inner;
      inner = inner.promise().child;
    }
    if (!first && !Ready(inner.promise())) return false;
    first = false;
    inner.resume();
    if (running_[index].stopped || !inner.done()) return false;
    if (!parent) return true;
    parent.promise().child = {};
    inner.destroy();
    first = true;  // the parent continues after its co_await in this same step
  }
}

void SequenceScheduler::Resume() {
  ++depth_;
  const size_t count = running_.size();  // sequences started during this stage wait for next frame
  for (size_t i = 0; i < count; ++i) {
    Running& r = running_[i];
    if (r.stopped) continue;
    if (!r.host.Get() || !r.hostRaw->Object().ActiveInHierarchy()) {
      r.stopped = true;
      continue;
    }
    if (Step(i, false)) running_[i].stopped = true;
  }
  --depth_;
  Compact();
}

void SequenceScheduler::Release(Running& r) {
  if (r.top) {
    // Destroying the top frame destroys nothing nested; free the awaited chain first.
    std::vector<Sequence::Handle> chain{r.top};
    while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
    r.top = {};
  }
  if (Component* host = r.host.Get()) host->runningSequences_ -= 1;
}

void SequenceScheduler::Compact() {
  if (depth_ > 0) return;
  auto it = std::stable_partition(running_.begin(), running_.end(), [](const Running& r) { return !r.stopped; });
  for (auto i = it; i != running_.end(); ++i) Release(*i);
  running_.erase(it, running_.end());
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  for (Running& r : running_)
    if (r.id == handle.id) r.stopped = true;
  Compact();
}

void SequenceScheduler::StopHostedBy(const Component& host) {
  if (host.runningSequences_ == 0) return;
  for (Running& r : running_)
    if (r.hostRaw == &host) r.stopped = true;
  Compact();
}

void SequenceScheduler::StopHostedOn(const SceneObject& object) {
  bool any = false;
  for (const auto& c : object.Components()) any = any || c->runningSequences_ > 0;
  if (!any) return;
  const ObjectRef target(&object);
  for (Running& r : running_)
    if (r.host.Object() == target) r.stopped = true;
  Compact();
}

void SequenceScheduler::StopAll() {
  for (Running& r : running_) r.stopped = true;
  const int saved = depth_;
  depth_ = 0;
  Compact();
  depth_ = saved;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const Running& r : running_)
    if (r.id == handle.id) return !r.stopped;
  return false;
}

size_t SequenceScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return !r.stopped; }));
}

}  // namespace eng
