#pragma once

// Unlocks the permadeath game mode for every save of this installation.
class PermadeathUnlock final {
 public:
  PermadeathUnlock() = delete;

  // Sets the game manager's status record "RecPermadeathMode" to 1 and saves the status
  // records; nothing without a game manager.
  static void Unlock();
};
