/*
 * On entry, stores the chosen damage in the target's DamageHero, if one is found.
 */
#include "combat/SetDamageHeroAmount.h"

#include "combat/DamageHero.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetDamageHeroAmount, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(damageDealt);
}

void SetDamageHeroAmount::Reset() {
  target = engine::OwnerObject();
  // None until chosen, so an unset action leaves the target's present damage alone.
  damageDealt = engine::IntParam::None();
}

void SetDamageHeroAmount::OnEnter() {
  DamageHero* damageHero = FSMUtility::GetSafe<DamageHero>(target, *this);
  if (damageHero != nullptr && !damageDealt.IsNone()) damageHero->damageDealt = damageDealt.Value();
  Finish();
}
