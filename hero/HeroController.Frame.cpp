// The hero's per-frame and per-physics-step passes and its permission tests.
#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "flow/GameManager.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroController.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/SpriteFlash.h"

namespace {
constexpr float HeroControllerFrameHeroDepth = 0.004f;
}  // namespace

// Runs once per frame on the singleton only. The velocity is sampled before the state logic that
// reads it, and the cool-downs fall after input was looked at, so a timer reaching zero now is
// noticed by input on the next frame.
void HeroController::OnFrame() {
  if (!isSingleton_) return;
  // 1. Scale and depth drift back into place now and then.
  if (engine::Time::FrameCount() % 10 == 0) {
    engine::Vec3 scale = Transform().LocalScale();
    // Limits the size but keeps the sign: 1.3 becomes 1, -1.02 becomes -1, and 0.8 stays.
    const float clamped = std::clamp(scale.x, -1.0f, 1.0f);
    if (clamped != scale.x) {
      scale.x = clamped;
      Transform().SetLocalScale(scale);
    }
    engine::Vec3 position = Transform().Position();
    if (position.z != HeroControllerFrameHeroDepth) Transform().SetPosition({position.x, position.y, HeroControllerFrameHeroDepth});
  }
  // 2.
  current_velocity = rb2d ? rb2d->Velocity() : engine::Vec2{};
  // 3.
  FallCheck();
  FailSafeChecks();
  HazardDeathWatchdog();
  // 4.
  UpdateFootsteps();
  // 5. State timers.
  const float dt = engine::Time::Delta();
  if (hero_state == ActorStates::dash_landing) {
    dashLandingTimer += dt;
    if (dashLandingTimer > DOWN_DASH_TIME) BackOnGround();
  }
  // The three branches exclude each other: without input only the recoil timer runs, in a hard
  // landing only the landing timer, and otherwise input, slash and bounce are served.
  if (hero_state == ActorStates::no_input) {
    DamageRecoilFrame();
  } else if (hero_state == ActorStates::hard_landing) {
    hardLandingTimer += dt;
    if (hardLandingTimer > HARD_LANDING_TIME) {
      SetState(ActorStates::grounded);
      BackOnGround();
    }
  } else {
    LookForInput();
    // A proper knock-back lives in no_input. Finding the flag in another state means the recoil
    // was left by some other way, so it is cleared and gravity is restored.
    if (cState->recoiling) {
      cState->recoiling = false;
      AffectedByGravity(true);
    }
    AttackTimerUpdate();
    BounceTimerUpdate();
    // The shroom bounce counts only while the hero rises.
    if (cState->shroomBouncing && current_velocity.y <= 0.0f) cState->shroomBouncing = false;
    if (hero_state == ActorStates::idle) LookUpdate();
  }
  // 6.
  LookForQueueInput();
  // 7.
  FocusDrainUpdate();
  // 8.
  WallSlideUpkeep();
  // 9. Cool-downs.
  if (attack_cooldown > 0.0f) attack_cooldown -= dt;
  if (dashCooldownTimer > 0.0f) dashCooldownTimer -= dt;
  if (shadowDashTimer > 0.0f) {
    shadowDashTimer -= dt;
    // The flash fires once, on the frame the timer crosses zero, because the outer test fails from
    // then on.
    if (shadowDashTimer <= 0.0f && spriteFlash) spriteFlash->FlashShadowRecharge();
  }
  // Runs on below zero; CanCast only asks whether it is zero or less.
  preventCastByDialogueEndTimer -= dt;
  // 10. A charge held through a pause is dropped once the button is let go.
  if (!GamePaused()) {
    NailChargeUpdate();
  } else if (inputHandler && inputHandler->inputActions && !inputHandler->inputActions->attack.IsPressed()) {
    cState->nailCharging = false;
    nailChargeTimer = 0.0f;
  }
  // 11.
  if (cState->swimming && !CanSwim()) cState->swimming = false;
  // 12.
  if (parryInvulnTimer > 0.0f) parryInvulnTimer -= dt;
}

