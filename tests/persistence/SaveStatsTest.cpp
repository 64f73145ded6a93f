/*
 * Checks the figures derived from a save's raw numbers: play time split into parts and texts, the
 * completion percentage and the count of reserve vessels. Table rows carry raw input beside the
 * expected output, and SCOPED_TRACE names the failing row. The stats are built through the long
 * positional constructor or filled field by field.
 */
#include "persistence/SaveStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct PlayTimeCase {
  float raw;
  int hours, minutes, seconds;
  std::string hhmm, hhmmss;
};

TEST(SaveStatsTest, PlayTimeTexts) {
  // A row holds raw seconds, the three whole parts, then the two texts. Time is rounded to
  // milliseconds first and then cut to whole seconds, so 59.4 s is 59400 ms and shows 59. NaN
  // counts as zero time.
  const std::vector<PlayTimeCase> cases = {
      {0.0f, 0, 0, 0, "0m", "0m 00s"},
      {59.0f, 0, 0, 59, "0m", "0m 59s"},
      {61.0f, 0, 1, 1, "1m", "1m 01s"},
      {3599.0f, 0, 59, 59, "59m", "59m 59s"},
      {3725.0f, 1, 2, 5, "1h 02m", "1h 02m 05s"},
      {90061.0f, 25, 1, 1, "25h 01m", "25h 01m 01s"},
      // 3599.99951171875 s is 3599999.5 ms: rounds up to the full hour.
      {3599.9995f, 1, 0, 0, "1h 00m", "1h 00m 00s"},
      {59.4f, 0, 0, 59, "0m", "0m 59s"},
      {NAN, 0, 0, 0, "0m", "0m 00s"},
  };
  for (const PlayTimeCase& c : cases) {
    SCOPED_TRACE(c.raw);
    const SaveStats stats(5, 0, GlobalEnums::MapZone::TOWN, c.raw, 0, 0, false, 0.0f, false);
    EXPECT_EQ(stats.playTimeStruct.Hours(), c.hours);
    EXPECT_EQ(stats.playTimeStruct.Minutes(), c.minutes);
    EXPECT_EQ(stats.playTimeStruct.Seconds(), c.seconds);
    EXPECT_EQ(stats.playTimeStruct.HasHours(), c.hours > 0);
    // The hour part shows only above zero hours, and minutes get two digits only behind it: 61 s
    // gives "1m", 3725 s gives "1h 02m".
    EXPECT_EQ(stats.GetPlaytimeHHMM(), c.hhmm);
    EXPECT_EQ(stats.GetPlaytimeHHMMSS(), c.hhmmss);
  }
}

TEST(SaveStatsTest, PlayTimeParts) {
  const PlayTime t{3725.0f};
  // The count is in milliseconds: 3725 s * 1000.
  EXPECT_EQ(t.time().count(), 3725000);
  EXPECT_TRUE(t.HasMinutes());
  EXPECT_FALSE(PlayTime{59.0f}.HasMinutes());
  EXPECT_TRUE(PlayTime{60.0f}.HasMinutes());
}

TEST(SaveStatsTest, ConstructionKeepsTheValuesInOrder) {
  // The numbers all differ, so two numeric arguments stored in each other's place would show.
  const SaveStats stats(9, 1200, GlobalEnums::MapZone::CITY, 61.0f, 66, 1, true, 57.0f, true);
  EXPECT_EQ(stats.maxHealth, 9);
  EXPECT_EQ(stats.geo, 1200);
  EXPECT_EQ(stats.mapZone, GlobalEnums::MapZone::CITY);
  EXPECT_EQ(stats.playTime, 61.0f);
  EXPECT_EQ(stats.playTimeStruct.RawTime, 61.0f);
  EXPECT_EQ(stats.maxMPReserve, 66);
  EXPECT_EQ(stats.permadeathMode, 1);
  EXPECT_TRUE(stats.bossRushMode);
  EXPECT_EQ(stats.completionPercentage, 57.0f);
  EXPECT_TRUE(stats.unlockedCompletionRate);
}

TEST(SaveStatsTest, CompletionAndVessels) {
  struct Row {
    float completion;
    std::string text;
  };
  for (const Row& row : {Row{0.0f, "0%"}, Row{57.0f, "57%"}, Row{112.0f, "112%"}, Row{106.0f, "106%"}}) {
    SCOPED_TRACE(row.text);
    SaveStats stats;
    stats.completionPercentage = row.completion;
    EXPECT_EQ(stats.GetCompletionPercentage(), row.text);
  }
  struct Vessels {
    int reserve, shown;
  };
  // One vessel shows per full 33 of reserve, rounded down: 65 / 33 gives 1, 66 / 33 gives 2.
  for (const Vessels& row : {Vessels{0, 0}, Vessels{32, 0}, Vessels{33, 1}, Vessels{65, 1}, Vessels{66, 2},
                             Vessels{99, 3}}) {
    SCOPED_TRACE(row.reserve);
    SaveStats stats;
    stats.maxMPReserve = row.reserve;
    EXPECT_EQ(stats.GetMPSlotsVisible(), row.shown);
  }
}

}  // namespace
