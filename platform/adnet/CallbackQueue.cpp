/*
 * Passes callbacks from the threads that post them to the one that runs them. In worker mode Post
 * wakes RunWorker, which takes them singly; in pump mode they wait for Pump. mutex_ guards queue_,
 * running_ and stopping_, and is free while a callback runs, so a callback may post more.
 */
#include "platform/adnet/CallbackQueue.h"

namespace eng::adnet {

CallbackQueue::CallbackQueue(Mode mode) : mode_(mode) {
  if (mode_ == Mode::WorkerThread) worker_ = std::thread([this] { RunWorker(); });
}

CallbackQueue::~CallbackQueue() { Stop(); }

void CallbackQueue::Post(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(callback));
  }
  wake_.notify_one();
}

void CallbackQueue::Pump() {
  if (mode_ != Mode::Pump) return;
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue means that what these callbacks post waits for the next Pump.
    batch.swap(queue_);
  }
  for (auto& callback : batch) callback();
}

void CallbackQueue::WaitIdle() {
  if (mode_ != Mode::WorkerThread || OnWorker()) return;
  std::unique_lock lock(mutex_);
  // running_ is needed because a callback has already left the queue while it runs.
  idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !running_); });
}

void CallbackQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  // Not joinable in pump mode or after an earlier Stop, so the destructor may call Stop again.
  if (worker_.joinable()) worker_.join();
}

bool CallbackQueue::OnWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

CallbackQueue::Mode CallbackQueue::GetMode() const { return mode_; }

void CallbackQueue::RunWorker() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::function<void()> callback = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    callback();
    lock.lock();
    running_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace eng::adnet
