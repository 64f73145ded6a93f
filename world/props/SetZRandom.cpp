/*
 * Draws a depth between zMin and zMax and hands it to SetPositionZ; both default to 0.
 */
#include "world/props/SetZRandom.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(SetZRandom, engine::Component) {
  REFLECT_FIELD(zMin);
  REFLECT_FIELD(zMax);
}

void SetZRandom::OnEnable() { Extensions::SetPositionZ(Transform(), engine::Random::Float(zMin, zMax)); }
