#pragma once

#include "engine/core/Vec3.h"

namespace engine {

// A half-line: an origin and a unit direction (normalised on construction; a zero direction
// stays zero).
struct Ray {
  Vec3 origin;
  Vec3 direction;

  Ray() = default;
  Ray(Vec3 from, Vec3 towards) : origin(from), direction(towards.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
