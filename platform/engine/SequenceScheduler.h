#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"

namespace eng {

class Component;
class SceneObject;
struct FrameTime;

/// Runs timed sequences: the first step at once, later steps when their wait is over, in the order
/// they were started. A sequence belongs to its host component and dies with it.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const FrameTime& time) : time_(time) {}
  ~SequenceScheduler();

  /// Starts `sequence` on `host` and runs its first step now.
  SequenceHandle Start(Component& host, Sequence sequence);
  /// Stops one sequence.
  void Stop(SequenceHandle handle);
  /// Stops every sequence hosted on `host`.
  void StopHostedBy(const Component& host);
  /// Stops every sequence hosted on a component of `object`.
  void StopHostedOn(const SceneObject& object);
  /// Stage 7: resumes every sequence whose wait is over.
  void Resume();
  /// Stops everything (scene unload of the whole world, engine shutdown).
  void StopAll();
  bool IsRunning(SequenceHandle handle) const;
  size_t RunningCount() const;

 private:
  struct Running {
    uint64_t id;
    Ref<Component> host;
    Component* hostRaw;
    Sequence::Handle top;
    bool stopped = false;
  };
  bool Ready(const Sequence::promise_type& p) const;
  /// Resumes the innermost awaited step of running_[index]; true when the whole sequence has ended.
  bool Step(size_t index, bool first);
  void Release(Running& r);
  void Compact();

  const FrameTime& time_;
  std::vector<Running> running_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while a step runs; ended frames are freed only outside steps
};

}  // namespace eng
