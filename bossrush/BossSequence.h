#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "bossrush/BossScene.h"

// A data asset: the boss scenes a door runs one after another, with the sequence's
// achievement, end scene and the strengths of the bindings chosen for the run. Read-only at
// run time; a resumed run finds it by its asset name.
//
// The queries take an index from 0 to Count() - 1. An index outside the list, or an entry
// whose asset is missing, has no scene: it reads as null, an empty name, not hidden, and
// cannot load.
class BossSequence : public engine::Object {
 public:
  // In play order, hidden ones included.
  std::vector<engine::Ref<BossScene>> bossScenes;
  // Locked while any scene that is not hidden is locked.
  bool useSceneUnlocks = true;
  // Alternatives: any one that holds unlocks the sequence.
  std::vector<BossScene::BossTest> tests;
  std::string achievementKey;
  // Shown after completion in place of the usual end scene.
  std::string customEndScene;
  // A player-data bool that limits the custom end scene to the first completion.
  std::string customEndScenePlayerData;
  // The nail damage cap under the nail binding.
  int nailDamage = 5;
  // The factor on the player's nail damage when it does not exceed the cap.
  float lowerNailDamagePercentage = 0.8f;
  // The hero's health maximum under the shell binding.
  int maxHealth = 5;

  int Count() const { return static_cast<int>(bossScenes.size()); }
  // The entry at `index`, replaced by its base when it is a locked variant that substitutes.
  BossScene* GetBossScene(int index) const;
  std::string GetSceneAt(int index) const;
  // The asset name of GetBossScene(index).
  std::string GetSceneObjectName(int index) const;
  // Hidden scenes load only while unlocked.
  bool CanLoad(int index) const;
  bool IsSceneHidden(int index) const;
  bool IsUnlocked() const;
};
