/*
 * Mirrors an angle on entry, wraps it by whole turns, stores it and finishes.
 */
#include "actions/data/ReflectAngle.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ReflectAngle, engine::Action) {
  REFLECT_FIELD(angle);
  REFLECT_FIELD(reflectHorizontally);
  REFLECT_FIELD(reflectVertically);
  REFLECT_FIELD(storeResult);
}

void ReflectAngle::Reset() {
  angle = engine::FloatParam();
  reflectHorizontally = false;
  reflectVertically = false;
  storeResult = engine::FloatParam();
}

void ReflectAngle::OnEnter() {
  float a = angle.Value();
  // With both flags set, 30 becomes 150 and then -150; with neither set, 400 wraps to 40.
  if (reflectHorizontally) a = 180.0f - a;
  if (reflectVertically) a = -a;
  while (a > 360.0f) a -= 360.0f;
  while (a < -360.0f) a += 360.0f;
  storeResult.SetValue(a);
  Finish();
}
