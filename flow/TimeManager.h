#pragma once

// The last stage of the game clock: combines its factors and sets the engine's time scale,
// touching it only when the combined value really changes.
class TimeManager {
 public:
  static float TimeScale() noexcept { return _timeScale; }
  // Negative values become 0.
  static void SetTimeScale(float value);

 private:
  static void UpdateTimeScale();

  static inline float _timeScale = 1.0f;
};
