#pragma once

#include <cstdint>

namespace GlobalEnums {

// The camera fade's kind; each sends its own event to the camera-fade machine.
enum class CameraFadeType : int32_t {
  LEVEL_TRANSITION = 0,
  HERO_DEATH = 1,
  HERO_HAZARD_DEATH = 2,
  JUST_FADE = 3,
  START_FADE = 4,
};

}  // namespace GlobalEnums
