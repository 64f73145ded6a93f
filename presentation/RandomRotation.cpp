/*
 * Gives the object a random z rotation at start and on enable, leaving x and y alone.
 */
#include "presentation/RandomRotation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

void RandomRotation::OnStart() { Turn(); }
void RandomRotation::OnEnable() { Turn(); }

void RandomRotation::Turn() {
  engine::Transform& t = Transform();
  const engine::Vec3 euler = t.LocalEuler();
  // Replaces the old z angle, so repeated enables do not add up.
  t.SetLocalEuler({euler.x, euler.y, engine::Random::Float(0.0f, 360.0f)});
}

REFLECT_TYPE(RandomRotation, engine::Component) {}
