/*
 * Holds the figures of one saved game and turns them into display texts. The time texts read
 * playTimeStruct, not playTime itself.
 */
#include "persistence/SaveStats.h"

#include "engine/core/Format.h"

// The only place where playTimeStruct is filled from the play time. Assigning the public playTime
// later does not change the time texts.
SaveStats::SaveStats(int maxHealth, int geo, GlobalEnums::MapZone mapZone, float playTime, int maxMPReserve,
                     int permadeathMode, bool bossRushMode, float completionPercentage, bool unlockedCompletionRate)
    : maxHealth(maxHealth),
      geo(geo),
      mapZone(mapZone),
      playTime(playTime),
      maxMPReserve(maxMPReserve),
      permadeathMode(permadeathMode),
      bossRushMode(bossRushMode),
      completionPercentage(completionPercentage),
      unlockedCompletionRate(unlockedCompletionRate),
      playTimeStruct{playTime} {}

std::string SaveStats::GetPlaytimeHHMM() const {
  // Only the leading unit goes unpadded; the ones after it take two digits.
  if (playTimeStruct.HasHours()) return engine::Format("{0:0}h {1:00}m", playTimeStruct.Hours(), playTimeStruct.Minutes());
  return engine::Format("{0:0}m", playTimeStruct.Minutes());
}

std::string SaveStats::GetPlaytimeHHMMSS() const {
  if (playTimeStruct.HasHours()) {
    return engine::Format("{0:0}h {1:00}m {2:00}s", playTimeStruct.Hours(), playTimeStruct.Minutes(),
                          playTimeStruct.Seconds());
  }
  return engine::Format("{0:0}m {1:00}s", playTimeStruct.Minutes(), playTimeStruct.Seconds());
}

std::string SaveStats::GetCompletionPercentage() const { return engine::Format("{0}", completionPercentage) + "%"; }

// One vessel per full 33 points, rounded down: 65 gives 1, 66 gives 2 and 99 gives 3. Nothing is
// clamped here.
int SaveStats::GetMPSlotsVisible() const { return maxMPReserve / 33; }
