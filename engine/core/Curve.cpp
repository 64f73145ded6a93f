/*
 * Builds, edits and samples a list of keys that stays sorted by time. The constructor and the
 * shape factories go through SetKeys, which sorts the whole list; AddKey and MoveKey then find
 * their slot by binary search, so they both rely on that order and keep it. Evaluate uses the same
 * order to find the two keys around a time and blends them in Hermite.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool EarlierTime(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

// Needs a.time < b.time and a time between them. Tangents are slopes per unit of time, so they are
// multiplied by the span: from (0, 0) to (2, 4) with slopes 2, time 1 gives s = 0.5 and 0 + 0.5 +
// 2 - 0.5 = 2.
float Hermite(const CurveKey& a, const CurveKey& b, float time) {
  // Tested before the arithmetic, where infinity times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

Curve Curve::Linear() { return Linear(0.0f, 0.0f, 1.0f, 1.0f); }

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so they get a flat slope.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return Curve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
  return Curve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return Curve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), EarlierTime);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || !(time > keys_.front().time)) return keys_.front().value;  // NaN reads the start
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; its predecessor starts a segment of positive length.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  return Hermite(*(next - 1), *next, time);
}

float Curve::Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

int Curve::AddKey(CurveKey key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
  // lower_bound stops at the first key not earlier than the new one, so only that key can share
  // its time.
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

int Curve::MoveKey(int index, CurveKey key) {
  if (index < 0 || index >= KeyCount()) {
    Log::Error(fmt::format("Curve key index {0} is out of range (count {1}).", index, KeyCount()));
    return -1;
  }
  const CurveKey old = keys_[static_cast<std::size_t>(index)];
  // Taken out first, so that a key keeping its own time does not clash with itself.
  keys_.erase(keys_.begin() + index);
  const bool clash = std::any_of(keys_.begin(), keys_.end(), [&](const CurveKey& k) { return k.time == key.time; });
  // Only the time falls back; the new value and tangents are still stored.
  if (clash) key.time = old.time;
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierTime);
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

void Curve::RemoveKey(int index) {
  if (index < 0 || index >= KeyCount()) {
    Log::Error(fmt::format("Curve key index {0} is out of range (count {1}).", index, KeyCount()));
    return;
  }
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
