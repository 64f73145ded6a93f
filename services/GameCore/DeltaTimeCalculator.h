#pragma once

#include <cstdint>

namespace Tolvane::GameCore {

// Milliseconds between readings of a monotonic stopwatch (the wall clock's stopwatch, which
// tests replace). Not thread-safe: one thread uses it.
class DeltaTimeCalculator {
 public:
  // Starts the stopwatch; the next delta counts from now.
  void Start();
  // Stops and zeroes the stopwatch.
  void Reset();
  // The reading minus the previous one; remembers the reading.
  int64_t GetDeltaTimeMillis();
  float GetDeltaTimeSeconds();

 private:
  struct Stopwatch {
    bool running = false;
    int64_t startedAt = 0;
    int64_t elapsedBefore = 0;
    int64_t ElapsedMilliseconds() const;
  };

  Stopwatch _stopwatch;
  int64_t _lastElapsedMilliseconds = 0;
};

}  // namespace Tolvane::GameCore
