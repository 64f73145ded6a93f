#pragma once

#include <cstdint>

// Enumerations of the hero shared with its audio, animation and vibration. Stored in scene
// data by number: never renumber a member.
namespace GlobalEnums {

// The hero's movement and action sounds, one audio source each.
enum class HeroSounds : int32_t {
  FOOTSTEPS_RUN = 0,
  FOOTSTEPS_WALK = 1,
  JUMP = 2,
  WALLJUMP = 3,
  SOFT_LANDING = 4,
  HARD_LANDING = 5,
  BACKDASH = 6,
  DASH = 7,
  TAKE_HIT = 8,
  WALLSLIDE = 9,
  NAIL_ART_CHARGE = 10,
  NAIL_ART_READY = 11,
  FALLING = 12,
};
inline constexpr int HeroSoundsCount = 13;

}  // namespace GlobalEnums
