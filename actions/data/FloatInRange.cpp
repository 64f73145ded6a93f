/*
 * Tests a float against two inclusive bounds, on entry and, with `everyFrame`, on each frame.
 */
#include "actions/data/FloatInRange.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FloatInRange, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(lowerValue);
  REFLECT_FIELD(upperValue);
  REFLECT_FIELD(boolVariable);
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
  REFLECT_FIELD(everyFrame);
}

void FloatInRange::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void FloatInRange::OnFrame() { Test(); }

void FloatInRange::Test() {
  if (floatVariable.IsNone()) return;
  const float v = floatVariable.Value();
  // If the lower bound exceeds the upper one, no value is inside.
  const bool inside = lowerValue.Value() <= v && v <= upperValue.Value();
  // Written before the event, so its receivers read the new result.
  boolVariable.SetValue(inside);
  SendEvent(inside ? trueEvent : falseEvent);
}
