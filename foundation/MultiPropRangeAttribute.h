#pragma once

// The slider range of a multi-value field in the editing tools.
class MultiPropRangeAttribute {
 public:
  MultiPropRangeAttribute(float min, float max) : Min(min), Max(max) {}

  float Min;
  float Max;
};
