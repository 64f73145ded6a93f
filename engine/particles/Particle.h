#pragma once

#include <cstdint>

#include "engine/core/Color32.h"
#include "engine/core/Vec3.h"

namespace engine {

// One live particle. Positions are in the emitter's local space or in world space, as the
// emitter's simulation space says; lifetimes and ages in seconds of the emitter's clock.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  Color32 startColor{255, 255, 255, 255};
  float startSize = 1.0f;
  float startLifetime = 1.0f;
  float age = 0.0f;
  std::uint32_t randomSeed = 0;

  float RemainingLifetime() const { return startLifetime - age; }
};

}  // namespace engine
