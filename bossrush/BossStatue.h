#pragma once

#include "engine/core/Component.h"

// A statue of the boss rush for one boss.
class BossStatue : public engine::Component {
 public:
  // A statue's saved state, held by value in the player data; its field names are saved.
  struct Completion {
    bool hasBeenSeen = false;
    bool isUnlocked = false;
    bool completedTier1 = false;
    bool completedTier2 = false;
    bool completedTier3 = false;
    bool seenTier3Unlock = false;
    bool usingAltVersion = false;

    // All seven flags false.
    static Completion None() { return Completion{}; }

    friend bool operator==(const Completion&, const Completion&) = default;
  };
};
