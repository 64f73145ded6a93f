/*
 * Keeps colour and alpha keys in two independent lists and blends each one linearly at a given
 * time. Construction goes through SetKeys, which sorts both lists, and Evaluate relies on that
 * order because Sample looks up neighbouring keys by binary search.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Linear between the two keys around `time`, clamped to the end keys. `get` reads a key's value.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get get) {
  if (keys.empty()) return none;
  // Written as a negated comparison so that a NaN time also lands here and yields the first key.
  if (keys.size() == 1 || !(time > keys.front().time)) return get(keys.front());
  if (time >= keys.back().time) return get(keys.back());
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  // The checks above leave time strictly between the end keys, so next is neither begin nor end.
  const Key& a = *(next - 1);
  const Key& b = *next;
  // The divisor is positive even with duplicate times, since b.time > time >= a.time. Keys at 0,
  // 0.5, 0.5 and 1 sampled at 0.5 take the second 0.5 key with s = 0, a hard step.
  const float s = (time - a.time) / (b.time - a.time);
  return get(a) + (get(b) - get(a)) * s;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Solid(Color color) { return Gradient({{color, 0.0f}}, {{color.a, 0.0f}}); }

Gradient Gradient::Between(Color from, Color to) {
  return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // Stable, so keys sharing a time keep the caller's order, which decides the two sides of a step.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  const Color rgb = Sample(colorKeys_, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
  const float alpha = Sample(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
