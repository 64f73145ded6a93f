#pragma once

#include <cstdint>

#include "bossrush/BossScene.h"
#include "engine/fsm/Param.h"
#include "foundation/FSMUtility.h"

class BossSequence;

// Conditions of the boss rush for the scenes' machines: each sends trueEvent or falseEvent on
// entry and finishes. Type and field names are stored in scene data.

class CVCheckBossSceneUnlocked final : public FSMUtility::CheckFsmStateAction {
 public:
  engine::AssetParam<BossScene> bossScene;
  // Not reset: the scene data's choice stands.
  BossSceneCheckSource checkSource = BossSceneCheckSource::Sequence;

  void Reset() override;
  bool IsTrue() const override;
};

class CVCheckIfFirstBossScene final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

// True once the index has moved past the last scene, not while it is fought.
class CVCheckIfLastBossScene final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

class CVCheckIfBossSequence final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

class CVCheckBossSequenceList final : public FSMUtility::CheckFsmStateAction {
 public:
  engine::AssetParam<BossSequence> tierList;

  void Reset() override;
  bool IsTrue() const override;
};

// Whether the shell binding holds the hero below a health number; the Duvo source scales the
// number to that fight's masks.
class CVCheckBoundHeart final : public FSMUtility::CheckFsmStateAction {
 public:
  enum class CheckSource : int32_t {
    Regular = 0,
    Duvo = 1,
  };

  engine::IntParam healthNumber;
  CheckSource checkSource = CheckSource::Regular;

  void Reset() override;
  bool IsTrue() const override;
};

class CVCheckBoundNail final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

class CVCheckBoundCharms final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

class CVCheckIsBossRushMode final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};
