#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// An RGBA colour of bytes (pixels, vertex colours).
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  // Each channel clamped to [0, 1], scaled by 255 and rounded half to even (NaN reads 0).
  static Color32 FromColor(Color c);
  // Each byte divided by 255.
  Color ToColor() const;

  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

}  // namespace engine
