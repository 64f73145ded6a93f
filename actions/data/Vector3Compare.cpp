/*
 * Compares two vectors part by part on entry, and each frame while everyFrame is set, sending one
 * of two events each time.
 */
#include "actions/data/Vector3Compare.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(Vector3Compare, engine::Action) {
  REFLECT_FIELD(vector3Variable1);
  REFLECT_FIELD(vector3Variable2);
  REFLECT_FIELD(tolerance);
  REFLECT_FIELD(equal);
  REFLECT_FIELD(notEqual);
  REFLECT_FIELD(everyFrame);
}

void Vector3Compare::Reset() {
  vector3Variable1 = engine::Vec3Param();
  vector3Variable2 = engine::Vec3Param();
  tolerance = engine::FloatParam(0.0f);
  equal = engine::EventRef();
  notEqual = engine::EventRef();
  everyFrame = false;
}

void Vector3Compare::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void Vector3Compare::OnFrame() { Test(); }

void Vector3Compare::Test() {
  const engine::Vec3 a = vector3Variable1.Value();
  const engine::Vec3 b = vector3Variable2.Value();
  const float tol = tolerance.Value();
  // One part beyond the tolerance is enough for notEqual, while a difference equal to it still
  // passes: with tolerance 0.5, parts 1 and 1.5 match.
  if (std::fabs(a.x - b.x) > tol || std::fabs(a.y - b.y) > tol || std::fabs(a.z - b.z) > tol) {
    SendEvent(notEqual);
    return;
  }
  SendEvent(equal);
}

std::string Vector3Compare::ErrorCheck() {
  // One event is enough to pass; an empty string means no error.
  if (equal.IsEmpty() && notEqual.IsEmpty()) return "Action sends no events!";
  return std::string();
}
