#pragma once

#include <chrono>
#include <cstdint>

// A saved play time in seconds, split into hours, minutes and seconds for display.
struct PlayTime {
  float RawTime = 0.0f;

  // RawTime to the nearest whole millisecond; a time that is not finite reads as zero.
  std::chrono::milliseconds time() const;
  bool HasHours() const;
  // Whole total hours; may pass 24.
  int Hours() const;
  // The minutes and seconds parts, 0 to 59.
  int Minutes() const;
  int Seconds() const;
  bool HasMinutes() const;
};
