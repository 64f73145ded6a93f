#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"

// The last stage of the game clock: combines its factors and sets the engine's time scale,
// touching it only when the combined value really changes. All members are static and live for
// the whole run. Main thread only.
class TimeManager {
 public:
  // One extra factor held by its owner: it takes part in the product while it exists and until
  // it is released.
  class TimeControlInstance {
   public:
    enum class Type : int { Multiplicative = 0, MinValue = 1 };

    TimeControlInstance(float timeScale, Type controlType);
    ~TimeControlInstance();
    TimeControlInstance(const TimeControlInstance&) = delete;
    TimeControlInstance& operator=(const TimeControlInstance&) = delete;

    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float value);
    Type ControlType() const noexcept { return controlType_; }
    void SetControlType(Type value);
    // Leaves the product; recomputes only when it was still part of it.
    void Release();

   private:
    float timeScale_;
    Type controlType_;
  };

  static float TimeScale() noexcept { return _timeScale; }
  // Negative values become 0.
  static void SetTimeScale(float value);
  static float DebugTimeScale() noexcept { return _debugTimeScale; }
  // Clamped to 0..100.
  static void SetDebugTimeScale(float value);
  static float CameraShakeTimeScale() noexcept { return _cameraShakeTimeScale; }
  static void SetCameraShakeTimeScale(float value);
  static float PlatformBackgroundTimeScale() noexcept { return _platformBackgroundTimeScale; }
  static void SetPlatformBackgroundTimeScale(float value);
  // Replaces the whole product while the cheat menu is open.
  static float CheatMenuTimeScale() noexcept { return _cheatMenuTimeScale; }
  static void SetCheatMenuTimeScale(float value);
  static bool IsCheatMenuOpen() noexcept { return _isCheatMenuOpen; }
  static void SetIsCheatMenuOpen(bool value);

  static void SpeedUpDebug() { SetDebugTimeScale(_debugTimeScale * 2.0f); }
  static void SlowDownDebug() { SetDebugTimeScale(_debugTimeScale * 0.5f); }
  static void ResetDebug() { SetDebugTimeScale(1.0f); }
  static void ResetCheatMenuTimeScale() { SetCheatMenuTimeScale(0.0f); }
  // Puts the engine back on 1 directly and the own factors to their start values; the platform
  // background factor, the cheat-menu flag and the time controls stay as they are.
  static void Reset();
  static std::unique_ptr<TimeControlInstance> CreateTimeControl(float timeScale, TimeControlInstance::Type controlType);

  // Raised with the new engine time scale whenever it changes.
  static inline engine::Event<float> OnTimeScaleUpdated;

 private:
  static void UpdateTimeScale();

  static inline float _timeScale = 1.0f;
  static inline float _debugTimeScale = 1.0f;
  static inline float _cameraShakeTimeScale = 1.0f;
  static inline float _platformBackgroundTimeScale = 1.0f;
  static inline float _cheatMenuTimeScale = 0.0f;
  static inline bool _isCheatMenuOpen = false;
  friend struct TimeManagerState;
  // In order of registration.
  static std::vector<TimeControlInstance*>& TimeControlInstances();
};
