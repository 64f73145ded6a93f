/*
 * Computes draws, interpolations and inverse interpolations over a float range, and registers both
 * ends for reflection.
 */
#include "foundation/SharedUtils/MinMaxFloat.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

namespace Tolvane::SharedUtils {

float MinMaxFloat::GetRandomValue() const { return engine::Random::Float(Start, End); }

float MinMaxFloat::GetLerpedValue(float t) const { return Start + engine::Math::Clamp01(t) * (End - Start); }

float MinMaxFloat::GetLerpUnclampedValue(float t) const { return Start + (End - Start) * t; }

float MinMaxFloat::GetClampedBetween(float value) const {
  // An empty range would divide by zero; its only value is Start.
  if (End == Start) return Start;
  // Dividing by the signed width makes reversed ranges work: from 10 to 0, the value 12 gives t =
  // -0.2, clamped to 0, so the result is 10.
  return Start + (End - Start) * engine::Math::Clamp01((value - Start) / (End - Start));
}

float MinMaxFloat::GetTBetween(float value) const {
  if (End == Start) return 0.0f;
  // In 2 to 6, the value 8 gives 1.5.
  return (value - Start) / (End - Start);
}

}  // namespace Tolvane::SharedUtils

REFLECT_RECORD(Tolvane::SharedUtils::MinMaxFloat) {
  REFLECT_FIELD(Start);
  REFLECT_FIELD(End);
}
