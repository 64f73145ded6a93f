// The hero's movement: runs, jumps and their buffers, wall slides and wall jumps, dashes,
// falls and landings, looks, bounces, push-back, conveyors and acid.
#include <cmath>
#include <limits>

#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroController.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "input/Vibration/HeroVibrationController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"

namespace {

// AffectedByGravity treats a gravity scale at or below this as switched off.
constexpr float Epsilon = std::numeric_limits<float>::epsilon();
// FallCheck counts a vertical speed as falling only at or below this, so zero and tiny negative
// jitter do not start a fall.
constexpr float MinFallVelocity = -1e-6f;

void SetEmission(engine::ParticleEmitter* emitter, bool on) {
  if (emitter != nullptr) emitter->emission.enabled = on;
}

// Finds the emitter on the holder and passes it to the overload above, which accepts null.
void SetEmission(engine::SceneObject* holder, bool on) {
  if (holder != nullptr) SetEmission(holder->Get<engine::ParticleEmitter>(), on);
}

}  // namespace

// ---- Small helpers ----

bool HeroController::CharmEquipped(int charm) const {
  // The key is built from the number, so 31 reads "equippedCharm_31". Without player data no charm
  // counts as equipped.
  return playerData != nullptr && playerData->GetBool("equippedCharm_" + std::to_string(charm));
}

// A missing prefab means no effect, so callers pass their references without checking them.
void HeroController::SpawnEffect(engine::SceneObject* prefab, engine::Vec3 position, engine::Quat rotation) {
  if (prefab != nullptr) ObjectPool::Spawn(prefab, position, rotation);
}

void HeroController::ShowEffect(engine::SceneObject* effect, bool shown) {
  if (effect != nullptr) effect->SetActive(shown);
}

void HeroController::PlayOneShot(engine::SoundClip* clip) {
  if (audioSource && clip != nullptr) audioSource->PlayOnce(engine::Ref<engine::SoundClip>(clip));
}

// ---- Facing and gravity ----

void HeroController::FaceRight() {
  // A negative x scale shows the hero facing right. Taking the absolute value first makes repeated
  // calls harmless: a scale of -1 stays -1.
  cState->facingRight = true;
  engine::Vec3 scale = Transform().LocalScale();
  scale.x = -std::fabs(scale.x);
  Transform().SetLocalScale(scale);
}

void HeroController::FaceLeft() {
  cState->facingRight = false;
  engine::Vec3 scale = Transform().LocalScale();
  scale.x = std::fabs(scale.x);
  Transform().SetLocalScale(scale);
}

// Toggles the flag and the scale together, so it relies on the two agreeing beforehand. Two calls
// cancel out, which is why each path that ends a wall slide must flip at most once.
void HeroController::FlipSprite() {
  cState->facingRight = !cState->facingRight;
  engine::Vec3 scale = Transform().LocalScale();
  scale.x = -scale.x;
  Transform().SetLocalScale(scale);
}

// Remembers the scale when gravity goes off and puts it back when it comes on; repeated calls
// change nothing. From 0.8, the first call with false saves 0.8 and sets 0, a second finds 0 and
// leaves the saved value alone, and a call with true restores 0.8.
void HeroController::AffectedByGravity(bool gravityApplies) {
  if (!rb2d) return;
  const float scale = rb2d->GravityScale();
  if (!gravityApplies && scale > Epsilon) {
    prevGravityScale = scale;
    rb2d->SetGravityScale(0.0f);
  } else if (gravityApplies && scale <= Epsilon) {
    rb2d->SetGravityScale(prevGravityScale);
    prevGravityScale = 0.0f;
  }
}

// ---- Running ----

void HeroController::Move(float direction) {
  if (cState->onGround) SetState(ActorStates::grounded);
  if (!acceptingInput || cState->wallSliding || !rb2d) return;
  // The first match wins: a walk zone beats acid, and acid beats charm 37, which works only on the
  // ground and has a separate speed when charm 31 is worn too.
  float speed = RUN_SPEED;
  if (cState->inWalkZone) {
    speed = WALK_SPEED;
  } else if (inAcid) {
    speed = UNDERWATER_SPEED;
  } else if (CharmEquipped(37) && cState->onGround) {
    speed = CharmEquipped(31) ? RUN_SPEED_CH_COMBO : RUN_SPEED_CH;
  }
  // Only the sideways speed is replaced; the vertical part belongs to gravity and the jump steps.
  rb2d->SetVelocity({speed * direction, rb2d->Velocity().y});
}

// ---- Jumps ----

bool HeroController::CanJump() {
  // This check can change state: a ledge jump uses up its buffer. Call it only when a jump follows
  // on a true result, as LookForQueueInput does.
  if (hero_state == ActorStates::hard_landing || hero_state == ActorStates::dash_landing ||
      hero_state == ActorStates::no_input) {
    return false;
  }
  if (cState->wallSliding || cState->dashing || cState->backDashing || cState->jumping || cState->bouncing ||
      cState->shroomBouncing) {
    return false;
  }
  if (cState->onGround) return true;
  // While ledgeBufferSteps is above zero the hero may still jump without ground under it, unless
  // it is dead, out of control or has a roof close overhead.
  if (ledgeBufferSteps > 0 && !cState->dead && !cState->hazardDeath && !controlReqlinquished && headBumpSteps <= 0 &&
      !CheckNearRoof()) {
    // A ledge jump spends the buffer.
    ledgeBufferSteps = 0;
    return true;
  }
  return false;
}

// One double jump per airtime: doubleJumped blocks the next until a landing, wall slide, wall
// jump, bounce or ResetAirMoves clears it, or the hero leaves acid.
bool HeroController::CanDoubleJump() const {
  return PlayerDataBool("hasDoubleJump") && !controlReqlinquished && !doubleJumped && !inAcid &&
         hero_state != ActorStates::hard_landing && hero_state != ActorStates::dash_landing &&
         hero_state != ActorStates::no_input && !cState->dashing && !cState->wallSliding && !cState->backDashing &&
         !cState->bouncing && !cState->shroomBouncing && !cState->onGround;
}

bool HeroController::CanWallJump() const {
  if (!PlayerDataBool("hasWalljump") || cState->touchingNonSlider) return false;
  // Touching a wall in mid-air is enough; the slide need not have begun.
  return cState->wallSliding || (cState->touchingWall && !cState->onGround);
}

