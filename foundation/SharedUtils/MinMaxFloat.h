#pragma once

namespace Tolvane::SharedUtils {

// A float range. End may lie below Start; the lerps and GetClampedBetween work either way.
struct MinMaxFloat {
  float Start = 0.0f;
  float End = 0.0f;

  MinMaxFloat() = default;
  MinMaxFloat(float start, float end) : Start(start), End(end) {}

  // One draw in [Start, End], both ends included.
  float GetRandomValue() const;
  // t clamped to 0..1.
  float GetLerpedValue(float t) const;
  float GetLerpUnclampedValue(float t) const;
  bool IsInRange(float value) const { return Start <= value && value <= End; }
  // The value clamped into the range (either direction); Start when the ends are equal.
  float GetClampedBetween(float value) const;
  // Where the value lies from Start (0) to End (1), not clamped; 0 when the ends are equal.
  float GetTBetween(float value) const;
};

}  // namespace Tolvane::SharedUtils
