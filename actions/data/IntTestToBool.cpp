/*
 * Compares two ints on entry and, with everyFrame, on later frames, writing all three outputs
 * without checking whether they are none.
 */
#include "actions/data/IntTestToBool.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(IntTestToBool, engine::Action) {
  REFLECT_FIELD(int1);
  REFLECT_FIELD(int2);
  REFLECT_FIELD(equalBool);
  REFLECT_FIELD(lessThanBool);
  REFLECT_FIELD(greaterThanBool);
  REFLECT_FIELD(everyFrame);
}

void IntTestToBool::Reset() {
  int1 = engine::IntParam(0);
  int2 = engine::IntParam(0);
  equalBool = engine::BoolParam();
  lessThanBool = engine::BoolParam();
  greaterThanBool = engine::BoolParam();
  everyFrame = false;
}

void IntTestToBool::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void IntTestToBool::OnFrame() { Test(); }

void IntTestToBool::Test() {
  const int a = int1.Value();
  const int b = int2.Value();
  // Exactly one of the three comparisons holds for any pair: 7 and 3 give false, false and true.
  equalBool.SetValue(a == b);
  lessThanBool.SetValue(a < b);
  greaterThanBool.SetValue(a > b);
}
