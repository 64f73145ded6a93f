#pragma once

#include <cstdint>

namespace GlobalEnums {

// What a pooled object waits for before it hands itself back to the pool; the numbers are
// stored in scene data.
enum class AfterEvent : int32_t {
  TIME = 0,
  SPRITE_ANIM_END = 1,
  LEVEL_UNLOAD = 2,
  AUDIO_CLIP_END = 3,
};

}  // namespace GlobalEnums
