/*
 * Measures the straight-line distance between two points on entry and, with `everyFrame`, again on
 * each frame as the points change.
 */
#include "actions/data/DistanceBetweenPoints.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DistanceBetweenPoints, engine::Action) {
  REFLECT_FIELD(distanceResult);
  REFLECT_FIELD(point1);
  REFLECT_FIELD(point2);
  REFLECT_FIELD(ignoreZ);
  REFLECT_FIELD(everyFrame);
}

void DistanceBetweenPoints::Reset() {
  distanceResult = engine::FloatParam();
  point1 = engine::Vec3Param();
  point2 = engine::Vec3Param();
  ignoreZ = false;
  everyFrame = false;
}

void DistanceBetweenPoints::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void DistanceBetweenPoints::OnFrame() { Compute(); }

void DistanceBetweenPoints::Compute() {
  // With nowhere to store the result, the points are not even read.
  if (distanceResult.IsAbsent()) return;
  const engine::Vec3 a = point1.Value();
  const engine::Vec3 b = point2.Value();
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // Zeroing dz drops depth from the sum: (0, 0, 0) to (3, 4, 12) gives 13, but 5 with `ignoreZ`.
  const float dz = ignoreZ ? 0.0f : a.z - b.z;
  distanceResult.SetValue(std::sqrt(dx * dx + dy * dy + dz * dz));
}
