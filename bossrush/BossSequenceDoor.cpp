#include "bossrush/BossSequenceDoor.h"

#include "engine/reflect/Reflect.h"

// Saved in save slots in this order.
REFLECT_RECORD(BossSequenceDoor::Completion) {
  REFLECT_FIELD(canUnlock);
  REFLECT_FIELD(unlocked);
  REFLECT_FIELD(completed);
  REFLECT_FIELD(allBindings);
  REFLECT_FIELD(noHits);
  REFLECT_FIELD(boundNail);
  REFLECT_FIELD(boundShell);
  REFLECT_FIELD(boundCharms);
  REFLECT_FIELD(boundSoul);
  REFLECT_FIELD(viewedBossSceneCompletions);
}
