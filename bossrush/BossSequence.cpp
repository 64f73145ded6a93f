#include "bossrush/BossSequence.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSequence, engine::Object) {
  REFLECT_FIELD(maxHealth);
  REFLECT_FIELD(nailDamage);
  REFLECT_FIELD(lowerNailDamagePercentage);
}
