/*
 * Compares two ints on entry and, with everyFrame, on later frames, writing only those outputs
 * that are bound.
 */
#include "actions/data/IntCompareToBool.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(IntCompareToBool, engine::Action) {
  REFLECT_FIELD(integer1);
  REFLECT_FIELD(integer2);
  REFLECT_FIELD(equalBool);
  REFLECT_FIELD(lessThanBool);
  REFLECT_FIELD(greaterThanBool);
  REFLECT_FIELD(everyFrame);
}

void IntCompareToBool::Reset() {
  integer1 = engine::IntParam(0);
  integer2 = engine::IntParam(0);
  equalBool = engine::BoolParam();
  lessThanBool = engine::BoolParam();
  greaterThanBool = engine::BoolParam();
  everyFrame = false;
}

void IntCompareToBool::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void IntCompareToBool::OnFrame() { Test(); }

void IntCompareToBool::Test() {
  // Both inputs are read before any output is written, so the three answers describe the same
  // pair.
  const int a = integer1.Value();
  const int b = integer2.Value();
  // An output of none is skipped. For 2 and 5 the answers are false, true and false.
  if (!equalBool.IsNone()) equalBool.SetValue(a == b);
  if (!lessThanBool.IsNone()) lessThanBool.SetValue(a < b);
  if (!greaterThanBool.IsNone()) greaterThanBool.SetValue(a > b);
}
