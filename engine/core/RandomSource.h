#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// A seedable pseudo-random generator (xoshiro128**) with its own state. Modules that must not
// disturb the game's draw order (particles) own one; the game's shared one is `Random`.
// Every call below is one draw, except where a comment says otherwise.
// A test script makes the next draws return given unit values in order; see Script().
class RandomSource final {
 public:
  explicit RandomSource(std::uint32_t seed = 0) { Seed(seed); }

  void Seed(std::uint32_t seed);

  // In [0, 1], both ends reachable (k / 2^23 for k in [0, 2^23]).
  float Unit();
  // In [a, b] with both ends reachable: a + u * (b - a), exactly b at u = 1.
  float Float(float a, float b);
  // In [a, b): b is never returned. a >= b returns a (still one draw).
  int Int(int a, int b);
  // A point in the unit disc, uniform by area. Two draws: angle, then radius.
  Vec2 InsideUnitCircle();
  // A unit vector, uniform on the sphere. Two draws: z, then angle.
  Vec3 OnUnitSphere();
  // 32 raw bits; never scripted.
  std::uint32_t NextBits();

  // Tests: the next Unit/Float/Int draws return these unit values (each in [0, 1]) in order,
  // before the generator is used again. Appends to any script left over.
  void Script(std::initializer_list<float> units);
  void Script(const std::vector<float>& units);
  void ClearScript();
  int ScriptRemaining() const { return static_cast<int>(script_.size()); }

 private:
  // The next unit value: scripted if any is queued, else drawn.
  bool NextScripted(float& unit);

  std::uint32_t state_[4] = {};
  std::deque<float> script_;
};

}  // namespace engine
