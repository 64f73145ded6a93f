#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Routine.h"

namespace Tolvane::SharedUtils {

// A timed ramp on the scaled clock: UpdateValues(rampCurve(t)) every frame for t from 0 to 1
// over `duration` (the curve's output is not clamped), with start and end events. A manual
// StopRamp raises the end event and keeps the stopped routine remembered, so the next stop
// raises it again; only a natural end forgets it.
class RampBase : public engine::Component {
 public:
  struct RampEvents {
    engine::UiEvent OnRampStart;
    engine::UiEvent OnRampEnd;

    void CallStart() { OnRampStart.Invoke(); }
    void CallEnd() { OnRampEnd.Invoke(); }
  };

  RampBase();

  const engine::Curve& RampCurve() const { return rampCurve; }
  void SetRampCurve(engine::Curve curve) { rampCurve = std::move(curve); }
  float Duration() const { return duration; }
  void SetDuration(float seconds) { duration = seconds; }
  bool ResetOnEnd() const { return resetOnEnd; }
  void SetResetOnEnd(bool value) { resetOnEnd = value; }

  // On an object that is not active in the hierarchy this only marks the ramp as started, so
  // that resumeOnEnable begins it later.
  void StartRamp();
  void StopRamp();
  bool CanDoRamp() const { return true; }

  engine::Curve rampCurve;
  float duration = 0.0f;
  bool resetOnEnd = false;
  bool startOnEnable = false;
  bool resumeOnEnable = false;
  RampEvents Events;

 protected:
  void OnEnable() override;

  // One tick with the curve's value.
  virtual void UpdateValues(float multiplier) = 0;
  // Puts the values back; with resetOnEnd it also runs at the start of every ramp.
  virtual void ResetValues() = 0;

  engine::RoutineHandle rampRoutine;
  bool started = false;
};

}  // namespace Tolvane::SharedUtils