bool HeroController::CanWallSlide() const {
  // A pause must not end a slide in progress. Without this line the GamePaused test below would
  // return false and WallSlideUpkeep would let go of the wall.
  if (cState->wallSliding && GamePaused()) return true;
  if (cState->touchingNonSlider || inAcid || cState->dashing || !PlayerDataBool("hasWalljump") || cState->onGround ||
      cState->recoiling || GamePaused() || controlReqlinquished) {
    return false;
  }
  // Falling is needed to begin a slide, while wallSliding alone is enough to continue one.
  return !cState->transitioning && (cState->wallSliding || cState->falling) && !cState->doubleJumping && CanInput();
}

bool HeroController::CanInfiniteAirJump() const {
  return PlayerDataBool("infiniteAirJump") && hero_state != ActorStates::hard_landing && !cState->onGround;
}

bool HeroController::CanDash() const {
  if (hero_state == ActorStates::hard_landing || hero_state == ActorStates::dash_landing ||
      hero_state == ActorStates::no_input) {
    return false;
  }
  if (dashCooldownTimer > 0.0f || cState->dashing || cState->backDashing || EarlySlash() || cState->preventDash) {
    return false;
  }
  // One dash per airtime, except from a wall slide, where a new one is allowed even if airDashed
  // is still set.
  if (!cState->onGround && airDashed && !cState->wallSliding) return false;
  return !cState->hazardDeath && PlayerDataBool("canDash");
}

// Jumping rules swimming out, so the upward push of a jump in acid ends before SWIM_ACCEL takes
// over.
bool HeroController::CanSwim() const {
  return hero_state != ActorStates::hard_landing && hero_state != ActorStates::dash_landing &&
         hero_state != ActorStates::no_input && !cState->attacking && !cState->dashing && !cState->jumping &&
         !cState->bouncing && !cState->shroomBouncing && !cState->onGround && inAcid;
}

// Only sets the jump up; Jump() gives the upward speed on later physics steps. jump_steps is not
// cleared here but by CancelJump and on landing, while jumped_steps restarts for the minimum
// height test in JumpReleased.
void HeroController::HeroJump() {
  SpawnEffect(jumpEffectPrefab.Get(), Transform().Position(), engine::Quat());
  if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::JUMP, false);
  ResetLook();
  jumpQueueSteps = 0;
  jumped_steps = 0;
  doubleJumpQueuing = false;
  cState->recoiling = false;
  cState->jumping = true;
}

// Jump() counts jump_steps up to JUMP_STEPS, so a start at 5 leaves five pushes fewer than a start
// at 0.
void HeroController::HeroJumpNoEffect() {
  ResetLook();
  // A shorter jump for control coming back mid-air.
  jump_steps = 5;
  jumpQueueSteps = 0;
  cState->jumping = true;
  jumped_steps = 0;
}

// Runs on each input pass while the jump button is up, not just on the release. It cuts the rise
// to zero for short hops, but only after JUMP_STEPS_MIN pushes, so even a quick tap gives a
// minimum height.
void HeroController::JumpReleased() {
  const float verticalSpeed = rb2d ? rb2d->Velocity().y : 0.0f;
  if (verticalSpeed > 0.0f && jumped_steps >= JUMP_STEPS_MIN && !inAcid && !cState->shroomBouncing) {
    // With queueing on, the cut waits for a recorded release and for its countdown to reach zero.
    // A delay of 2 lasts two runs of MovementAfterStateStep, which does the counting.
    const bool releaseDue = !jumpReleaseQueueingEnabled || (jumpReleaseQueuing && jumpReleaseQueueSteps <= 0);
    if (releaseDue) {
      if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, 0.0f});
      CancelJump();
    }
  }
  // Letting go also drops buffered presses and ends swimming, whether or not the rise was cut.
  jumpQueuing = false;
  doubleJumpQueuing = false;
  cState->swimming = false;
}

void HeroController::DoDoubleJump() {
  ShowEffect(dJumpWingsPrefab.Get(), true);
  ShowEffect(dJumpFlashPrefab.Get(), true);
  if (dJumpFeathers) dJumpFeathers->Play();
  if (vibrationCtrl) vibrationCtrl->PlayDoubleJump();
  PlayOneShot(doubleJumpClip.Get());
  ResetLook();
  // The ordinary jump ends here, so that Jump() and DoubleJump() do not both write the vertical
  // speed.
  cState->jumping = false;
  cState->doubleJumping = true;
  doubleJump_steps = 0;
  doubleJumped = true;
}

void HeroController::DoWallJump() {
  ShowEffect(wallPuffPrefab.Get(), true);
  if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::WALLJUMP, false);
  // Turns the hero away from the wall and records the direction of the kick, which
  // MovementPhysicsStep uses while the lock lasts.
  if (touchingWallL) {
    FaceRight();
    wallJumpedR = true;
    wallJumpedL = false;
  } else if (touchingWallR) {
    FaceLeft();
    wallJumpedL = true;
    wallJumpedR = false;
  }
  // Must come after the side has been read, because it clears touchingWallL and touchingWallR.
  CancelWallsliding();
  cState->touchingWall = false;
  touchingWallL = false;
  touchingWallR = false;
  airDashed = false;
  doubleJumped = false;
  currentWalljumpSpeed = WJ_KICKOFF_SPEED;
  // Spreads the loss from kick-off to run speed evenly over the long lock. From 16 down to 8 in 8
  // steps, each step takes off 1. With no lock steps the loss is zero, which avoids a division by
  // zero.
  walljumpSpeedDecel = WJLOCK_STEPS_LONG > 0 ? (WJ_KICKOFF_SPEED - RUN_SPEED) / static_cast<float>(WJLOCK_STEPS_LONG)
                                             : 0.0f;
  if (dashBurst) dashBurst->SendEvent("CANCEL");
  wallLockSteps = 0;
  wallLocked = true;
  jumpQueueSteps = 0;
  jumped_steps = 0;
  cState->jumping = true;
}

// Leaves the velocity alone, so the hero still rises on what speed it has. Callers that want the
// rise to stop set the speed themselves, as JumpReleased and CancelHeroJump do.
void HeroController::CancelJump() {
  cState->jumping = false;
  jumpReleaseQueuing = false;
  jump_steps = 0;
}

void HeroController::CancelDoubleJump() {
  cState->doubleJumping = false;
  doubleJump_steps = 0;
}

void HeroController::CancelHeroJump() {
  if (!cState->jumping) return;
  CancelJump();
  CancelDoubleJump();
  // Only a rise is stopped; a fall keeps its speed.
  if (rb2d && rb2d->Velocity().y > 0.0f) rb2d->SetVelocity({rb2d->Velocity().x, 0.0f});
}

