/*
 * Measures the time between successive readings by remembering the last elapsed value and
 * subtracting it from the next, so a reading uses up the time it reports.
 */
#include "services/GameCore/DeltaTimeCalculator.h"

#include "engine/core/WallClock.h"

namespace Tolvane::GameCore {

int64_t DeltaTimeCalculator::Stopwatch::ElapsedMilliseconds() const {
  return elapsedBefore + (running ? engine::WallClock::StopwatchMilliseconds() - startedAt : 0);
}

void DeltaTimeCalculator::Start() {
  // A second Start keeps the running origin and just moves the last reading to now: after Start at
  // 1000 ms, a reading at 1032 ms gives 32, or 0.032 s.
  if (!_stopwatch.running) {
    _stopwatch.startedAt = engine::WallClock::StopwatchMilliseconds();
    _stopwatch.running = true;
  }
  _lastElapsedMilliseconds = _stopwatch.ElapsedMilliseconds();
}

void DeltaTimeCalculator::Reset() {
  _stopwatch = Stopwatch{};
  _lastElapsedMilliseconds = 0;
}

int64_t DeltaTimeCalculator::GetDeltaTimeMillis() {
  const int64_t reading = _stopwatch.ElapsedMilliseconds();
  const int64_t delta = reading - _lastElapsedMilliseconds;
  _lastElapsedMilliseconds = reading;
  return delta;
}

float DeltaTimeCalculator::GetDeltaTimeSeconds() { return static_cast<float>(GetDeltaTimeMillis()) / 1000.0f; }

}  // namespace Tolvane::GameCore
