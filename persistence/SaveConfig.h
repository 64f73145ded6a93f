#pragma once

#include <cstdint>

#include "engine/core/Object.h"

#include "persistence/PlayerData.h"

// Names the preset player-data sets of the build (a settings asset). Nothing in the game flow
// reads them.
class SaveConfig : public engine::Object {
 public:
  enum class SaveSet : int32_t {
    Default = 0,
    Test = 1,
    Full = 2,
  };

  SaveSet saveToUse = SaveSet::Default;
  PlayerData defaultPlayerData;
  PlayerData testPlayerData;
  PlayerData fullPlayerData;
};