// Runs once per physics step while jumping is set and holds the rise at a constant speed. If
// JUMP_STEPS were 9, counts 0 to 9 would give ten pushes and the next call would end the jump.
void HeroController::Jump() {
  if (!rb2d) return;
  if (jump_steps > JUMP_STEPS) {
    CancelJump();
    return;
  }
  rb2d->SetVelocity({rb2d->Velocity().x, inAcid ? JUMP_SPEED_UNDERWATER : JUMP_SPEED});
  ++jump_steps;
  ++jumped_steps;
  // Once the hero is rising, the ledge buffer must not allow another jump.
  ledgeBufferSteps = 0;
}

// Works like Jump() but with a silent start. If DOUBLE_JUMP_STEPS were 9, counts 0 to 3 would pass
// without a push, 4 to 9 would give six, and the next call would end it.
void HeroController::DoubleJump() {
  if (!rb2d) return;
  if (doubleJump_steps > DOUBLE_JUMP_STEPS) {
    CancelDoubleJump();
    return;
  }
  // The first four steps only hold the wings out.
  if (doubleJump_steps > 3) rb2d->SetVelocity({rb2d->Velocity().x, JUMP_SPEED * 1.1f});
  ++doubleJump_steps;
}

// ---- Dash ----

void HeroController::HeroDash() {
  // A dash from the ground or in acid does not use up the one air dash that CanDash allows.
  if (!cState->onGround && !inAcid) airDashed = true;
  cState->attacking = false;
  attack_time = 0.0f;
  cState->upAttacking = false;
  cState->downAttacking = false;
  // A bounce left running would overwrite the vertical speed of the dash, since
  // MovementPhysicsStep applies it after Dash().
  cState->bouncing = false;
  cState->shroomBouncing = false;
  bounceTimer = 0.0f;
  if (audioCtrl) {
    audioCtrl->StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_RUN);
    audioCtrl->StopSound(GlobalEnums::HeroSounds::FOOTSTEPS_WALK);
    audioCtrl->PlaySound(GlobalEnums::HeroSounds::DASH, cState->onGround);
  }
  if (!cState->onGround && vibrationCtrl) vibrationCtrl->PlayAirDash();
  ResetLook();
  cState->recoiling = false;

  // Without input actions no direction counts as held, and the dash goes the way the hero already
  // faces.
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  const bool right = actions != nullptr && actions->right.IsPressed();
  const bool left = actions != nullptr && actions->left.IsPressed();
  const bool down = actions != nullptr && actions->down.IsPressed();
  if (cState->wallSliding) {
    // Away from the wall.
    FlipSprite();
  } else if (right) {
    FaceRight();
  } else if (left) {
    FaceLeft();
  }
  dashQueueSteps = 0;
  // From here the physics step moves the hero through Dash(); this method sets no velocity.
  cState->dashing = true;

  engine::Transform* burst = dashBurst ? &dashBurst->Object().Transform() : nullptr;
  // A downward dash needs charm 31, the air, and down held alone; with left or right held as well
  // it stays horizontal.
  if (down && !cState->onGround && CharmEquipped(31) && !left && !right) {
    dashingDown = true;
    if (burst != nullptr) {
      burst->SetLocalPosition({-0.07f, 3.74f, 0.01f});
      burst->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    }
  } else {
    dashingDown = false;
    if (burst != nullptr) {
      burst->SetLocalPosition({4.11f, -0.55f, 0.001f});
      burst->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 0.0f));
    }
  }
  dashCooldownTimer = CharmEquipped(31) ? DASH_COOLDOWN_CH : DASH_COOLDOWN;

  // The shadow dash has its own, separate cooldown. While that is still running, the same button
  // press gives an ordinary dash.
  if (PlayerDataBool("hasShadowDash") && shadowDashTimer <= 0.0f) {
    shadowDashTimer = SHADOW_DASH_COOLDOWN;
    cState->shadowDashing = true;
    if (CharmEquipped(16)) {
      PlayOneShot(sharpShadowClip.Get());
      ShowEffect(sharpShadowPrefab.Get(), true);
    } else {
      PlayOneShot(shadowDashClip.Get());
    }
  }

  const engine::Vec3 at = Transform().Position();
  // Facing right means a negative scale and thus a sign of -1. With the hero at x = 20, the burst
  // below appears at 20 - 5.21 = 14.79, behind it.
  const float facingSign = Transform().LocalScale().x < 0.0f ? -1.0f : 1.0f;
  if (cState->shadowDashing) {
    if (dashingDown) {
      SpawnEffect(shadowdashDownBurstPrefab.Get(), {at.x, at.y + 3.5f, at.z + 0.00101f},
                  engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    } else if (engine::SceneObject* prefab = shadowdashBurstPrefab.Get()) {
      if (engine::SceneObject* made =
              ObjectPool::Spawn(prefab, {at.x + facingSign * 5.21f, at.y - 0.58f, at.z + 0.00101f}, engine::Quat())) {
        engine::Vec3 scale = made->Transform().LocalScale();
        scale.x = facingSign * 1.919591f;
        made->Transform().SetLocalScale(scale);
      }
    }
    if (engine::SceneObject* recharge = shadowRechargePrefab.Get()) {
      recharge->SetActive(true);
      if (engine::Machine* machine = engine::Machine::Locate(recharge, "Recharge Effect")) machine->SendEvent("RESET");
    }
    // This emission and the one for ordinary dashes run until CancelDash switches them off.
    SetEmission(shadowdashParticlesPrefab.Get(), true);
    if (vibrationCtrl) vibrationCtrl->PlayShadowDash();
    SpawnEffect(shadowRingPrefab.Get(), at, engine::Quat());
  } else {
    if (dashBurst) dashBurst->SendEvent("PLAY");
    SetEmission(dashParticlesPrefab.Get(), true);
    if (cState->onGround) {
      if (engine::SceneObject* prefab = backDashPrefab.Get()) {
        if (engine::SceneObject* made = ObjectPool::Spawn(prefab, at, engine::Quat())) {
          engine::Vec3 scale = made->Transform().LocalScale();
          // Takes the hero's x scale with the sign reversed, so the effect is mirrored against the
          // hero's sprite.
          scale.x = -Transform().LocalScale().x;
          made->Transform().SetLocalScale(scale);
        }
      }
    }
  }
}

