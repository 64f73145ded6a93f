#pragma once

#include "engine/core/Vec3.h"

namespace movement {

// The strength of a fading shake: 1 at the start, 0 once `duration` has passed. A duration of
// 0 or less has always passed (it would divide 0 by 0).
float ShakeFade(float timer, float duration);

// k × (extents.x × rx, extents.y × ry, extents.z × rz), drawing rx, ry, rz in that order from
// [-1, 1].
engine::Vec3 ShakeOffset(engine::Vec3 extents, float k);

}  // namespace movement
