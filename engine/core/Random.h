#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/RandomSource.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// The game's one shared random source. Only game code draws from it: every call is one draw in
// caller order, and the game's specified draw orders depend on nothing else drawing.
// Integer ranges exclude the upper bound; float ranges include both ends.
// Engine::Init seeds it; tests seed or script it and reset it between cases.
class Random final {
 public:
  Random() = delete;

  static void Seed(std::uint32_t seed) { Source().Seed(seed); }
  static float Unit() { return Source().Unit(); }
  static float Float(float a, float b) { return Source().Float(a, b); }
  static int Int(int a, int b) { return Source().Int(a, b); }
  static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
  static Vec3 OnUnitSphere() { return Source().OnUnitSphere(); }

  // Tests: the next draws return these unit values in order (Float maps u to a + u(b - a),
  // Int to a + floor(u(b - a)) kept below b).
  static void Script(std::initializer_list<float> units) { Source().Script(units); }
  static void Script(const std::vector<float>& units) { Source().Script(units); }
  static void ClearScript() { Source().ClearScript(); }
  static int ScriptRemaining() { return Source().ScriptRemaining(); }

  // The shared generator itself.
  static RandomSource& Source();
};

}  // namespace engine
