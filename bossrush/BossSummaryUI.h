#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Sprite;
class StateAnimator;
}  // namespace engine
class BossStatue;

// The summary screen: one line per statue version, its state as a sprite (locked, unlocked,
// highest tier beaten) and the boss name. The HUD goes away while it is up.
class BossSummaryUI : public engine::Component {
 public:
  // Its first image shows the state, its first text the name.
  engine::Ref<engine::SceneObject> listItemTemplate;
  // By state index: 0 locked, 1 unlocked, 2 to 4 tiers 1 to 3 beaten.
  std::vector<engine::Asset<engine::Sprite>> stateSprites;
  // The same for statues without tiers, whose index stops at 3.
  std::vector<engine::Asset<engine::Sprite>> noTierStateSprites;
  std::string defaultName = ".....";
  engine::Ref<engine::StateAnimator> animator;

  void SetupUI(const std::vector<engine::Ref<BossStatue>>& statues);
  void CreateListItem(BossStatue* bossStatue, bool isAlt);
  void Show();
  // Starts the close routine; nothing while the screen is not up.
  void Hide();
  engine::Routine Close();

  void OnCreate() override;
  void OnStart() override;
};
