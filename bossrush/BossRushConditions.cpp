/*
 * Answers yes-or-no questions about the boss rush for state machines, each through its own IsTrue.
 * Most of them ask BossSequenceController; the others ask a boss scene asset or the player data.
 * The conditions that take parameters also override Reset, which lets the base class reset itself
 * before they clear their own fields.
 */
#include "bossrush/BossRushConditions.h"

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_ENUM(CVCheckBoundHeart::CheckSource, "CVCheckBoundHeart.CheckSource") {
  REFLECT_ENUM_VALUE(Regular);
  REFLECT_ENUM_VALUE(Duvo);
}

REFLECT_ACTION(CVCheckBossSceneUnlocked, FSMUtility::CheckFsmStateAction) {
  REFLECT_FIELD(bossScene);
  REFLECT_FIELD(checkSource);
}
REFLECT_ACTION(CVCheckIfFirstBossScene, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(CVCheckIfLastBossScene, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(CVCheckIfBossSequence, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(CVCheckBossSequenceList, FSMUtility::CheckFsmStateAction) { REFLECT_FIELD(tierList); }
REFLECT_ACTION(CVCheckBoundHeart, FSMUtility::CheckFsmStateAction) {
  REFLECT_FIELD(healthNumber);
  REFLECT_FIELD(checkSource);
}
REFLECT_ACTION(CVCheckBoundNail, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(CVCheckBoundCharms, FSMUtility::CheckFsmStateAction) {}
REFLECT_ACTION(CVCheckIsBossRushMode, FSMUtility::CheckFsmStateAction) {}

void CVCheckBossSceneUnlocked::Reset() {
  CheckFsmStateAction::Reset();
  bossScene = engine::AssetParam<BossScene>();
}

bool CVCheckBossSceneUnlocked::IsTrue() const {
  const BossScene* scene = bossScene.Get();
  // With no scene set the condition is false.
  return scene != nullptr && scene->IsUnlocked(checkSource);
}

// An index below zero counts as the first scene too.
bool CVCheckIfFirstBossScene::IsTrue() const { return BossSequenceController::BossIndex() <= 0; }

bool CVCheckIfLastBossScene::IsTrue() const {
  // With a count of 5, index 4 gives false and index 5 gives true.
  return BossSequenceController::BossIndex() >= BossSequenceController::BossCount();
}

bool CVCheckIfBossSequence::IsTrue() const { return BossSequenceController::IsInSequence(); }

void CVCheckBossSequenceList::Reset() {
  CheckFsmStateAction::Reset();
  tierList = engine::AssetParam<BossSequence>();
}

bool CVCheckBossSequenceList::IsTrue() const { return BossSequenceController::CheckIfSequence(tierList.Get()); }

void CVCheckBoundHeart::Reset() {
  CheckFsmStateAction::Reset();
  healthNumber = engine::IntParam::None();
  checkSource = CheckSource::Regular;
}

bool CVCheckBoundHeart::IsTrue() const {
  // Stays at -1 if checkSource holds neither listed value, and the comparison below then fails for
  // any health of -1 or more.
  int threshold = -1;
  switch (checkSource) {
    case CheckSource::Regular:
      threshold = healthNumber.Value();
      break;
    case CheckSource::Duvo:
      // The Duvo fight counts its masks on a smaller scale than the hero's.
      threshold = static_cast<int>(static_cast<float>(healthNumber.Value()) * 0.71428573f) + 1;
      break;
  }
  // The comparison is strict: for a threshold of 5, a bound maximum of 4 gives true and 5 gives
  // false. Without the shell binding the answer is false and the maximum is not asked for.
  return BossSequenceController::BoundShell() && BossSequenceController::BoundMaxHealth() < threshold;
}

bool CVCheckBoundNail::IsTrue() const { return BossSequenceController::BoundNail(); }

bool CVCheckBoundCharms::IsTrue() const { return BossSequenceController::BoundCharms(); }

bool CVCheckIsBossRushMode::IsTrue() const { return PlayerData::instance().bossRushMode; }
