/*
 * Announces a boss scene through the icon, then adds the asset's name to the player's unlocked
 * list, all in one entry.
 */
#include "bossrush/ShowRavazirovIcon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/RavazirovIcon.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_ACTION(ShowRavazirovIcon, engine::Action) {
  REFLECT_FIELD(delay);
  REFLECT_FIELD(unlockBossScene);
}

void ShowRavazirovIcon::Reset() { delay = engine::FloatParam(); }

void ShowRavazirovIcon::OnEnter() {
  engine::Object* asset = unlockBossScene.Get();
  // Announced first: the unlock test sees the state before this unlock.
  RavazirovIcon::ShowIcon(delay.Value(), dynamic_cast<BossScene*>(asset));
  if (asset != nullptr) {
    // A reference, so the push below changes the player data itself.
    std::vector<std::string>& unlocked = PlayerData::instance().unlockedBossScenes;
    // Keeps names unique: entering twice with one asset stores it once.
    if (std::find(unlocked.begin(), unlocked.end(), asset->name) == unlocked.end()) unlocked.push_back(asset->name);
  }
  Finish();
}
