#pragma once

#include "engine/core/Component.h"

// Unlocks the permadeath game mode for every save of this installation; placed in the scene
// that earns it, and also reached by the cheat codes.
class PermadeathUnlock final : public engine::Component {
 public:
  // Sets the game manager's status record "RecPermadeathMode" to 1 and saves the status
  // records; nothing without a game manager.
  static void Unlock();

 protected:
  void OnStart() override;
};
