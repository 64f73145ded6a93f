/*
 * Counts the statues that are new when the component starts and lowers the count as each reports
 * being seen. At zero it clears the flag in the player data. If none is new at the start, no
 * listener is added and the flag stays as it was.
 */
#include "bossrush/BossStatueSetUnlockIndicator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(BossStatueSetUnlockIndicator, engine::Component) { REFLECT_FIELD_NOSAVE(newStatueCount); }

void BossStatueSetUnlockIndicator::OnStart() {
  for (BossStatue* statue : engine::World::FindAll<BossStatue>(false)) {
    const bool regularNew = !statue->isAlwaysUnlocked && CheckIfNewBossStatue(statue->StatueState());
    const bool dreamNew = !statue->isAlwaysUnlockedDream && CheckIfNewBossStatue(statue->DreamStatueState());
    // Both versions new count once: the statue raises its event once for both.
    if (!regularNew && !dreamNew) continue;
    ++newStatueCount;
    statue->OnSeenNewStatue.Add(*this, [this] { OnSeenNewStatue(); });
  }
}

void BossStatueSetUnlockIndicator::OnSeenNewStatue() {
  --newStatueCount;
  // With two new statues the first report leaves 1 and changes nothing; the second reaches 0 and
  // clears the flag.
  if (newStatueCount == 0) {
    PlayerData::instance().unlockedNewBossStatue = false;
  } else if (newStatueCount < 0) {
    engine::Log::Error("New statue count fell below zero. This means something has gone wrong!", &Object());
  }
}