// Moves the hero for one physics step of a dash. The timer is tested before it grows, so the dash
// ends on the first step that finds it above DASH_TIME.
void HeroController::Dash() {
  if (!rb2d) return;
  // Called on each step, which is harmless because AffectedByGravity saves the scale only the
  // first time.
  AffectedByGravity(false);
  // Time spent falling before the dash does not count toward a hard landing after it.
  ResetHardLandingTimer();
  if (dash_timer > DASH_TIME) {
    FinishedDashing();
    return;
  }
  const float speed = CharmEquipped(16) && cState->shadowDashing ? DASH_SPEED_SHARP : DASH_SPEED;
  if (dashingDown) {
    rb2d->SetVelocity({0.0f, -speed});
  } else {
    const CollisionSide side = cState->facingRight ? CollisionSide::right : CollisionSide::left;
    // The vertical speed is zero for a level dash, except when CheckForBump reports something
    // ahead; then a small lift is added, with different values for ground and air.
    const float lift = CheckForBump(side) ? (cState->onGround ? BUMP_VELOCITY : BUMP_VELOCITY_DASH) : 0.0f;
    rb2d->SetVelocity({cState->facingRight ? speed : -speed, lift});
  }
  dash_timer += engine::Time::FixedDelta();
}

// Also used by the sideways recoils to break a dash off. It restores gravity and stops the effects
// but leaves the cooldown running, and unlike FinishedDashing it tells neither the animation nor
// the proxy event.
void HeroController::CancelDash() {
  cState->shadowDashing = false;
  cState->dashing = false;
  dash_timer = 0.0f;
  AffectedByGravity(true);
  ShowEffect(sharpShadowPrefab.Get(), false);
  SetEmission(dashParticlesPrefab.Get(), false);
  SetEmission(shadowdashParticlesPrefab.Get(), false);
}

void HeroController::CancelBackDash() {
  cState->backDashing = false;
  back_dash_timer = 0.0f;
}

void HeroController::FinishedDashing() {
  CancelDash();
  AffectedByGravity(true);
  if (animCtrl) animCtrl->FinishedDash();
  SendProxyEvent("HeroCtrl-DashEnd");
  // A dash that ends against a wall in mid-air goes straight into a slide, with no press toward
  // the wall. airDashed and doubleJumped are not reset here; WallSlideUpkeep does that while the
  // slide lasts.
  if (cState->touchingWall && !cState->onGround && PlayerDataBool("hasWalljump") && (touchingWallL || touchingWallR)) {
    SetEmission(wallslideDustPrefab.Get(), true);
    if (vibrationCtrl) vibrationCtrl->StartWallSlide();
    cState->willHardLand = false;
    cState->wallSliding = true;
    wallSlidingL = touchingWallL;
    wallSlidingR = touchingWallR;
    if (dashingDown) FlipSprite();
  }
}

// ---- Wall slides ----

void HeroController::StartWallSlide(bool leftSide) {
  // The hero faces the wall while it slides, which is why letting go or dashing off needs a flip.
  // Just one of wallSlidingL and wallSlidingR is set.
  if (leftSide) {
    FaceLeft();
  } else {
    FaceRight();
  }
  airDashed = false;
  doubleJumped = false;
  if (vibrationCtrl) vibrationCtrl->StartWallSlide();
  cState->willHardLand = false;
  cState->wallSliding = true;
  SetEmission(wallslideDustPrefab.Get(), true);
  wallSlidingL = leftSide;
  wallSlidingR = !leftSide;
  // The slide breaks the fall, so its rumble and sound must stop too.
  CancelFallEffects();
}

// Clears the touch flags along with the slide, so a caller that needs the wall's side must read it
// first. It does not turn the hero; callers that want that flip the sprite themselves.
void HeroController::CancelWallsliding() {
  SetEmission(wallslideDustPrefab.Get(), false);
  if (vibrationCtrl) vibrationCtrl->StopWallSlide();
  cState->wallSliding = false;
  touchingWallL = false;
  touchingWallR = false;
  wallSlidingL = false;
  wallSlidingR = false;
}

// Only sends the event; ending the dash is left to the superDash machine.
void HeroController::CancelSuperDash() {
  if (superDash) superDash->SendEvent("SLOPE CANCEL");
}

// ---- Bounces and push-back ----

void HeroController::CancelBounce() {
  cState->bouncing = false;
  cState->shroomBouncing = false;
  bounceTimer = 0.0f;
}

// Sets no speed itself: MovementPhysicsStep holds BOUNCE_VELOCITY while bouncing is set, and
// BounceTimerUpdate ends it.
void HeroController::Bounce() {
  if (cState->bouncing || cState->shroomBouncing || controlReqlinquished) return;
  doubleJumped = false;
  airDashed = false;
  cState->bouncing = true;
}

void HeroController::BounceHigh() {
  if (cState->bouncing || controlReqlinquished) return;
  doubleJumped = false;
  airDashed = false;
  cState->bouncing = true;
  // Starting below zero makes the bounce 0.03 s longer.
  bounceTimer = -0.03f;
  // Gives the speed at once instead of waiting for the next physics step.
  if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, BOUNCE_VELOCITY});
}

// A single kick rather than a held speed: bouncing is cleared, so neither the physics step nor
// BounceTimerUpdate acts on it. JumpReleased does not cut this rise either.
void HeroController::ShroomBounce() {
  doubleJumped = false;
  airDashed = false;
  cState->bouncing = false;
  cState->shroomBouncing = true;
  if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, SHROOM_BOUNCE_VELOCITY});
}

void HeroController::CancelRecoilHorizontal() {
  cState->recoilingLeft = false;
  cState->recoilingRight = false;
  recoilSteps = 0;
}

// Charm 14 prevents this push, and one already under way is not replaced. The speed is set now and
// again on each physics step until RecoilStepCount ends it.
void HeroController::RecoilLeft() {
  if (cState->recoilingLeft || cState->recoilingRight || CharmEquipped(14) || controlReqlinquished) return;
  // The dash has to end first, because MovementPhysicsStep skips the push-back while dashing is
  // set.
  CancelDash();
  recoilSteps = 0;
  cState->recoilingLeft = true;
  cState->recoilingRight = false;
  recoilLarge = false;
  if (rb2d) rb2d->SetVelocity({-RECOIL_HOR_VELOCITY, rb2d->Velocity().y});
}

void HeroController::RecoilRight() {
  if (cState->recoilingLeft || cState->recoilingRight || CharmEquipped(14) || controlReqlinquished) return;
  CancelDash();
  recoilSteps = 0;
  cState->recoilingRight = true;
  cState->recoilingLeft = false;
  recoilLarge = false;
  if (rb2d) rb2d->SetVelocity({RECOIL_HOR_VELOCITY, rb2d->Velocity().y});
}

