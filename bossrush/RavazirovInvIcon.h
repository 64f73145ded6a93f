#pragma once

#include <vector>

#include "bossrush/BossScene.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class SpriteDraw;
}  // namespace engine

// The ravazirov in the inventory: its sprite tells whether a new statue is waiting, or whether
// every listed boss is unlocked (always so in a boss-rush game).
class RavazirovInvIcon : public engine::Component {
 public:
  // A boss that counts only where its tests all pass.
  struct BossSceneExtra {
    engine::Ref<BossScene> bossScene;
    std::vector<BossScene::BossTest> extraTests;

    // True when a test fails (the boss does not apply), else whether the scene is set and
    // unlocked for the ravazirov.
    bool IsUnlocked() const;
  };

  engine::Asset<engine::Sprite> normalSprite;
  engine::Asset<engine::Sprite> newBossSprite;
  engine::Asset<engine::Sprite> allBossesSprite;
  std::vector<engine::Ref<BossScene>> bosses;
  std::vector<BossSceneExtra> extraBosses;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

  void OnCreate() override;
  void OnEnable() override;
};
