#pragma once

#include <vector>

namespace engine {

// One key of a Curve. Tangents are slopes (value per unit of time); an infinite tangent on
// either side of a segment makes it a step that holds the left key's value.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// A curve of keys sorted by time, cubic Hermite between neighbours, clamped to the first and
// last values outside the key range. No keys reads 0; one key reads its value everywhere.
// A value type: copying a curve copies its keys.
class Curve {
 public:
  Curve() = default;
  // Keys in any order; they are sorted by time (keys at equal times keep their given order).
  explicit Curve(std::vector<CurveKey> keys);

  // (0, 0) to (1, 1) with tangents 1: the identity on [0, 1].
  static Curve Linear();
  static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static Curve Constant(float timeStart, float timeEnd, float value);
  // Flat tangents at both ends.
  static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  // The time of the last key, or 0 with no keys.
  float Duration() const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys);
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  // The key at index; index must be below KeyCount().
  const CurveKey& Key(int index) const { return keys_[static_cast<std::size_t>(index)]; }
  // Inserts in time order and returns its index; -1 (nothing added) when a key already sits at that time.
  int AddKey(CurveKey key);
  int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
  // Replaces the key at index and returns its new index. When another key already sits at the
  // new time, the old key's time is kept. A bad index logs an error and returns -1.
  int MoveKey(int index, CurveKey key);
  // A bad index logs an error and changes nothing.
  void RemoveKey(int index);

  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
