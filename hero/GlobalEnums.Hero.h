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

namespace GlobalEnums {

// What a dangerous surface does to the hero. Damage dealers store this value plus one.
enum class HazardType : int32_t {
  NON_HAZARD = 0,
  SPIKES = 1,
  ACID = 2,
  LAVA = 3,
  PIT = 4,
};

}  // namespace GlobalEnums

// The hero's actor state. `grounded` and `previous` are requests that HeroController::SetState
// resolves; `hero_state` never holds them.
enum class ActorStates : int32_t {
  grounded = 0,
  idle = 1,
  running = 2,
  airborne = 3,
  wall_sliding = 4,
  hard_landing = 5,
  dash_landing = 6,
  no_input = 7,
  previous = 8,
};

enum class HeroTransitionState : int32_t {
  WAITING_TO_TRANSITION = 0,
  EXITING_SCENE = 1,
  WAITING_TO_ENTER_LEVEL = 2,
  ENTERING_SCENE = 3,
  DROPPING_DOWN = 4,
};

enum class DamageMode : int32_t {
  FULL_DAMAGE = 0,
  HAZARD_ONLY = 1,
  NO_DAMAGE = 2,
};

enum class CollisionSide : int32_t {
  top = 0,
  left = 1,
  right = 2,
  bottom = 3,
  other = 4,
};

enum class AttackDirection : int32_t {
  normal = 0,
  upward = 1,
  downward = 2,
};

// Kept in the hero's data, read by nothing.
enum class HeroType : int32_t {
  OSTREL = 0,
  RUZORE = 1,
  VUZU = 2,
};