// Chooses run, walk or silence each frame. Free running decides by the walk zone; in every other
// case forceFootstepSound applies.
void HeroController::UpdateFootsteps() {
  if (!audioCtrl) return;
  HeroAudioController& audio = *audioCtrl;
  const bool runningFreely =
      hero_state == ActorStates::running && !cState->dashing && !cState->backDashing && !controlReqlinquished;
  FootstepSound play = forceFootstepSound;
  if (runningFreely) play = cState->inWalkZone ? FootstepSound::Walk : FootstepSound::Run;
  switch (play) {
    case FootstepSound::Run:
      // The other loop is stopped first, so the two never overlap when the hero crosses a walk
      // zone's edge.
      audio.StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_WALK);
      audio.PlaySound(GlobalEnums::HeroSounds::FOOTSTEPS_RUN, false);
      RunEffectUpdate();
      break;
    case FootstepSound::Walk:
      audio.StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_RUN);
      audio.PlaySound(GlobalEnums::HeroSounds::FOOTSTEPS_WALK, false);
      RunEffectUpdate();
      break;
    case FootstepSound::None:
      audio.StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_RUN);
      audio.StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_WALK);
      if (runEffect) {
        runEffect->SendEvent("RUN STOP");
        // Dropping the reference means the stop event is sent once and not on every silent frame.
        runEffect = engine::Ref<engine::Machine>();
      }
      break;
  }
}

// Applies exactly one kind of motion for the current state, then the steps common to all, and
// records position and ground contact last so the next step can compare against them.
void HeroController::OnPhysicsStep() {
  if (!isSingleton_) return;
  // 1.
  RecoilStepCount();
  // 2. A dead hero stays where it fell.
  if (cState->dead && rb2d) rb2d->SetVelocity({0.0f, 0.0f});
  // 3. Motion by state.
  const bool freeToMove = hero_state == ActorStates::idle || hero_state == ActorStates::airborne ||
                          hero_state == ActorStates::wall_sliding || hero_state == ActorStates::running ||
                          (hero_state == ActorStates::hard_landing && cState->onConveyor);
  if (freeToMove) {
    // Includes a hard landing on a conveyor, which must still carry the hero; off a conveyor the
    // same state stands still.
    MovementPhysicsStep();
  } else if ((hero_state == ActorStates::hard_landing && !cState->onConveyor) || hero_state == ActorStates::dash_landing) {
    ResetMotion();
  } else if (hero_state == ActorStates::no_input && cState->transitioning && rb2d) {
    // A transition takes precedence over a recoil, as both happen in no_input.
    TransitionPhysicsStep();
  } else if (hero_state == ActorStates::no_input) {
    DamageRecoilPhysicsStep();
  }
  // 4. - 12.
  MovementAfterStateStep();
  // 13. 14.
  positionHistory[1] = positionHistory[0];
  const engine::Vec3 position = Transform().Position();
  positionHistory[0] = {position.x, position.y};
  cState->wasOnGround = cState->onGround;
}

// Entering walks or rises at the set speed, a drop keeps only its horizontal speed (gravity does the
// rest), and leaving adds the exit speed every step, so a top exit keeps accelerating.
void HeroController::TransitionPhysicsStep() {
  const engine::Vec2 velocity = rb2d->Velocity();
  switch (transitionState) {
    case HeroTransitionState::ENTERING_SCENE:
      rb2d->SetVelocity(transition_vel);
      break;
    case HeroTransitionState::DROPPING_DOWN:
      // With transition_vel at (2, 9) and a fall of -6 the result is (2, -6); the set vertical
      // part is ignored.
      rb2d->SetVelocity({transition_vel.x, velocity.y});
      break;
    case HeroTransitionState::EXITING_SCENE:
      AffectedByGravity(false);
      // With gravity off and transition_vel.y at 2, a hero starting from rest rises at 2, 4, 6 on
      // successive steps. stopWalkingOut leaves the velocity as it is.
      if (!stopWalkingOut) rb2d->SetVelocity({transition_vel.x, velocity.y + transition_vel.y});
      break;
    default:
      break;
  }
}

// ---- Permission tests ----

bool HeroController::EarlySlash() const { return cState->attacking && attack_time < ATTACK_RECOVERY_TIME; }

// The states in which the hero is being handled by a hit, a transition or a hazard; shared by the
// tests below.
bool HeroController::InBlockedState() const {
  return cState->recoiling || cState->recoilFrozen || cState->transitioning || cState->hazardDeath ||
         cState->hazardRespawning;
}

// The whole slash blocks talking, whereas tests using EarlySlash refuse only until
// ATTACK_RECOVERY_TIME.
bool HeroController::CanTalk() const {
  return acceptingInput && hero_state != ActorStates::no_input && !controlReqlinquished && cState->onGround &&
         !cState->attacking && !cState->dashing;
}

