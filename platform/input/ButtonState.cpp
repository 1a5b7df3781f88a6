/*
 * Feed appends only real changes, so queued states alternate and each Sample that takes one sets
 * exactly one of down_ and up_.
 */
#include "platform/input/ButtonState.h"

namespace eng {

void ButtonState::Feed(bool held) {
  if (held != Latest()) pending_.push_back(held);
}

void ButtonState::Sample() {
  down_ = up_ = false;
  if (pending_.empty()) return;
  held_ = pending_.front();
  pending_.pop_front();
  down_ = held_;
  up_ = !held_;
}

}  // namespace eng
