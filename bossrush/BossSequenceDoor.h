#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// A door of the boss rush that opens a boss sequence.
class BossSequenceDoor : public engine::Component {
 public:
  // A door's saved state, held by value in the player data; its field names are saved.
  struct Completion {
    bool canUnlock = false;
    bool unlocked = false;
    bool completed = false;
    bool allBindings = false;
    bool noHits = false;
    bool boundNail = false;
    bool boundShell = false;
    bool boundCharms = false;
    bool boundSoul = false;
    std::vector<std::string> viewedBossSceneCompletions;

    // Every flag false, with a list of its own.
    static Completion None() { return Completion{}; }

    friend bool operator==(const Completion&, const Completion&) = default;
  };
};
