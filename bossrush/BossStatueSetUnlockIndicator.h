#pragma once

#include "bossrush/BossStatue.h"
#include "engine/core/Component.h"

// Clears the player data's new-statue flag once every statue of the loaded scenes that was new
// on arrival has been looked at. Versions that are always unlocked are never marked seen, so
// they are not counted as new.
class BossStatueSetUnlockIndicator : public engine::Component {
 public:
  // Statues of the scene still new.
  int newStatueCount = 0;

  static bool CheckIfNewBossStatue(const BossStatue::Completion& completion) {
    return completion.isUnlocked && !completion.hasBeenSeen;
  }

  void OnStart() override;

 private:
  void OnSeenNewStatue();
};
