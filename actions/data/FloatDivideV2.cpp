/*
 * Divides a float variable in place on entry, even with `fixedUpdate`, then repeats per frame or
 * physics step if `everyFrame` is set.
 */
#include "actions/data/FloatDivideV2.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatDivideV2, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(divideBy);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(fixedUpdate);
}

void FloatDivideV2::OnPreprocess() { SetPhysicsStepFlag(); }

void FloatDivideV2::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void FloatDivideV2::OnFrame() {
  if (!fixedUpdate) Apply();
}

void FloatDivideV2::OnPhysicsStep() {
  if (fixedUpdate) Apply();
}

// Repeats compound: dividing by 2 takes 8 to 4, then 2.
void FloatDivideV2::Apply() { floatVariable.SetValue(floatVariable.Value() / divideBy.Value()); }
