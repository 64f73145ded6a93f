/*
 * Gives the hero's state flags access by name, for reflection and for callers that hold only a
 * string. The reflection record and the name lookup both expand the header's flag list, so a flag
 * added there needs no edit in either. The static accessors go from the current hero to its record
 * and then through Find, while Reset works on the record it is called on.
 */
#include "hero/HeroControllerStates.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_RECORD(HeroControllerStates) {
#define HERO_STATE_FLAG_REFLECT(name) REFLECT_FIELD(name);
  HERO_CONTROLLER_STATE_FLAGS(HERO_STATE_FLAG_REFLECT)
#undef HERO_STATE_FLAG_REFLECT
}

// Written out by hand, not expanded from the flag list: a flag added to the list keeps its value
// through Reset until it gets a line here. Facing, for example, survives.
void HeroControllerStates::Reset() {
  onGround = false;
  jumping = false;
  falling = false;
  dashing = false;
  dead = false;
  hazardDeath = false;
  backDashing = false;
  touchingWall = false;
  wallSliding = false;
  transitioning = false;
  attacking = false;
  lookingUp = false;
  lookingDown = false;
  altAttack = false;
  upAttacking = false;
  downAttacking = false;
  bouncing = false;
  willHardLand = false;
  recoilFrozen = false;
  recoiling = false;
  invulnerable = false;
  casting = false;
  castRecoiling = false;
  preventDash = false;
  preventBackDash = false;
  dashCooldown = false;
  backDashCooldown = false;
}

// Compares names one by one, exactly and with case. The pointer leads into this record, so it must
// not outlive it.
bool* HeroControllerStates::Find(std::string_view stateName) {
#define HERO_STATE_FLAG_FIND(name) \
  if (stateName == #name) return &name;
  HERO_CONTROLLER_STATE_FLAGS(HERO_STATE_FLAG_FIND)
#undef HERO_STATE_FLAG_FIND
  return nullptr;
}

namespace {

// Null both without a hero and when the hero holds no record; callers treat the two like an
// unknown name.
HeroControllerStates* HeroStates() {
  HeroController* hero = HeroController::instance();
  return hero != nullptr ? hero->cState.get() : nullptr;
}

void LogUnknown(std::string_view stateName) {
  // The two texts meet without a blank, as the scene data's tools expect.
  engine::Log::Error("HeroControllerStates: Could not find bool named" + std::string(stateName) + "in cState");
}

}  // namespace

bool HeroControllerStates::GetState(std::string_view stateName) {
  HeroControllerStates* states = HeroStates();
  bool* flag = states != nullptr ? states->Find(stateName) : nullptr;
  if (flag == nullptr) {
    LogUnknown(stateName);
    // False may thus mean a cleared flag or a failed lookup; only the log tells them apart.
    return false;
  }
  return *flag;
}

void HeroControllerStates::SetState(std::string_view stateName, bool value) {
  try {
    HeroControllerStates* states = HeroStates();
    bool* flag = states != nullptr ? states->Find(stateName) : nullptr;
    if (flag == nullptr) {
      LogUnknown(stateName);
      return;
    }
    *flag = value;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Failed to set cState: ") + error.what());
  }
}
