/*
 * Measures frame times on SDL's performance counter and sleeps off what is left of each frame's
 * budget. Tick has to come before Wait in a frame, because Wait counts from the moment Tick
 * stored. A budget of 0 turns the sleeping off.
 */
#include "app/client/FramePacer.h"

#include <SDL.h>

namespace client {

FramePacer::FramePacer(double framesPerSecond)
    : budget_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0), frequency_(SDL_GetPerformanceFrequency()) {}

void FramePacer::SetRate(double framesPerSecond) { budget_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0; }

double FramePacer::Tick() {
  const uint64_t now = SDL_GetPerformanceCounter();
  // The first call has nothing to measure from, so it answers with the budget, or 1/60 s without
  // one.
  const double dt =
      last_ ? static_cast<double>(now - last_) / static_cast<double>(frequency_) : (budget_ > 0 ? budget_ : 1.0 / 60);
  last_ = now;
  return dt;
}

void FramePacer::Wait() const {
  if (budget_ <= 0) return;
  const double used = static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(frequency_);
  const double left = budget_ - used;
  // Whole milliseconds, rounded down: waking a little early costs nothing, late costs a frame.
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace client
