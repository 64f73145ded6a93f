/*
 * Adds to a float variable on entry, then repeats with `everyFrame` in either the frame or the
 * physics callback, as `fixedUpdate` selects.
 */
#include "actions/data/FloatAddV2.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatAddV2, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(add);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(perSecond);
  REFLECT_FIELD(fixedUpdate);
  REFLECT_FIELD(activeBool);
}

void FloatAddV2::Reset() {
  floatVariable = engine::FloatParam();
  add = engine::FloatParam();
  everyFrame = false;
  perSecond = false;
  fixedUpdate = false;
  activeBool = engine::BoolParam(false);
}

// Requested whatever `fixedUpdate` says; OnPhysicsStep makes the choice itself.
void FloatAddV2::OnPreprocess() { SetPhysicsStepFlag(); }

void FloatAddV2::OnWake() {
  if (fixedUpdate) SetPhysicsStepFlag();
}

void FloatAddV2::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void FloatAddV2::OnFrame() {
  if (!fixedUpdate) Apply();
}

void FloatAddV2::OnPhysicsStep() {
  if (fixedUpdate) Apply();
}

void FloatAddV2::Apply() {
  // None means no gate at all, while a given false blocks the addition.
  if (!activeBool.IsNone() && !activeBool.Value()) return;
  // Time::Delta answers the fixed step inside the physics phase, so both modes grow alike.
  const float amount = perSecond ? add.Value() * engine::Time::Delta() : add.Value();
  // With `perSecond`, an `add` of 10 and a step of 0.02 seconds adds 0.2.
  floatVariable.SetValue(floatVariable.Value() + amount);
}
