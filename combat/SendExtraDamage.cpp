#include "combat/SendExtraDamage.h"

#include "combat/ExtraDamageable.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendExtraDamage, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(extraDamageType);
}

void SendExtraDamage::Reset() {
  target = engine::OwnerObject();
  // A variable of its own named "Extra Damage Type", holding Spore until chosen.
  extraDamageType = engine::EnumParam<ExtraDamageTypes>(ExtraDamageTypes::Spore);
  extraDamageType.name = "Extra Damage Type";
}

void SendExtraDamage::OnEnter() {
  if (ExtraDamageable* receiver = FSMUtility::GetSafe<ExtraDamageable>(target, *this)) {
    receiver->RecieveExtraDamage(extraDamageType.Value());
  }
  Finish();
}
