/*
 * Flips a negative float variable to positive, on entry and, with everyFrame, on later frames.
 */
#include "actions/data/KeepFloatPositive.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(KeepFloatPositive, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(everyFrame);
}

void KeepFloatPositive::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void KeepFloatPositive::OnFrame() { Apply(); }

void KeepFloatPositive::Apply() {
  const float v = floatVariable.Value();
  // -3.5 becomes 3.5; zero and NaN fail the test and stay unwritten.
  if (v < 0.0f) floatVariable.SetValue(-v);
}