// The long push also breaks off attacks and is not held back by charm 14. recoilLarge makes the
// physics step use the long speed.
void HeroController::RecoilLeftLong() {
  if (cState->recoilingLeft || cState->recoilingRight || controlReqlinquished) return;
  CancelDash();
  ResetAttacks();
  recoilSteps = 0;
  cState->recoilingLeft = true;
  cState->recoilingRight = false;
  recoilLarge = true;
  if (rb2d) rb2d->SetVelocity({-RECOIL_HOR_VELOCITY_LONG, rb2d->Velocity().y});
}

void HeroController::RecoilRightLong() {
  if (cState->recoilingLeft || cState->recoilingRight || controlReqlinquished) return;
  CancelDash();
  ResetAttacks();
  recoilSteps = 0;
  cState->recoilingRight = true;
  cState->recoilingLeft = false;
  recoilLarge = true;
  if (rb2d) rb2d->SetVelocity({RECOIL_HOR_VELOCITY_LONG, rb2d->Velocity().y});
}

void HeroController::RecoilDown() {
  CancelJump();
  // Only a speed above the limit is lowered. If the limit were -10, a rise of 5 would become -10,
  // while a fall at -15 would stay as it is.
  if (rb2d && rb2d->Velocity().y > RECOIL_DOWN_VELOCITY && !controlReqlinquished) {
    rb2d->SetVelocity({rb2d->Velocity().x, RECOIL_DOWN_VELOCITY});
  }
}

// With RECOIL_HOR_STEPS at 5, six calls raise the counter from 0 to 6 and the seventh ends the
// push.
void HeroController::RecoilStepCount() {
  if (!cState->recoilingLeft && !cState->recoilingRight) return;
  if (static_cast<float>(recoilSteps) <= RECOIL_HOR_STEPS) {
    ++recoilSteps;
  } else {
    CancelRecoilHorizontal();
  }
}

// ---- Looks, air moves, landings ----

void HeroController::ResetLook() {
  cState->lookingUp = false;
  cState->lookingDown = false;
  cState->lookingUpAnim = false;
  cState->lookingDownAnim = false;
  // The next look has to wait out the full delay again.
  lookDelayTimer = 0.0f;
}

void HeroController::ResetAirMoves() {
  doubleJumped = false;
  airDashed = false;
}

void HeroController::ForceHardLanding() {
  // On the ground the flag would have no fall to belong to. FallCheck drops it again if the fall
  // stops before landing, except while entering a scene.
  if (!cState->onGround) cState->willHardLand = true;
}

void HeroController::ResetHardLandingTimer() {
  cState->willHardLand = false;
  fallTimer = 0.0f;
  hardLandingTimer = 0.0f;
  hardLanded = false;
}

void HeroController::BackOnGround() {
  // The buffer keeps a quick second landing from repeating the soft effect. The test has to come
  // before onGround is set below, since it asks whether the hero was in the air.
  if (landingBufferSteps <= 0) {
    landingBufferSteps = LANDING_BUFFER_STEPS;
    if (!cState->onGround && !hardLanded && !cState->superDashing) SpawnSoftLandingPrefab();
  }
  cState->falling = false;
  cState->willHardLand = false;
  fallTimer = 0.0f;
  hardLanded = false;
  hardLandingTimer = 0.0f;
  dashLandingTimer = 0.0f;
  // Gives the next jump its full number of pushes.
  jump_steps = 0;
  if (cState->doubleJumping) {
    // Landing ends the double jump; a still-rising one carries on as a fresh jump.
    CancelDoubleJump();
    HeroJump();
  }
  SetState(ActorStates::grounded);
  airDashed = false;
  cState->onGround = true;
  doubleJumped = false;
  if (engine::SceneObject* wings = dJumpWingsPrefab.Get(); wings != nullptr && wings->OwnActive()) {
    wings->SetActive(false);
  }
}

// Restores gravity first, in case it was switched off, then holds the hero in the hard_landing
// state. FailSafeChecks frees it if nothing else does in time.
void HeroController::DoHardLanding() {
  AffectedByGravity(true);
  ResetInput();
  SetState(ActorStates::hard_landing);
  CancelAttack();
  // Keeps BackOnGround from adding the soft landing effect to this one.
  hardLanded = true;
  if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::HARD_LANDING, true);
  SpawnEffect(hardLandingEffectPrefab.Get(), Transform().Position(), engine::Quat());
}

void HeroController::SpawnSoftLandingPrefab() {
  SpawnEffect(softLandingEffectPrefab.Get(), Transform().Position(), engine::Quat());
  if (vibrationCtrl) vibrationCtrl->PlaySoftLand();
}

void HeroController::StartFallRumble() {
  // FallCheck reads this flag so that the rumble starts once per fall and is stopped only if it
  // was running.
  fallRumble = true;
  if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::FALLING, false);
  if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
    cams->cameraShakeFSM->Variables().SetBool("RumblingFall", true);
  }
}

void HeroController::CancelFallEffects() {
  fallRumble = false;
  if (audioCtrl) audioCtrl->StopSound(GlobalEnums::HeroSounds::FALLING);
  if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
    cams->cameraShakeFSM->Variables().SetBool("RumblingFall", false);
  }
}

// ---- Acid ----

void HeroController::EnterAcid() {
  // Sets the scale directly, past AffectedByGravity, so prevGravityScale is not touched. The
  // inAcid flag is held twice, here and in cState, and both copies must change together.
  if (rb2d) rb2d->SetGravityScale(UNDERWATER_GRAVITY);
  inAcid = true;
  cState->inAcid = true;
}

void HeroController::ExitAcid() {
  if (rb2d) rb2d->SetGravityScale(DEFAULT_GRAVITY);
  inAcid = false;
  cState->inAcid = false;
  airDashed = false;
  doubleJumped = false;
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  // A jump button still held at the surface carries the hero out with a fresh jump.
  if (actions != nullptr && actions->jump.IsPressed()) HeroJump();
}

// ---- Frame pass ----

