/*
 * Stores the direction between two points on entry, and again on later frames when everyFrame
 * keeps the action unfinished.
 */
#include "actions/data/GetAngleBetweenPoints.h"

#include "actions/data/Angles.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetAngleBetweenPoints, engine::Action) {
  REFLECT_FIELD(point1);
  REFLECT_FIELD(point2);
  REFLECT_FIELD(storeAngle);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void GetAngleBetweenPoints::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void GetAngleBetweenPoints::OnFrame() { Compute(); }

void GetAngleBetweenPoints::Compute() {
  const engine::Vec3 a = point1.Value();
  const engine::Vec3 b = point2.Value();
  // The y difference goes first: point1 (3, 5) and point2 (3, 2) pass 3 and 0, which gives 90.
  storeAngle.SetValue(data::AngleDeg(a.y - b.y, a.x - b.x));
}
