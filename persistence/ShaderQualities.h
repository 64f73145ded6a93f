#pragma once

#include <cstdint>

// The shader quality setting; stored in the settings as its number.
enum class ShaderQualities : int32_t {
  Low = 0,
  Medium = 1,
  High = 2,
};
