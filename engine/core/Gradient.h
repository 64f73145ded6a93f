#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A colour key of a Gradient: its rgb is used, its alpha ignored.
struct GradientColorKey {
  Color color;
  float time = 0.0f;

  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour over time in [0, 1]: rgb from the colour keys, alpha from the alpha keys, each linear
// between neighbouring keys and clamped outside them. With no colour keys rgb reads white; with
// no alpha keys alpha reads 1. A value type.
class Gradient {
 public:
  Gradient() = default;
  // Keys in any order; each list is sorted by time.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // One colour everywhere (alpha from the colour).
  static Gradient Solid(Color color);
  // `from` at 0 to `to` at 1, alpha included.
  static Gradient Between(Color from, Color to);

  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
