/*
 * Squares `knownDistance` on entry, for instance 3 into 9, and keeps it in a private field; with
 * `everyFrame` set it does not finish itself afterwards.
 */
#include "actions/data/CompareDistance2D.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CompareDistance2D, engine::Action) {
  REFLECT_FIELD(point1);
  REFLECT_FIELD(point2);
  REFLECT_FIELD(knownDistance);
  REFLECT_FIELD(everyFrame);
}

void CompareDistance2D::Reset() {
  point1 = engine::Vec2Param();
  point2 = engine::Vec2Param();
  knownDistance = engine::FloatParam();
  everyFrame = false;
}

void CompareDistance2D::OnEnter() {
  const float d = knownDistance.Value();
  squaredDistance = d * d;
  if (!everyFrame) Finish();
}
