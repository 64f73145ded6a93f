#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/DateTime.h"

namespace engine {

// Calendar time and a stopwatch, for the few things that need the date (save summaries, stamps,
// timing of background work). Never used for frame timing. Tests replace the source.
class WallClock {
 public:
  struct Source {
    std::function<DateTime()> localNow;
    std::function<int64_t()> utcTicks;           // 100-ns ticks since 0001-01-01 00:00 UTC
    std::function<int64_t()> stopwatchMilliseconds;  // monotonic
  };

  static DateTime LocalNow();
  static int64_t UtcTicks();
  static int64_t StopwatchMilliseconds();

  // Replaces the source; an empty member keeps the system's one. Reset() restores all.
  static void Set(Source source);
  static void Reset();

  // Ticks of a UTC calendar date.
  static int64_t TicksOf(const DateTime& utc);
  static DateTime DateOfTicks(int64_t ticks);
};

}  // namespace engine
