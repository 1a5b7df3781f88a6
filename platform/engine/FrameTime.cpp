/*
 * Each call looks up the current engine anew and goes to its FrameTime, so nothing is cached here
 * and readings follow a change of engine.
 */
#include "platform/engine/FrameTime.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

double Time::DeltaTime() { return Engine::Current().time().deltaTime; }
double Time::UnscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::SmoothDeltaTime() { return Engine::Current().time().smoothDeltaTime; }
double Time::TimeScale() { return Engine::Current().time().timeScale; }
// A scale of -0.5 is stored as 0, and so is NaN, because std::max keeps its first argument when
// the comparison fails.
void Time::SetTimeScale(double scale) { Engine::Current().time().timeScale = std::max(0.0, scale); }
double Time::GameTime() { return Engine::Current().time().gameTime; }
double Time::RealTime() { return Engine::Current().time().realTime; }
double Time::FixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
long Time::FrameCount() { return Engine::Current().time().frameCount; }

}  // namespace eng
