/*
 * Registers the strike enums for reflection and works out the direction a hit travels in.
 */
#include "combat/HitInstance.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(AttackTypes, "AttackTypes") {
  REFLECT_ENUM_VALUE(Nail);
  REFLECT_ENUM_VALUE(Generic);
  REFLECT_ENUM_VALUE(Spell);
  REFLECT_ENUM_VALUE(Acid);
  REFLECT_ENUM_VALUE(Splatter);
  REFLECT_ENUM_VALUE(RuinsWater);
  REFLECT_ENUM_VALUE(SharpShadow);
  REFLECT_ENUM_VALUE(NailBeam);
}

REFLECT_ENUM(SpecialTypes, "SpecialTypes") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Acid);
}

float HitInstance::GetActualDirection(const engine::Transform* target) const {
  const engine::SceneObject* source = Source.Get();
  if (source == nullptr || target == nullptr || !CircleDirection) return Direction;
  const engine::Vec3 from = source->Transform().Position();
  const engine::Vec3 to = target->Position();
  // Only x and y count. The factor turns radians into degrees: a source at (0, 0) and a target at
  // (0, 3) give atan2(3, 0), which is 90. Two equal positions give 0.
  return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}
