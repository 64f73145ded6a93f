/*
 * Runs the ramp as a timer routine that feeds curve values to the derived class, while started
 * records whether a ramp is pending or under way for OnEnable to resume.
 */
#include "foundation/SharedUtils/RampBase.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SharedUtils/Extensions.h"

namespace Tolvane::SharedUtils {

RampBase::RampBase() : rampCurve(engine::Curve::Linear()) {}

void RampBase::OnEnable() {
  if (startOnEnable || (resumeOnEnable && started)) StartRamp();
}

void RampBase::StartRamp() {
  if (!Object().ActiveInTree()) {
    started = true;
    return;
  }
  // Must come before started is set, because StopRamp clears that flag.
  StopRamp();
  started = true;
  Events.CallStart();
  rampRoutine = Extensions::StartTimerRoutine(
      *this, 0.0f, duration, [this](float t) { UpdateValues(rampCurve.Evaluate(t)); }, {},
      [this] {
        // Forgotten before the end event, so a listener that calls StopRamp does not raise the
        // event a second time.
        rampRoutine = {};
        Events.CallEnd();
        if (resetOnEnd) ResetValues();
        started = false;
      },
      false);
}

void RampBase::StopRamp() {
  if (rampRoutine) {
    StopRoutine(rampRoutine);
    Events.CallEnd();
  }
  if (resetOnEnd) ResetValues();
  started = false;
}

}  // namespace Tolvane::SharedUtils

REFLECT_TYPE(Tolvane::SharedUtils::RampBase, engine::Component) {
  REFLECT_NO_FACTORY();
  REFLECT_FIELD(rampCurve);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(resetOnEnd);
  REFLECT_FIELD(startOnEnable);
  REFLECT_FIELD(resumeOnEnable);
  REFLECT_METHOD(StartRamp);
  REFLECT_METHOD(StopRamp);
}
