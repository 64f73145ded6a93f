#pragma once

#include <cstdint>

// The kinds of periodic damage a cloud or dung deals; stored as 32-bit numbers in scene data.
enum class ExtraDamageTypes : int32_t {
  Spore = 0,
  Dung = 1,
  Dung2 = 2,
};
