/*
 * Turns a time and a random number into one colour according to the mode; the single-value modes
 * read the max members.
 */
#include "engine/particles/RangeGradient.h"

namespace engine {

engine::Color RangeGradient::Evaluate(float time, float random) const {
  switch (mode_) {
    case RangeGradientMode::Color: return colorMax_;
    case RangeGradientMode::TwoColors: return engine::Color::LerpUnclamped(colorMin_, colorMax_, random);
    case RangeGradientMode::Gradient: return gradientMax_.Evaluate(time);
    case RangeGradientMode::TwoGradients:
      return engine::Color::LerpUnclamped(gradientMin_.Evaluate(time), gradientMax_.Evaluate(time), random);
  }
  // Reached only if mode_ holds no listed value.
  return engine::Color::White();
}

}  // namespace engine
