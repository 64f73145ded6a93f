/*
 * Measures time with the steady clock: frame deltas run from one call to the next, while RealTime
 * counts from construction and is not clamped.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

MeasuredClock::MeasuredClock(double maxDelta) : start_(Steady::now()), last_(start_), maxDelta_(maxDelta) {}

double MeasuredClock::NextFrameDelta() {
  const auto now = Steady::now();
  double delta = std::chrono::duration<double>(now - last_).count();
  // Moved on before the clamp, so time above maxDelta_ is dropped, not carried into the next
  // frame.
  last_ = now;
  if (first_) {
    first_ = false;
    delta = 0.0;
  }
  return std::clamp(delta, 0.0, maxDelta_);
}

double MeasuredClock::RealTime() const { return std::chrono::duration<double>(Steady::now() - start_).count(); }

}  // namespace engine
