/*
 * Records in a coroutine's promise what it is waiting for, so the scheduler can decide when to
 * resume it. Each wait also stores the current frame, which keeps it from being resumed in that
 * same frame. A nested sequence that does not finish at once is linked into its parent's promise.
 */
#include "platform/engine/Sequence.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

void Sequence::promise_type::unhandled_exception() {
  // Nothing throws across a frame: the sequence ends here and says why.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a timed sequence stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("a timed sequence stopped on an unknown error");
  }
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
  child.resume();  // the nested sequence's first step runs at once
  // Returning false lets the parent carry on without suspending, so the finished child's frame is
  // freed here.
  if (child.done()) {
    child.destroy();
    child = {};
    return false;
  }
  parent.promise().child = child;
  parent.promise().wait = {SequenceWait::Kind::Child, 0, Engine::Current().time().frameCount, {}};
  child = {};
  return true;
}

void WaitGame::await_suspend(Sequence::Handle h) const {
  const FrameTime& t = Engine::Current().time();
  // The deadline is absolute: 3 seconds begun at game time 10 gives 13.
  h.promise().wait = {SequenceWait::Kind::Game, t.gameTime + seconds, t.frameCount, {}};
}

void WaitReal::await_suspend(Sequence::Handle h) const {
  const FrameTime& t = Engine::Current().time();
  h.promise().wait = {SequenceWait::Kind::Real, t.realTime + seconds, t.frameCount, {}};
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {SequenceWait::Kind::Frame, 0, Engine::Current().time().frameCount, {}};
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {SequenceWait::Kind::Until, 0, Engine::Current().time().frameCount, condition};
}

}  // namespace eng
