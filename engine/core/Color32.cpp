/*
 * Converts colours between float and byte channels, testing the range before the cast to a byte,
 * which is undefined for values that do not fit.
 */
#include "engine/core/Color32.h"

#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  // In the default rounding mode 0.5 gives 127.5, hence 128.
  return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace engine
