#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {

enum class RangeGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

// A colour that is one colour, random between two colours, a gradient over the system's
// normalised time, or random between two gradients. A value type.
class RangeGradient {
 public:
  RangeGradient() = default;
  RangeGradient(engine::Color color) : colorMax_(color) {}  // NOLINT: a colour is a constant
  RangeGradient(engine::Color min, engine::Color max)
      : mode_(RangeGradientMode::TwoColors), colorMin_(min), colorMax_(max) {}
  RangeGradient(engine::Gradient gradient) : mode_(RangeGradientMode::Gradient), gradientMax_(std::move(gradient)) {}  // NOLINT
  RangeGradient(engine::Gradient min, engine::Gradient max)
      : mode_(RangeGradientMode::TwoGradients), gradientMin_(std::move(min)), gradientMax_(std::move(max)) {}

  // `time` is the normalised time in [0, 1]; `random` in [0, 1] picks between the two bounds.
  engine::Color Evaluate(float time, float random) const;

  RangeGradientMode Mode() const { return mode_; }
  // The colour of Color mode.
  engine::Color Color() const { return colorMax_; }
  engine::Color ColorMin() const { return colorMin_; }
  engine::Color ColorMax() const { return colorMax_; }
  // The gradient of Gradient mode and the upper gradient of TwoGradients.
  const engine::Gradient& GradientMax() const { return gradientMax_; }
  const engine::Gradient& GradientMin() const { return gradientMin_; }

  friend bool operator==(const RangeGradient&, const RangeGradient&) = default;

 private:
  REFLECT_FRIEND;
  RangeGradientMode mode_ = RangeGradientMode::Color;
  engine::Color colorMin_ = engine::Color::White();
  engine::Color colorMax_ = engine::Color::White();
  engine::Gradient gradientMin_;
  engine::Gradient gradientMax_;
};

}  // namespace engine
