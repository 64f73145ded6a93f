/*
 * Takes a square root on entry and, with `everyFrame`, on each frame.
 */
#include "actions/data/FloatSquareRoot.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatSquareRoot, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(result);
  REFLECT_FIELD(everyFrame);
}

void FloatSquareRoot::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void FloatSquareRoot::OnFrame() { Apply(); }

void FloatSquareRoot::Apply() {
  // A negative input stores not-a-number; the source variable is only read.
  if (!result.IsNone()) result.SetValue(std::sqrt(floatVariable.Value()));
}