void HeroController::LookForMovementInput() {
  // The caller must make sure that the input handler and its actions exist, as they are used here
  // without a check.
  const HeroActions& actions = *inputHandler->inputActions;
  // 1. Wall-slide start.
  if (PlayerDataBool("hasWalljump") && CanWallSlide() && !cState->attacking) {
    // The wall alone does not start a slide; the player has to press toward it.
    if (touchingWallL && actions.left.IsPressed() && !cState->wallSliding) {
      StartWallSlide(true);
    } else if (touchingWallR && actions.right.IsPressed() && !cState->wallSliding) {
      StartWallSlide(false);
    }
  }
  // 2.
  if (cState->wallSliding && actions.down.WasPressed()) {
    // Pressing down lets go of the wall and turns the hero away from it.
    CancelWallsliding();
    FlipSprite();
  }
  // 3. Pressing back toward the wall that was left ends the lock early.
  if (wallLocked && wallLockSteps >= WJLOCK_STEPS_SHORT) {
    if ((wallJumpedL && actions.right.IsPressed()) || (wallJumpedR && actions.left.IsPressed())) wallLocked = false;
  }
  // 4. - 7.
  if (actions.jump.WasReleased() && jumpReleaseQueueingEnabled) {
    // The release is seen in one frame only, so it is stored together with a countdown.
    // JumpReleased, called while the button stays up, makes the cut when the countdown is over.
    jumpReleaseQueuing = true;
    jumpReleaseQueueSteps = JUMP_RELEASE_QUEUE_STEPS;
  }
  if (!actions.jump.IsPressed()) JumpReleased();
  if (!actions.dash.IsPressed()) {
    // preventDash is lifted only with the button up and the cooldown over, so holding the button
    // cannot start the next dash.
    if (cState->preventDash && !cState->dashCooldown) cState->preventDash = false;
    dashQueuing = false;
  }
  if (!actions.attack.IsPressed()) attackQueuing = false;
}

// A new press acts at once if it can and is buffered if not. The later checks then use buffered
// presses while the button is still held, as LookForMovementInput drops them on release.
void HeroController::LookForQueueInput() {
  if (!InputGateOpen() || !inputHandler || !inputHandler->inputActions) return;
  const HeroActions& actions = *inputHandler->inputActions;
  if (actions.jump.WasPressed()) {
    // The order sets priority: a wall jump comes first, and the double jump is spent only when no
    // ordinary or ledge jump is possible.
    if (CanWallJump()) {
      DoWallJump();
    } else if (CanJump()) {
      HeroJump();
    } else if (CanDoubleJump()) {
      DoDoubleJump();
    } else if (CanInfiniteAirJump()) {
      // Clears jump_steps, so each jump in mid-air rises for the full number of steps.
      CancelJump();
      if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::JUMP, false);
      ResetLook();
      cState->jumping = true;
    } else {
      // One failed press fills both buffers, so whichever jump becomes possible first can use it.
      // MovementAfterStateStep counts the steps from zero.
      jumpQueueSteps = 0;
      jumpQueuing = true;
      doubleJumpQueueSteps = 0;
      doubleJumpQueuing = true;
    }
  }
  if (actions.dash.WasPressed()) {
    if (CanDash()) {
      HeroDash();
    } else {
      dashQueueSteps = 0;
      dashQueuing = true;
    }
  }
  if (actions.attack.WasPressed()) {
    if (CanAttack()) {
      DoAttack();
    } else {
      attackQueueSteps = 0;
      attackQueuing = true;
    }
  }
  if (actions.jump.IsPressed()) {
    // CanJump comes last on purpose: it may use up the ledge buffer, so it must run only when a
    // valid press is waiting.
    if (jumpQueueSteps <= JUMP_QUEUE_STEPS && jumpQueuing && CanJump()) {
      HeroJump();
    } else if (doubleJumpQueueSteps <= DOUBLE_JUMP_QUEUE_STEPS && doubleJumpQueuing && CanDoubleJump()) {
      if (cState->onGround) {
        HeroJump();
      } else {
        DoDoubleJump();
      }
    }
    // Swimming needs the jump button held in acid; JumpReleased ends it on release.
    if (CanSwim()) {
      if (hero_state != ActorStates::airborne) SetState(ActorStates::airborne);
      cState->swimming = true;
    }
  }
  // A dash pressed slightly too early starts up to DASH_QUEUE_STEPS steps later, provided the
  // button is still down.
  if (actions.dash.IsPressed() && dashQueueSteps <= DASH_QUEUE_STEPS && dashQueuing && CanDash()) HeroDash();
  // The buffer stays set: only letting go of the button ends it.
  if (actions.attack.IsPressed() && attackQueueSteps <= ATTACK_QUEUE_STEPS && CanAttack() && attackQueuing) DoAttack();
}

// Tracks how long the hero has been falling and marks long falls for a hard landing. Standing
// still takes the second branch too, since zero is above MinFallVelocity.
void HeroController::FallCheck() {
  const float dt = engine::Time::Delta();
  const float verticalSpeed = rb2d ? rb2d->Velocity().y : 0.0f;
  if (verticalSpeed <= MinFallVelocity) {
    // Moving down onto ground just below is left to the landing.
    if (CheckTouchingGround()) {
      fallCheckFlagged = false;
      return;
    }
    cState->onGround = false;
    cState->falling = true;
    cState->wallJumping = false;
    SendProxyEvent("HeroCtrl-LeftGround");
    // no_input has to survive the fall, or a scripted moment would lose its state.
    if (hero_state != ActorStates::no_input) SetState(ActorStates::airborne);
    // Sliding down a wall holds the timer at zero, so even a long slide does not build up to a
    // hard landing.
    fallTimer = cState->wallSliding ? 0.0f : fallTimer + dt;
    if (fallTimer > BIG_FALL_TIME) {
      cState->willHardLand = true;
      if (!fallRumble) StartFallRumble();
    }
  } else {
    cState->falling = false;
    fallTimer = 0.0f;
    // While entering a scene the flag is kept, so a fall that began before the entry can still end
    // hard.
    if (transitionState != HeroTransitionState::ENTERING_SCENE) cState->willHardLand = false;
    if (fallRumble) CancelFallEffects();
  }
  fallCheckFlagged = false;
}

// Frees the hero from two states it could get stuck in: a hard landing that does not end, and
// hanging still just above the ground without having landed.
void HeroController::FailSafeChecks() {
  const float dt = engine::Time::Delta();
  if (hero_state == ActorStates::hard_landing) {
    hardLandFailSafeTimer += dt;
    // Allows 0.3 s beyond the normal length, so the regular end of the landing comes first.
    if (hardLandFailSafeTimer > HARD_LANDING_TIME + 0.3f) {
      SetState(ActorStates::grounded);
      BackOnGround();
      hardLandFailSafeTimer = 0.0f;
    }
  } else {
    hardLandFailSafeTimer = 0.0f;
  }
  const float verticalSpeed = rb2d ? rb2d->Velocity().y : 0.0f;
  // The speed must be exactly zero and none of the listed states active. If ground is found
  // beneath for longer than FLOATING_CHECK_TIME, the landing is carried out here.
  if (verticalSpeed == 0.0f && !cState->onGround && !cState->falling && !cState->jumping && !cState->dashing &&
      hero_state != ActorStates::hard_landing && hero_state != ActorStates::no_input) {
    if (CheckTouchingGround()) {
      floatingBufferTimer += dt;
      if (floatingBufferTimer > FLOATING_CHECK_TIME) {
        if (cState->recoiling) CancelDamageRecoil();
        BackOnGround();
        floatingBufferTimer = 0.0f;
      }
    } else {
      floatingBufferTimer = 0.0f;
    }
  }
}

