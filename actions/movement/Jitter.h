#pragma once

#include "engine/core/Vec3.h"

namespace movement {

// One jitter draw: x from [-rangeX, rangeX], then y, then z (a range of 0 draws 0).
engine::Vec3 JitterOffset(float rangeX, float rangeY, float rangeZ);

}  // namespace movement
