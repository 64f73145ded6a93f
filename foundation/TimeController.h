#pragma once

// The first stage of the game clock's time scale: four factors, each 1 at start, whose product
// becomes TimeManager's time scale (0 below 0.01). Writing a factor's current value changes
// nothing. The factors live for the whole run.
class TimeController {
 public:
  static float SlowMotionTimeScale() noexcept { return slowMotionTimeScale; }
  static float PauseTimeScale() noexcept { return pauseTimeScale; }
  static float PlatformBackgroundTimeScale() noexcept { return platformBackgroundTimeScale; }
  static float GenericTimeScale() noexcept { return genericTimeScale; }

  static void SetSlowMotionTimeScale(float value) { SetTimeScaleFactor(slowMotionTimeScale, value); }
  static void SetPauseTimeScale(float value) { SetTimeScaleFactor(pauseTimeScale, value); }
  static void SetPlatformBackgroundTimeScale(float value) { SetTimeScaleFactor(platformBackgroundTimeScale, value); }
  static void SetGenericTimeScale(float value) { SetTimeScaleFactor(genericTimeScale, value); }

 private:
  friend struct TimeControllerState;
  static void SetTimeScaleFactor(float& factor, float value);

  static inline float slowMotionTimeScale = 1.0f;
  static inline float pauseTimeScale = 1.0f;
  static inline float platformBackgroundTimeScale = 1.0f;
  static inline float genericTimeScale = 1.0f;
};
