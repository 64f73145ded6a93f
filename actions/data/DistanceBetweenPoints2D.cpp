/*
 * Measures the distance between two 2D points on entry and, with `everyFrame`, on each frame, so
 * moving points are followed.
 */
#include "actions/data/DistanceBetweenPoints2D.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DistanceBetweenPoints2D, engine::Action) {
  REFLECT_FIELD(distanceResult);
  REFLECT_FIELD(point1);
  REFLECT_FIELD(point2);
  REFLECT_FIELD(everyFrame);
}

void DistanceBetweenPoints2D::Reset() {
  distanceResult = engine::FloatParam();
  point1 = engine::Vec2Param();
  point2 = engine::Vec2Param();
  everyFrame = false;
}

void DistanceBetweenPoints2D::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void DistanceBetweenPoints2D::OnFrame() { Compute(); }

void DistanceBetweenPoints2D::Compute() {
  // An absent result ends the step before any work is done.
  if (distanceResult.IsAbsent()) return;
  const engine::Vec2 a = point1.Value();
  const engine::Vec2 b = point2.Value();
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // The differences are squared, so the order of the points does not matter: (1, 1) and (4, 5)
  // give 5 either way.
  distanceResult.SetValue(std::sqrt(dx * dx + dy * dy));
}
