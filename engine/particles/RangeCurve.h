#pragma once

#include "engine/core/Curve.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {

enum class RangeCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

// A number that is a constant, random between two constants, a curve over the system's
// normalised time, or random between two curves. Curve values are scaled by `multiplier`.
// A value type.
class RangeCurve {
 public:
  RangeCurve() = default;
  RangeCurve(float constant) : constantMax_(constant) {}  // NOLINT: a plain number is a constant
  RangeCurve(float min, float max) : mode_(RangeCurveMode::TwoConstants), constantMin_(min), constantMax_(max) {}
  RangeCurve(float multiplier, engine::Curve curve)
      : mode_(RangeCurveMode::Curve), multiplier_(multiplier), curveMax_(std::move(curve)) {}
  RangeCurve(float multiplier, engine::Curve min, engine::Curve max)
      : mode_(RangeCurveMode::TwoCurves), multiplier_(multiplier), curveMin_(std::move(min)), curveMax_(std::move(max)) {}

  // `time` is the normalised time in [0, 1]; `random` in [0, 1] picks between the two bounds.
  float Evaluate(float time, float random) const;

  RangeCurveMode Mode() const { return mode_; }
  // The constant of Constant mode.
  float Constant() const { return constantMax_; }
  float ConstantMin() const { return constantMin_; }
  float ConstantMax() const { return constantMax_; }
  float Multiplier() const { return multiplier_; }
  // The curve of Curve mode and the upper curve of TwoCurves.
  const engine::Curve& CurveMax() const { return curveMax_; }
  const engine::Curve& CurveMin() const { return curveMin_; }

  friend bool operator==(const RangeCurve&, const RangeCurve&) = default;

 private:
  REFLECT_FRIEND;
  RangeCurveMode mode_ = RangeCurveMode::Constant;
  float constantMin_ = 0.0f;
  float constantMax_ = 0.0f;
  float multiplier_ = 1.0f;
  engine::Curve curveMin_;
  engine::Curve curveMax_;
};

}  // namespace engine
