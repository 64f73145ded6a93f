/*
 * Sets a random z rotation within the configured range at start and on enable, keeping x and y.
 */
#include "presentation/RandomRotationRange.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

void RandomRotationRange::OnStart() { Turn(); }
void RandomRotationRange::OnEnable() { Turn(); }

void RandomRotationRange::Turn() {
  engine::Transform& t = Transform();
  const engine::Vec3 euler = t.LocalEuler();
  // The angle is absolute: 10 to 20 never turns further on reuse.
  t.SetLocalEuler({euler.x, euler.y, engine::Random::Float(min, max)});
}

REFLECT_TYPE(RandomRotationRange, engine::Component) {
  REFLECT_FIELD(min);
  REFLECT_FIELD(max);
}
