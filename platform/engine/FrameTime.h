#pragma once

namespace eng {

/// The engine's clocks for the current frame.
struct FrameTime {
  double deltaTime = 0;          // game seconds this frame (real × time scale, clamped)
  double unscaledDeltaTime = 0;  // real seconds this frame
  double smoothDeltaTime = 0;
  double timeScale = 1;
  double gameTime = 0;
  double realTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  int maxFixedStepsPerFrame = 5;
  long frameCount = 0;
};

/// Static access to the current engine's clocks, as game code reads them.
class Time {
 public:
  static double DeltaTime();
  static double UnscaledDeltaTime();
  static double SmoothDeltaTime();
  static double TimeScale();
  /// Sets the time scale (negative values are taken as 0).
  static void SetTimeScale(double scale);
  static double GameTime();
  static double RealTime();
  static double FixedDeltaTime();
  static long FrameCount();
};

}  // namespace eng
