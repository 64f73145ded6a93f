#pragma once

#include <functional>

#include "engine/core/Curve.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Routine.h"
#include "foundation/SharedUtils/BaseAnimator.h"
#include "foundation/SharedUtils/MinMaxFloat.h"

namespace Tolvane::SharedUtils {

// Drives one float (Value, supplied by the derived type) along `curve` from range.Start to
// range.End over `duration` seconds, after a random delay from `delayRange` (always scaled
// game time). The curve's output is clamped to 0..1. With `framerate` above 0 the value is
// applied at most that often, but a pass still ends on the end value. Disabling stops the
// routine and keeps the setter, so a later ForceStop still lands on the end value.
class FloatCurveAnimator : public BaseAnimator {
 public:
  FloatCurveAnimator();

  MinMaxFloat range{0.0f, 1.0f};
  engine::Curve curve;
  float duration = 1.0f;
  // Older single delay; moved into delayRange at creation.
  float delay = 0.0f;
  MinMaxFloat delayRange{0.0f, 0.0f};
  bool isRealtime = false;
  bool playOnEnable = false;
  bool loop = false;
  float framerate = 0.0f;
  // After the delay, and at the end of a pass that is not looping.
  engine::UiEvent OnStart;
  engine::UiEvent OnStop;
  double nextUpdateTime = 0.0;

  // Restarts: the value goes to the curve's start at once.
  void StartAnimation() override;
  void ForceStop() { Stop(true); }
  void StopAtCurrentPoint();
  // Nothing without a held setter; otherwise stops, applies the end value when `setAtEnd` and
  // drops the setter. Does not raise OnStop.
  void Stop(bool setAtEnd);

  virtual float Value() const = 0;
  virtual void SetValue(float value) = 0;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::RoutineHandle animationRoutine;
  // Normalised time in, value applied.
  std::function<void(float)> setLocalPosition;

 private:
  engine::Routine Animate();
};

}  // namespace Tolvane::SharedUtils