// Needs no ground, and is allowed in the late part of a slash. The dialogue timer holds casting
// back for a while after a conversation.
bool HeroController::CanCast() const {
  return !GamePaused() && !cState->dashing && hero_state != ActorStates::no_input && !cState->backDashing &&
         !EarlySlash() && !InBlockedState() && acceptingInput && preventCastByDialogueEndTimer <= 0.0f;
}

// Unlike CanCast this requires ground and doesn't wait for the dialogue timer.
bool HeroController::CanFocus() const {
  return !GamePaused() && hero_state != ActorStates::no_input && !cState->dashing && !cState->backDashing &&
         !EarlySlash() && !InBlockedState() && cState->onGround && acceptingInput;
}

// Asking spends the charge, whatever the answer. With a nailChargeTime of 1.5 and 2.0 gathered,
// the first call can return true, but a second call straight after returns false, so ask once per
// attempt and keep the result.
bool HeroController::CanNailArt() {
  const bool allowed = !cState->transitioning && hero_state != ActorStates::no_input && !cState->attacking &&
                       !cState->hazardDeath && !cState->hazardRespawning && nailChargeTimer >= nailChargeTime;
  // Must come after the comparison above, which needs the gathered time.
  nailChargeTimer = 0.0f;
  return allowed;
}

bool HeroController::CanQuickMap() const {
  return !GamePaused() && !controlReqlinquished && hero_state != ActorStates::no_input && !cState->onConveyor &&
         !cState->dashing && !cState->backDashing && !EarlySlash() && !InBlockedState() && cState->onGround &&
         acceptingInput;
}

bool HeroController::CanBackDash() const {
  return !GamePaused() && !cState->dashing && !cState->backDashing && hero_state != ActorStates::no_input &&
         !EarlySlash() && !cState->preventBackDash && !cState->backDashCooldown && !controlReqlinquished &&
         !cState->recoilFrozen && !cState->recoiling && !cState->transitioning && cState->onGround &&
         PlayerDataBool("canBackDash");
}

// A wall serves as well as the ground here, but sliding left or right on a surface refuses it.
bool HeroController::CanSuperDash() const {
  return !GamePaused() && hero_state != ActorStates::no_input && !cState->dashing && !cState->backDashing &&
         !cState->hazardDeath && !cState->hazardRespawning && !EarlySlash() && !cState->slidingLeft &&
         !cState->slidingRight && !controlReqlinquished && !cState->recoilFrozen && !cState->recoiling &&
         !cState->transitioning && PlayerDataBool("hasSuperDash") && (cState->onGround || cState->wallSliding);
}

bool HeroController::CanDreamNail() const {
  // A missing body counts as standing still. A fall of 0.1 or faster is refused even when onGround
  // is still set.
  const float verticalSpeed = rb2d ? rb2d->Velocity().y : 0.0f;
  return !GamePaused() && hero_state != ActorStates::no_input && !cState->dashing && !cState->backDashing &&
         !EarlySlash() && !controlReqlinquished && !InBlockedState() && verticalSpeed > -0.1f &&
         PlayerDataBool("hasDreamNail") && cState->onGround;
}

bool HeroController::CanDreamGate() const {
  return !GamePaused() && hero_state != ActorStates::no_input && !cState->dashing && !cState->backDashing &&
         !EarlySlash() && !controlReqlinquished && !InBlockedState() && PlayerDataBool("hasDreamGate") &&
         cState->onGround;
}

bool HeroController::CanInteract() const {
  return acceptingInput && hero_state != ActorStates::no_input && !GamePaused() && !cState->dashing &&
         !cState->backDashing && !cState->attacking && !controlReqlinquished && !InBlockedState() &&
         cState->onGround;
}

bool HeroController::CanOpenInventory() const {
  // Without a manager time counts as running normally.
  const bool timeSlowed = gm && gm->TimeSlowed();
  const bool free = !GamePaused() && !controlReqlinquished && !cState->recoiling && !cState->transitioning &&
                    !cState->hazardDeath && !cState->hazardRespawning && !timeSlowed &&
                    !PlayerDataBool("disablePause") && !cState->dashing && acceptingInput;
  // Sitting at a bench overrides every condition above, including pause and disablePause.
  return free || PlayerDataBool("atBench");
}
