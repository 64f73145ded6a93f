#pragma once

#include <cmath>

#include "engine/core/MathUtil.h"

namespace presentation {

// The fraction of a fade, clamped to 0..1. A duration at or below zero (or not finite) gives
// `atOnce`, the end the fade was heading for, so no fade divides by zero or shows a NaN colour.
inline float FadeFraction(float elapsed, float duration, float atOnce = 1.0f) {
  if (!(duration > 0.0f) || !std::isfinite(duration)) return atOnce;
  return engine::Math::Clamp01(elapsed / duration);
}

}  // namespace presentation
