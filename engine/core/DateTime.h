#pragma once

namespace engine {

// A calendar date and time of day, as the wall clock reports it (no time zone attached).
// Fields are plain; nothing is normalised. Month 1..12, day 1..31, hour 0..23.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
