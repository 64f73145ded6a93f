#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "persistence/PersistentBoolData.h"

namespace engine {
class Sprite;
}

// Who asks whether a boss scene is unlocked; the numbers are scene data.
enum class BossSceneCheckSource : int32_t {
  Sequence = 0,
  Statue = 1,
  Ravazirov = 2,
};

// A data asset: one boss fight of the boss rush. Its asset name is the key under which play
// unlocks it (the player data's `unlockedBossScenes`). Read-only at run time.
class BossScene : public engine::Object {
 public:
  struct BoolTest {
    std::string playerDataBool;
    bool value = false;
  };

  struct IntTest {
    enum class Comparison : int32_t {
      Equal = 0,
      NotEqual = 1,
      MoreThan = 2,
      LessThan = 3,
    };
    std::string playerDataInt;
    int value = 0;
    Comparison comparison = Comparison::Equal;
  };

  enum class SharedDataTest : int32_t {
    // Holds while the boss-rush mode has not been unlocked in the status records.
    CVUnlock = 0,
  };

  // One unlock condition; every part of it must hold.
  struct BossTest {
    // Used only when both its id and scene name are set.
    PersistentBoolData persistentBool;
    std::vector<BoolTest> boolTests;
    std::vector<IntTest> intTests;
    std::vector<SharedDataTest> sharedData;

    bool IsUnlocked() const;
  };

  std::string sceneName;
  // Alternatives: any one that holds unlocks the scene.
  std::vector<BossTest> bossTests;
  // The ordinary version this scene is a variant of.
  engine::Ref<BossScene> baseBoss;
  // In a sequence, a locked variant is replaced by its base.
  bool substituteBoss = false;
  engine::Asset<engine::Sprite> displayIcon;
  // Optional in a sequence: played only when unlocked, and shown in no slot.
  bool isHidden = false;
  bool forceAssetUnload = false;
  // For statues, a scene without tests stays locked until its name is in the unlock list.
  bool requireUnlock = false;
  engine::Ref<BossScene> tier1Scene;
  engine::Ref<BossScene> tier2Scene;
  engine::Ref<BossScene> tier3Scene;

  const engine::Asset<engine::Sprite>& DisplayIcon() const { return displayIcon; }
  bool ForceAssetUnload() const { return forceAssetUnload; }
  // The tier asset's scene, or this asset's own when the tier is not set.
  std::string Tier1Scene() const;
  std::string Tier2Scene() const;
  std::string Tier3Scene() const;

  // For sequences a variant also counts as unlocked once its base is. A base chain that loops
  // back is followed only up to the first scene met twice (logged once per asset).
  bool IsUnlocked(BossSceneCheckSource source) const;
  bool IsUnlockedSelf(BossSceneCheckSource source) const;

 private:
  REFLECT_FRIEND;

  mutable bool loggedBaseLoop_ = false;
};
