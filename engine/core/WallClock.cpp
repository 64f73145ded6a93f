/*
 * Answers time queries from the system clocks unless a replacement is installed, and converts
 * between calendar dates and 100-ns ticks. Each getter looks at its own member of the shared
 * source first, so one clock can be replaced while the others stay real. Both conversions go
 * through a day number relative to 1970-01-01, which EpochDays shifts to the tick origin in year
 * 1. The shared source has no lock, so replace it before other threads ask for the time.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

WallClock::Source& Override() {
  static WallClock::Source source;
  return source;
}

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t EpochDays = 719162;
constexpr int64_t TicksPerDay = 864000000000;
constexpr int64_t TicksPerMillisecond = 10000;

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted by 399 to round down.
  // That keeps yoe within 0..399: y = -1 gives era -1 and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Days since 1 March. March becomes month 0 and February month 11; 1 April has month 1 and gives
  // (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and eras of 146097 days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes 145999
  // and gives year 399; a bare division would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(int64_t(yoe) + era * 400 + (month <= 2));
}

}  // namespace

DateTime WallClock::LocalNow() {
  if (Override().localNow) return Override().localNow();
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Taken from the same reading as the calendar fields, so the milliseconds belong to the second
  // shown.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  int(ms)};
}

int64_t WallClock::UtcTicks() {
  if (Override().utcTicks) return Override().utcTicks();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return EpochDays * TicksPerDay + hundredNs;
}

int64_t WallClock::StopwatchMilliseconds() {
  if (Override().stopwatchMilliseconds) return Override().stopwatchMilliseconds();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Replaces the source as a whole: a member set by an earlier call but empty in this one goes back
// to the system clock.
void WallClock::Set(Source source) { Override() = std::move(source); }
void WallClock::Reset() { Override() = Source{}; }

int64_t WallClock::TicksOf(const DateTime& utc) {
  const int64_t days = DaysFromCivil(utc.year, unsigned(utc.month), unsigned(utc.day)) + EpochDays;
  const int64_t ms = ((int64_t(utc.hour) * 60 + utc.minute) * 60 + utc.second) * 1000 + utc.millisecond;
  return days * TicksPerDay + ms * TicksPerMillisecond;
}

// Takes ticks from 0 up. What is left below a millisecond is dropped, so a date from TicksOf comes
// back unchanged but arbitrary ticks may not.
DateTime WallClock::DateOfTicks(int64_t ticks) {
  const int64_t days = ticks / TicksPerDay;
  int64_t rest = ticks % TicksPerDay;
  DateTime d;
  CivilFromDays(days - EpochDays, d.year, d.month, d.day);
  const int64_t ms = rest / TicksPerMillisecond;
  d.millisecond = int(ms % 1000);
  d.second = int(ms / 1000 % 60);
  d.minute = int(ms / 60000 % 60);
  d.hour = int(ms / 3600000);
  return d;
}

}  // namespace engine
