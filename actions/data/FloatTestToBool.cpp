/*
 * Compares two floats and writes three separate bools, on entry and, with `everyFrame`, on each
 * frame.
 */
#include "actions/data/FloatTestToBool.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatTestToBool, engine::Action) {
  REFLECT_FIELD(float1);
  REFLECT_FIELD(float2);
  REFLECT_FIELD(tolerance);
  REFLECT_FIELD(equalBool);
  REFLECT_FIELD(lessThanBool);
  REFLECT_FIELD(greaterThanBool);
  REFLECT_FIELD(everyFrame);
}

void FloatTestToBool::Reset() {
  float1 = engine::FloatParam(0.0f);
  float2 = engine::FloatParam(0.0f);
  tolerance = engine::FloatParam(0.0f);
  equalBool = engine::BoolParam();
  lessThanBool = engine::BoolParam();
  greaterThanBool = engine::BoolParam();
  everyFrame = false;
}

void FloatTestToBool::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void FloatTestToBool::OnFrame() { Test(); }

void FloatTestToBool::Test() {
  const float a = float1.Value();
  const float b = float2.Value();
  // Only equality uses the tolerance, so two bools can be true together: 1 and 1.05 with a
  // tolerance of 0.1 are equal and also less-than. If either input is not-a-number, all three are
  // false.
  equalBool.SetValue(std::fabs(a - b) <= tolerance.Value());
  lessThanBool.SetValue(a < b);
  greaterThanBool.SetValue(a > b);
}
