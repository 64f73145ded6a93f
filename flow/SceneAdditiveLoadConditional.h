#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "persistence/PersistentBoolData.h"

// Adds an extra scene (a boss load) on top of its room when conditions on the player data, a
// stored world flag and the gate the hero came through hold, else an alternative scene or
// nothing. While a transition runs the loads queue themselves and the scene loader loads them
// in its boss phase; outside a transition they load at once.
class SceneAdditiveLoadConditional : public engine::Component {
 public:
  struct BoolTest {
    std::string playerDataBool;
    bool value = false;
  };
  struct IntTest {
    enum class TestType : int32_t {
      Equal = 0,
      Less = 1,
      More = 2,
      NotEqual = 3,
      LessOrEqual = 4,
      MoreOrEqual = 5,
    };
    std::string playerDataInt;
    std::string otherPlayerDataInt;
    int32_t value = 0;
    TestType testType = TestType::Equal;
  };

  std::string sceneNameToLoad;
  std::string altSceneNameToLoad;
  bool loadAlt = false;
  std::string needsPlayerDataBool;
  bool playerDataBoolValue = false;
  std::string needsPlayerDataInt;
  int32_t playerDataIntValue = 0;
  bool isIntValue = false;
  std::vector<BoolTest> extraBoolTests;
  std::vector<IntTest> extraIntTests;
  bool usePersistentBoolItem = false;
  PersistentBoolData persistentBoolData;
  std::string doorTrigger;
  bool sceneLoaded = false;
  PersistentBoolData saveStateData;
  bool skipExtraTests = false;

  // Queued entries hold handles: entries whose room is gone read absent and are skipped, but
  // they stay listed and keep ShouldLoadBoss true.
  static inline std::vector<engine::Ref<SceneAdditiveLoadConditional>> additiveSceneLoads;
  static inline bool loadInSequence = false;

  const std::string& SceneNameToLoad() const { return loadAlt ? altSceneNameToLoad : sceneNameToLoad; }
  static bool ShouldLoadBoss() { return !additiveSceneLoads.empty(); }
  // Loads every queued entry in turn, then clears loadInSequence.
  static engine::Routine LoadAll();
  engine::Routine LoadRoutine(bool callEvent);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ConditionsFailed() const;

  REFLECT_FRIEND;
};
