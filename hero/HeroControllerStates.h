#pragma once

#include <string_view>

// The hero's state flags in declaration order. The order and the names are a stored interface:
// state machines read and write the flags by name.
#define HERO_CONTROLLER_STATE_FLAGS(X) \
  X(facingRight)                       \
  X(onGround)                          \
  X(jumping)                           \
  X(wallJumping)                       \
  X(doubleJumping)                     \
  X(nailCharging)                      \
  X(shadowDashing)                     \
  X(swimming)                          \
  X(falling)                           \
  X(dashing)                           \
  X(superDashing)                      \
  X(superDashOnWall)                   \
  X(backDashing)                       \
  X(touchingWall)                      \
  X(wallSliding)                       \
  X(transitioning)                     \
  X(attacking)                         \
  X(lookingUp)                         \
  X(lookingDown)                       \
  X(lookingUpAnim)                     \
  X(lookingDownAnim)                   \
  X(altAttack)                         \
  X(upAttacking)                       \
  X(downAttacking)                     \
  X(bouncing)                          \
  X(shroomBouncing)                    \
  X(recoilingRight)                    \
  X(recoilingLeft)                     \
  X(dead)                              \
  X(hazardDeath)                       \
  X(hazardRespawning)                  \
  X(willHardLand)                      \
  X(recoilFrozen)                      \
  X(recoiling)                         \
  X(invulnerable)                      \
  X(casting)                           \
  X(castRecoiling)                     \
  X(preventDash)                       \
  X(preventBackDash)                   \
  X(dashCooldown)                      \
  X(backDashCooldown)                  \
  X(nearBench)                         \
  X(inWalkZone)                        \
  X(isPaused)                          \
  X(onConveyor)                        \
  X(onConveyorV)                       \
  X(inConveyorZone)                    \
  X(spellQuake)                        \
  X(freezeCharge)                      \
  X(focusing)                          \
  X(inAcid)                            \
  X(slidingLeft)                       \
  X(slidingRight)                      \
  X(touchingNonSlider)                 \
  X(wasOnGround)

// The hero's state record: plain flags, all false when made. Other subsystems read and write
// them directly and by name.
class HeroControllerStates {
 public:
#define HERO_STATE_FLAG_FIELD(name) bool name = false;
  HERO_CONTROLLER_STATE_FLAGS(HERO_STATE_FLAG_FIELD)
#undef HERO_STATE_FLAG_FIELD

  // Clears the flags of motion, attack, damage and transition; the rest stay.
  void Reset();

  // The named flag of the hero's record. An unknown name (or no hero) is logged and reads false.
  static bool GetState(std::string_view stateName);
  // Writes the named flag of the hero's record; an unknown name is logged and writes nothing.
  static void SetState(std::string_view stateName, bool value);

  // The flag of this record by name; null for an unknown name.
  bool* Find(std::string_view stateName);
};
