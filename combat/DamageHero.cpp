#include "combat/DamageHero.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DamageHero, engine::Component) {
  REFLECT_FIELD(damageDealt);
  REFLECT_FIELD(hazardType);
  REFLECT_FIELD(shadowDashHazard);
}
