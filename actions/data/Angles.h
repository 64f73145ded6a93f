#pragma once

namespace data {

// atan2(y, x) in degrees, brought into [0, 360) by adding whole turns.
float AngleDeg(float y, float x);

}  // namespace data
