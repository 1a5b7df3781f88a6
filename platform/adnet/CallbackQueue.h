#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng::adnet {

/// Runs callbacks on the thread that reports them: a worker thread of its own, as an SDK that
/// reports from its own thread does, or whoever calls Pump, for deterministic tests.
class CallbackQueue {
 public:
  enum class Mode {
    Pump,          ///< callbacks run inside Pump, on the caller's thread
    WorkerThread,  ///< callbacks run on the queue's worker thread, one at a time, in order
  };

  /// Starts the worker thread in worker mode.
  explicit CallbackQueue(Mode mode);
  /// Stops the worker; see Stop.
  ~CallbackQueue();
  CallbackQueue(const CallbackQueue&) = delete;
  CallbackQueue& operator=(const CallbackQueue&) = delete;

  /// Queues `callback` behind the ones already queued.
  void Post(std::function<void()> callback);
  /// Pump mode: runs, on this thread, the callbacks queued before the call. Worker mode: nothing.
  void Pump();
  /// Worker mode: blocks until no callback is queued or running. Pump mode, or when called from a
  /// callback on the worker: returns at once.
  void WaitIdle();
  /// Lets the worker finish the callback it is running, drops the rest and joins it. Not to be
  /// called from a callback.
  void Stop();
  /// True on the worker thread.
  bool OnWorker() const;
  /// The delivery mode.
  Mode GetMode() const;

 private:
  void RunWorker();

  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace eng::adnet