void HeroController::LookUpdate() {
  if (controlReqlinquished || GamePaused() || !inputHandler || !inputHandler->inputActions) return;
  const HeroActions& actions = *inputHandler->inputActions;
  const float dt = engine::Time::Delta();
  // The right stick looks at once, but not during a jump or dash; the up and down buttons have to
  // wait for LOOK_DELAY.
  const bool freeToTurnHead = !cState->jumping && !cState->dashing;
  if (actions.up.IsPressed() || actions.rs_up.IsPressed()) {
    const bool stick = actions.rs_up.IsPressed();
    cState->lookingDown = false;
    cState->lookingDownAnim = false;
    // lookDelayTimer stops growing at LOOK_DELAY. Both directions share it, so changing straight
    // from up to down does not start the wait again; only ResetLook does.
    if (lookDelayTimer >= LOOK_DELAY || (stick && freeToTurnHead)) {
      cState->lookingUp = true;
    } else {
      cState->lookingUp = false;
      lookDelayTimer += dt;
    }
    // The head animation has its own threshold and does not wait for the look itself. The stick
    // starts it at once, even in mid-jump.
    cState->lookingUpAnim = lookDelayTimer >= LOOK_ANIM_DELAY || stick;
  } else if (actions.down.IsPressed() || actions.rs_down.IsPressed()) {
    const bool stick = actions.rs_down.IsPressed();
    cState->lookingUp = false;
    cState->lookingUpAnim = false;
    if (lookDelayTimer >= LOOK_DELAY || (stick && freeToTurnHead)) {
      cState->lookingDown = true;
    } else {
      cState->lookingDown = false;
      lookDelayTimer += dt;
    }
    cState->lookingDownAnim = lookDelayTimer >= LOOK_ANIM_DELAY || stick;
  } else {
    ResetLook();
  }
}

void HeroController::BounceTimerUpdate() {
  if (!cState->bouncing) return;
  bounceTimer += engine::Time::Delta();
  if (bounceTimer >= BOUNCE_TIME) {
    CancelBounce();
    // Without this the hero would go on rising at bounce speed after the time is up.
    if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, 0.0f});
  }
}

void HeroController::WallSlideUpkeep() {
  if (cState->wallSliding) {
    // Keeps the air dash and double jump ready for as long as the hero is on the wall.
    airDashed = false;
    doubleJumped = false;
    // When the wall or the fall runs out, the hero turns away from the wall; when the slide is
    // merely forbidden, it lets go without turning.
    if (cState->onGround || !cState->touchingWall) {
      FlipSprite();
      CancelWallsliding();
    } else if (!CanWallSlide()) {
      CancelWallsliding();
    }
  }
  // Tested again because the block above may just have ended the slide.
  if (cState->wallSliding) {
    if (!playedMantisClawClip) {
      PlayOneShot(mantisClawClip.Get());
      playedMantisClawClip = true;
    }
    if (!playingWallslideClip) {
      // The looping sound waits for WALLSLIDE_CLIP_DELAY, so a brief touch plays only the one-shot
      // clip.
      if (wallslideClipTimer <= WALLSLIDE_CLIP_DELAY) {
        wallslideClipTimer += engine::Time::Delta();
      } else {
        if (audioCtrl) audioCtrl->PlaySound(GlobalEnums::HeroSounds::WALLSLIDE, true);
        playingWallslideClip = true;
      }
    }
  } else {
    playedMantisClawClip = false;
    // A wall slash cannot outlast the slide it began on.
    if (wallSlashing) CancelAttack();
    if (playingWallslideClip) {
      if (audioCtrl) audioCtrl->StopSound(GlobalEnums::HeroSounds::WALLSLIDE);
      playingWallslideClip = false;
    }
    wallslideClipTimer = 0.0f;
  }
}

// Keeps one run effect at a time, attached to the hero. On stopping, it is told to end and the
// reference is dropped, so the next run spawns a new one. Speeds within 0.1 of zero count as
// standing.
void HeroController::RunEffectUpdate() {
  const float horizontalSpeed = rb2d ? rb2d->Velocity().x : 0.0f;
  const bool moving = horizontalSpeed > 0.1f || horizontalSpeed < -0.1f;
  if (runEffect) {
    if (!moving) {
      runEffect->SendEvent("RUN STOP");
      runEffect = engine::Ref<engine::Machine>();
    }
  } else if (moving && runEffectPrefab) {
    if (engine::SceneObject* made = ObjectPool::Spawn(runEffectPrefab.Get(), &Transform())) {
      runEffect = engine::Ref<engine::Machine>(made->Get<engine::Machine>());
    }
  }
}

// ---- Physics-step pass ----

