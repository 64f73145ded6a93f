/*
 * Maps a tween's progress to an eased fraction: EaseValue settles the two ends itself and leaves
 * the open range between them to one formula per curve, worked out in double and narrowed at the
 * end.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double BackC1 = 1.70158;
constexpr double BackC2 = BackC1 * 1.525;
// One more than BackC1, so that BackIn ends on BackC3 - BackC1 = 1.
constexpr double BackC3 = BackC1 + 1.0;
constexpr double ElasticC4 = 2.0 * Pi / 3.0;
constexpr double ElasticC5 = 2.0 * Pi / 4.5;

double Evaluate(Ease ease, double t) {
  switch (ease) {
    // Out curves mirror their In curves as 1 - In(1 - t): at 0.25 QuadIn gives 0.0625 and QuadOut
    // 0.4375. InOut curves switch formula at 0.5, where both halves give 0.5.
    case Ease::Linear: return t;
    case Ease::SineIn: return 1.0 - std::cos(t * Pi / 2.0);
    case Ease::SineOut: return std::sin(t * Pi / 2.0);
    case Ease::SineInOut: return -(std::cos(Pi * t) - 1.0) / 2.0;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::QuadInOut: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::CubicInOut: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
    case Ease::CircIn: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::CircOut: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::CircInOut:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    // Dips below zero early on: at t = 0.5 it is about -0.088.
    case Ease::BackIn: return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::BackOut: return 1.0 + BackC3 * std::pow(t - 1.0, 3.0) + BackC1 * std::pow(t - 1.0, 2.0);
    case Ease::BackInOut:
      return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((BackC2 + 1.0) * 2.0 * t - BackC2)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2.0) * ((BackC2 + 1.0) * (2.0 * t - 2.0) + BackC2) + 2.0) / 2.0;
    case Ease::ElasticIn: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ElasticC4);
    case Ease::ElasticOut: return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * ElasticC4) + 1.0;
    case Ease::ElasticInOut:
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * ElasticC5)) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * ElasticC5)) / 2.0 + 1.0;
  }
  // Reached by numbers outside the enum, which an int-backed Ease can hold.
  return t;
}

}  // namespace

// The ends bypass the formulas because some miss them slightly: ElasticIn at 0 would give about
// -0.0005. Beyond 1 the square root in CircIn would be NaN.
float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Evaluate(ease, t));
}

}  // namespace engine
