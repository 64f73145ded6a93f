/*
 * Derives every displayed part from the one rounded millisecond count of time(), so the parts
 * agree with each other: 59.9996 seconds rounds to 60000 ms and reads as one minute and zero
 * seconds.
 */
#include "persistence/PlayTime.h"

#include <cmath>

namespace {

constexpr int64_t MsPerSecond = 1000;
constexpr int64_t MsPerMinute = 60 * MsPerSecond;
constexpr int64_t MsPerHour = 60 * MsPerMinute;
// Far beyond any play time, and well inside what a millisecond count can hold.
constexpr double MaxSeconds = 1.0e12;

}  // namespace

std::chrono::milliseconds PlayTime::time() const {
  const double seconds = RawTime;
  if (!std::isfinite(seconds)) return std::chrono::milliseconds(0);
  // Bounding the seconds first keeps the product within 1e15, which llround can return without
  // overflow.
  const double clamped = std::fmax(-MaxSeconds, std::fmin(MaxSeconds, seconds));
  return std::chrono::milliseconds(std::llround(clamped * 1000.0));
}

bool PlayTime::HasHours() const { return time().count() >= MsPerHour; }

int PlayTime::Hours() const { return static_cast<int>(time().count() / MsPerHour); }

int PlayTime::Minutes() const { return static_cast<int>(time().count() / MsPerMinute % 60); }

int PlayTime::Seconds() const { return static_cast<int>(time().count() / MsPerSecond % 60); }

bool PlayTime::HasMinutes() const { return time().count() >= MsPerMinute; }