void HeroController::MovementPhysicsStep() {
  // The steps run in a fixed order because each may overwrite the velocity set before it: a dash
  // replaces the jump's speed, a cast replaces both, and the bounce and wall-jump lock come after
  // that.
  if (!rb2d) return;
  engine::Body2D& body = *rb2d;
  if (hero_state == ActorStates::running && move_input != 0.0f) {
    if (CheckForBump(move_input > 0.0f ? CollisionSide::right : CollisionSide::left)) {
      body.SetVelocity({body.Velocity().x, BUMP_VELOCITY});
    }
  }
  // 1. Run, turn and nail-hit push-back.
  if (!cState->dashing && !cState->backDashing) {
    Move(move_input);
    // During the lock the hero keeps facing away from the wall, even if the player presses back
    // toward it.
    if (!EarlySlash() && !cState->wallSliding && !wallLocked) {
      if ((move_input > 0.0f && !cState->facingRight) || (move_input < 0.0f && cState->facingRight)) {
        FlipSprite();
        CancelAttack();
      }
    }
    if (cState->recoilingLeft || cState->recoilingRight) {
      // Works on the sideways speed left by Move. Pushed left with v = 6, a hero running right at
      // 8 or standing still gets -6, while one already running left at -8 gets -14.
      const float v = recoilLarge ? RECOIL_HOR_VELOCITY_LONG : RECOIL_HOR_VELOCITY;
      engine::Vec2 velocity = body.Velocity();
      if (cState->recoilingLeft) {
        velocity.x = velocity.x > -v ? -v : velocity.x - v;
      } else {
        velocity.x = velocity.x < v ? v : velocity.x + v;
      }
      body.SetVelocity(velocity);
    }
  }
  // 2.
  if ((cState->lookingUp || cState->lookingDown) && std::fabs(move_input) > 0.6f) ResetLook();
  // 3.
  if (cState->jumping) Jump();
  if (cState->doubleJumping) DoubleJump();
  // Placed after both jumps, so the vertical speed of the dash wins.
  if (cState->dashing) Dash();
  // 4.
  if (cState->casting) {
    // A cast holds the hero in place, whatever run or jump came before; its recoil pushes against
    // the facing direction, with no vertical speed.
    if (cState->castRecoiling) {
      body.SetVelocity({cState->facingRight ? -CAST_RECOIL_VELOCITY : CAST_RECOIL_VELOCITY, 0.0f});
    } else {
      body.SetVelocity({0.0f, 0.0f});
    }
  }
  // 5.
  if (cState->bouncing) body.SetVelocity({body.Velocity().x, BOUNCE_VELOCITY});
  // 6. The wall-jump lock slows from the kick-off speed to the run speed.
  if (wallLocked) {
    // The present speed is used before it is lowered. From 16 to 8 over 8 lock steps, nine steps
    // run at 16, 15 and so on down to 8, and the lock ends on the last.
    body.SetVelocity({wallJumpedR ? currentWalljumpSpeed : -currentWalljumpSpeed, body.Velocity().y});
    ++wallLockSteps;
    if (wallLockSteps > WJLOCK_STEPS_LONG) wallLocked = false;
    currentWalljumpSpeed -= walljumpSpeedDecel;
  }
  // 7. Pressing away from the wall long enough lets go.
  if (cState->wallSliding) {
    const HeroActions* actions =
        inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
    const bool away = actions != nullptr && ((wallSlidingL && actions->right.IsPressed()) ||
                                             (wallSlidingR && actions->left.IsPressed()));
    // The steps must follow one another; a single step without pressing away starts the count
    // again.
    wallUnstickSteps = away ? wallUnstickSteps + 1 : 0;
    // This clears both side flags, so neither wall test below runs after it.
    if (wallUnstickSteps >= WALL_STICKY_STEPS) CancelWallsliding();
    // The wall has ended beside the hero, so it turns outward before letting go.
    if (wallSlidingL && !CheckStillTouchingWall(CollisionSide::left, false)) {
      FlipSprite();
      CancelWallsliding();
    } else if (wallSlidingR && !CheckStillTouchingWall(CollisionSide::right, false)) {
      FlipSprite();
      CancelWallsliding();
    }
  }
}

void HeroController::MovementAfterStateStep() {
  if (!rb2d) return;
  engine::Body2D& body = *rb2d;
  // 4. Fall cap.
  if (body.Velocity().y < -MAX_FALL_VELOCITY && !inAcid && !controlReqlinquished && !cState->shadowDashing &&
      !cState->spellQuake) {
    // The limit is a positive number, hence the sign. Acid, lost control, shadow dashes and
    // spellQuake are exempt, so they may go faster.
    body.SetVelocity({body.Velocity().x, -MAX_FALL_VELOCITY});
  }
  // 5. The buffers count the steps since their press.
  if (jumpQueuing) ++jumpQueueSteps;
  if (doubleJumpQueuing) ++doubleJumpQueueSteps;
  if (dashQueuing) ++dashQueueSteps;
  if (attackQueuing) ++attackQueueSteps;
  // 6. A faster fall is caught at once, a slower one eased down.
  if (cState->wallSliding && !cState->onConveyorV) {
    // With a slide speed of -8 and a step of 0.5, a hero at -3 goes to -3.5, one at -7.8 stops at
    // -8 instead of -8.3, and one at -12 is set to -8 at once.
    engine::Vec2 velocity = body.Velocity();
    if (velocity.y > WALLSLIDE_SPEED) {
      velocity.y -= WALLSLIDE_DECEL;
      if (velocity.y < WALLSLIDE_SPEED) velocity.y = WALLSLIDE_SPEED;
    }
    if (velocity.y < WALLSLIDE_SPEED) {
      velocity.y += WALLSLIDE_DECEL;
      if (velocity.y < WALLSLIDE_SPEED) velocity.y = WALLSLIDE_SPEED;
    }
    body.SetVelocity(velocity);
  }
  // 7.
  CycloneStep();
  // 8.
  if (cState->swimming) {
    // Adds to the present speed, so a sinking hero slows down before it rises. The cap also pulls
    // down a faster rise.
    float up = body.Velocity().y + SWIM_ACCEL;
    if (up > SWIM_MAX_SPEED) up = SWIM_MAX_SPEED;
    body.SetVelocity({body.Velocity().x, up});
  }
  // 9.
  if (cState->superDashOnWall && !cState->onConveyorV) body.SetVelocity({0.0f, 0.0f});
  // 10. Conveyors add their speed on top of the run.
  const bool hardLanding = hero_state == ActorStates::hard_landing;
  if (cState->onConveyor && ((cState->onGround && !cState->superDashing) || hardLanding)) {
    // Clearing the speed first leaves only the belt's own speed, so the hero is carried along
    // without running.
    if (cState->freezeCharge || hardLanding || controlReqlinquished) body.SetVelocity({0.0f, 0.0f});
    body.SetVelocity({body.Velocity().x + conveyorSpeed, body.Velocity().y});
  }
  // Unlike the belt above, a zone also acts in mid-air, and it ends a super dash through its
  // machine.
  if (cState->inConveyorZone) {
    if (cState->freezeCharge || hardLanding) body.SetVelocity({0.0f, 0.0f});
    body.SetVelocity({body.Velocity().x + conveyorSpeed, body.Velocity().y});
    if (superDash) superDash->SendEvent("SLOPE CANCEL");
  }
  // 11.
  if (cState->slidingLeft && body.Velocity().x > -5.0f) body.SetVelocity({-5.0f, body.Velocity().y});
  // 12.
  if (landingBufferSteps > 0) --landingBufferSteps;
  // These counters are set elsewhere to a number of steps and stop at zero, which means the
  // allowance is over. The queue counters above work the other way and count up from a press.
  if (ledgeBufferSteps > 0) --ledgeBufferSteps;
  if (headBumpSteps > 0) --headBumpSteps;
  if (jumpReleaseQueueSteps > 0) --jumpReleaseQueueSteps;
}
