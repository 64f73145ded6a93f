/*
 * Scales a float variable in place on entry, then per frame or physics step while `everyFrame`
 * keeps the action running.
 */
#include "actions/data/FloatMultiplyV2.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatMultiplyV2, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(multiplyBy);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(fixedUpdate);
}

void FloatMultiplyV2::OnPreprocess() { SetPhysicsStepFlag(); }

void FloatMultiplyV2::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void FloatMultiplyV2::OnFrame() {
  if (!fixedUpdate) Apply();
}

void FloatMultiplyV2::OnPhysicsStep() {
  if (fixedUpdate) Apply();
}

// The effect compounds by the number of runs, not by elapsed time: 0.5 takes 1 to 0.5, then 0.25.
void FloatMultiplyV2::Apply() { floatVariable.SetValue(floatVariable.Value() * multiplyBy.Value()); }
