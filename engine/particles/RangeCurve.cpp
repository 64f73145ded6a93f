/*
 * Turns a time and a random number into one value according to the mode; the multiplier scales the
 * curve modes only.
 */
#include "engine/particles/RangeCurve.h"

namespace engine {

float RangeCurve::Evaluate(float time, float random) const {
  switch (mode_) {
    case RangeCurveMode::Constant: return constantMax_;
    // Bounds 2 and 6 with random 0.25 give 3.
    case RangeCurveMode::TwoConstants: return constantMin_ + (constantMax_ - constantMin_) * random;
    case RangeCurveMode::Curve: return curveMax_.Evaluate(time) * multiplier_;
    case RangeCurveMode::TwoCurves: {
      const float lo = curveMin_.Evaluate(time);
      const float hi = curveMax_.Evaluate(time);
      return (lo + (hi - lo) * random) * multiplier_;
    }
  }
  return 0.0f;
}

}  // namespace engine
