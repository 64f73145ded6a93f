#pragma once

#include <string>

#include "flow/GlobalEnums.h"
#include "persistence/PlayTime.h"

// What a save-slot button shows of a saved game, without installing it.
class SaveStats {
 public:
  SaveStats() = default;
  SaveStats(int maxHealth, int geo, GlobalEnums::MapZone mapZone, float playTime, int maxMPReserve, int permadeathMode,
            bool bossRushMode, float completionPercentage, bool unlockedCompletionRate);

  int maxHealth = 0;
  int geo = 0;
  GlobalEnums::MapZone mapZone = GlobalEnums::MapZone::NONE;
  float playTime = 0.0f;
  int maxMPReserve = 0;
  int permadeathMode = 0;
  bool bossRushMode = false;
  float completionPercentage = 0.0f;
  bool unlockedCompletionRate = false;

  PlayTime playTimeStruct;

  // "1h 02m", or "2m" under an hour.
  std::string GetPlaytimeHHMM() const;
  // "1h 02m 05s", or "2m 05s" under an hour.
  std::string GetPlaytimeHHMMSS() const;
  // The completion in its shortest form, then "%" ("112%").
  std::string GetCompletionPercentage() const;
  // Soul vessels to show, 0 to 3.
  int GetMPSlotsVisible() const;
};
