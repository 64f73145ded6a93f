#include "combat/DamageHero.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DamageHero, engine::Component) {
  REFLECT_FIELD(damageDealt);
  REFLECT_FIELD(hazardType);
  REFLECT_FIELD(shadowDashHazard);
  REFLECT_FIELD(resetOnEnable);
}

// An enemy's health manager zeroes the damage when it dies; a pooled enemy enabled again gets
// its first value back.
void DamageHero::OnEnable() {
  if (!resetOnEnable) return;
  if (!initialValue) {
    initialValue = damageDealt;
  } else {
    damageDealt = *initialValue;
  }
}
