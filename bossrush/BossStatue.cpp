#include "bossrush/BossStatue.h"

#include "engine/reflect/Reflect.h"

// Saved in save slots in this order.
REFLECT_RECORD(BossStatue::Completion) {
  REFLECT_FIELD(hasBeenSeen);
  REFLECT_FIELD(isUnlocked);
  REFLECT_FIELD(completedTier1);
  REFLECT_FIELD(completedTier2);
  REFLECT_FIELD(completedTier3);
  REFLECT_FIELD(seenTier3Unlock);
  REFLECT_FIELD(usingAltVersion);
}
