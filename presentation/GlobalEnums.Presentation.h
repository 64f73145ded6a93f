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

// How fast a scene asks to be faded in.
enum class CameraFadeInType : int32_t {
  NORMAL = 0,
  SLOW = 1,
  INSTANT = 2,
};

}  // namespace GlobalEnums
