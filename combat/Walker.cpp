/*
 * Drives a ground enemy as a state machine: it waits for its conditions, then walks, turns and
 * pauses. Update runs the current state's step, and the Begin methods switch state and set up its
 * clip, velocity and timers. currentFacing is 1 for right, -1 for left and 0 for undecided; it
 * keeps the old side during a turn, while turningFacing holds the new one. Outside code steers
 * through Go, StartMoving, Stop and ChangeFacing, and a Controlled stop lasts until such a call
 * ends it.
 */
#include "combat/Walker.h"

#include <limits>

#include "combat/AlertRange.h"
#include "combat/DirectionUtils.h"
#include "combat/LineOfSightDetector.h"
#include "combat/Sweep.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Bounds.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "foundation/FSMUtility.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

REFLECT_ENUM(Walker::States, "Walker.States") {
  REFLECT_ENUM_VALUE(NotReady);
  REFLECT_ENUM_VALUE(WaitingForConditions);
  REFLECT_ENUM_VALUE(Stopped);
  REFLECT_ENUM_VALUE(Walking);
  REFLECT_ENUM_VALUE(Turning);
}

// Bored stops end by themselves after a pause; Controlled ones have no timer.
REFLECT_ENUM(Walker::StopReasons, "Walker.StopReasons") {
  REFLECT_ENUM_VALUE(Bored);
  REFLECT_ENUM_VALUE(Controlled);
}

REFLECT_TYPE(Walker, engine::Component) {
  REFLECT_FIELD(lineOfSightDetector);
  REFLECT_FIELD(alertRange);
  REFLECT_FIELD_NOSAVE(body);
  REFLECT_FIELD_NOSAVE(bodyCollider);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_FIELD_NOSAVE(audioSource);
  REFLECT_FIELD_NOSAVE(mainCamera);
  REFLECT_FIELD_NOSAVE(hero);
  REFLECT_FIELD(ambush);
  REFLECT_FIELD(idleClip);
  REFLECT_FIELD(turnClip);
  REFLECT_FIELD(walkClip);
  REFLECT_FIELD(edgeXAdjuster);
  REFLECT_FIELD(preventScaleChange);
  REFLECT_FIELD(preventTurn);
  REFLECT_FIELD(pauseTimeMin);
  REFLECT_FIELD(pauseTimeMax);
  REFLECT_FIELD(pauseWaitMin);
  REFLECT_FIELD(pauseWaitMax);
  REFLECT_FIELD(pauses);
  REFLECT_FIELD(rightScale);
  REFLECT_FIELD(startInactive);
  REFLECT_FIELD(turnAfterIdlePercentage);
  REFLECT_FIELD(turnPause);
  REFLECT_FIELD(waitForHeroX);
  REFLECT_FIELD(waitHeroX);
  REFLECT_FIELD(walkSpeedL);
  REFLECT_FIELD(walkSpeedR);
  REFLECT_FIELD(ignoreHoles);
  REFLECT_FIELD(preventTurningToFaceHero);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(didFulfilCameraDistanceCondition);
  REFLECT_FIELD_NOSAVE(didFulfilHeroXCondition);
  REFLECT_FIELD_NOSAVE(currentFacing);
  REFLECT_FIELD_NOSAVE(turningFacing);
  REFLECT_FIELD_NOSAVE(walkTimeRemaining);
  REFLECT_FIELD_NOSAVE(pauseTimeRemaining);
  REFLECT_FIELD_NOSAVE(turnCooldownRemaining);
  REFLECT_FIELD_NOSAVE(stopReason);
  REFLECT_METHOD(StartMoving);
  REFLECT_METHOD(Go);
  REFLECT_METHOD(RecieveGoMessage);
  REFLECT_METHOD(Stop);
  REFLECT_METHOD(CancelTurn);
  REFLECT_METHOD(ChangeFacing);
  REFLECT_METHOD(BeginWaitingForConditions);
  REFLECT_METHOD(EndTurning);
  REFLECT_METHOD(ClearTurnCooldown);
}

void Walker::OnCreate() {
  body = Object().Get<engine::Body2D>();
  bodyCollider = Object().Get<engine::Shape2D>();
  animator = Object().Get<SpriteAnimator>();
  audioSource = Object().Get<engine::SoundSource>();
}

void Walker::OnStart() {
  // The hub's gameplay camera; a room run without the hub uses the camera tagged as the main one.
  GameCameras* hub = GameCameras::instance();
  mainCamera = hub != nullptr && hub->mainCamera ? hub->mainCamera : engine::Ref<engine::Camera>(engine::Camera::Main());
  // Silent: a walker without a hero only never turns toward one.
  hero = HeroController::SilentInstance();
  // Takes the side from the scale unless one is already set. With rightScale -1, a scale of -1
  // gives a product of 1, so the walker faces right.
  if (currentFacing == 0) currentFacing = Transform().LocalScale().x * rightScale >= 0.0f ? 1 : -1;
  // A state set before the start, such as a Controlled stop, is kept.
  if (state == States::NotReady) {
    didFulfilCameraDistanceCondition = false;
    didFulfilHeroXCondition = false;
    state = States::WaitingForConditions;
    ClearTurnCooldown();
    UpdateWaiting();
  }
}

void Walker::OnFrame() { Update(); }

void Walker::Update() {
  // Runs down in every state, so the time spent in the turn itself counts toward the cool-down.
  turnCooldownRemaining -= engine::Time::Delta();
  switch (state) {
    case States::WaitingForConditions: UpdateWaiting(); break;
    case States::Stopped: UpdateStopping(); break;
    case States::Walking: UpdateWalking(); break;
    case States::Turning: UpdateTurning(); break;
    case States::NotReady: break;
  }
}

// Forgets both conditions, so camera and hero must qualify again; the test runs at once and may
// already start the walker.
void Walker::BeginWaitingForConditions() {
  didFulfilCameraDistanceCondition = false;
  didFulfilHeroXCondition = false;
  state = States::WaitingForConditions;
  UpdateWaiting();
}

void Walker::UpdateWaiting() {
  // Once met, this condition is not tested again, so the camera may move away afterwards. The
  // distance includes z, so the camera's depth counts toward it.
  if (!didFulfilCameraDistanceCondition) {
    if (mainCamera.IsAlive()) {
      const engine::Vec3 a = mainCamera->Transform().Position();
      const engine::Vec3 b = Transform().Position();
      const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
      didFulfilCameraDistanceCondition =
          dx * dx + dy * dy + dz * dz < CameraDistanceForActivation * CameraDistanceForActivation;
    }
    if (!didFulfilCameraDistanceCondition) return;
  }
  if (!didFulfilHeroXCondition && hero.IsAlive()) {
    const float heroX = hero->Transform().Position().x;
    // True when the hero is less than the threshold from waitHeroX on either side, and then
    // remembered. With waitForHeroX set and no hero, the walker goes on waiting.
    didFulfilHeroXCondition = heroX - waitHeroX < WaitHeroXThreshold && waitHeroX - heroX < WaitHeroXThreshold;
  }
  // startInactive or ambush holds the walker here even with both conditions met; StartMoving gets
  // it out, while Go does nothing in this state.
  if ((!waitForHeroX || didFulfilHeroXCondition) && !startInactive && !ambush) {
    // Without pauses this already sets the walker walking or turning, and StartMoving just updates
    // it. With pauses it leaves the walker Stopped, and StartMoving skips that first pause.
    BeginStopped(StopReasons::Bored);
    StartMoving();
  }
}

void Walker::Stop(StopReasons reason) { BeginStopped(reason); }

void Walker::BeginStopped(StopReasons reason) {
  state = States::Stopped;
  stopReason = reason;
  if (audioSource.IsAlive()) audioSource->Stop();
  // Leaves clip and velocity as they are, for whoever has taken control.
  if (reason == StopReasons::Controlled) return;
  if (animator.IsAlive() && animator->GetClipByName(idleClip) != nullptr) animator->Play(idleClip);
  SetVelocityX(0.0f);
  // Without pauses the walker moves on within this call, so the state is no longer Stopped on
  // return.
  if (!pauses) {
    EndStopping();
    return;
  }
  pauseTimeRemaining = engine::Random::Float(pauseTimeMin, pauseTimeMax);
}

void Walker::UpdateStopping() {
  if (stopReason != StopReasons::Bored) return;
  pauseTimeRemaining -= engine::Time::Delta();
  if (pauseTimeRemaining <= 0.0f) EndStopping();
}

void Walker::EndStopping() {
  if (currentFacing == 0) {
    BeginWalkingOrTurning(RandomFacing());
    return;
  }
  // Turns when the draw is below the percentage: with 30, draws of 0 to 29 turn it, and with 0 it
  // never turns here.
  if (engine::Random::Int(0, 100) < turnAfterIdlePercentage) BeginTurning(-currentFacing);
  else BeginWalking(currentFacing);
}

// An undecided facing of 0 matches neither side, so it goes through a turn, which sets it.
void Walker::BeginWalkingOrTurning(int facing) {
  if (facing == currentFacing) BeginWalking(facing);
  else BeginTurning(facing);
}

// Does not set currentFacing. Callers make it equal to facing first, because UpdateWalking steers
// by currentFacing.
void Walker::BeginWalking(int facing) {
  state = States::Walking;
  PlayClip(walkClip);
  if (!preventScaleChange) {
    engine::Vec3 scale = Transform().LocalScale();
    // Replaces the x scale: rightScale -1 and facing -1 give 1. y and z are kept.
    scale.x = rightScale * static_cast<float>(facing);
    Transform().SetLocalScale(scale);
  }
  // The pauseWait range sets how long the walker walks; the pauseTime range sets how long it
  // stands.
  walkTimeRemaining = engine::Random::Float(pauseWaitMin, pauseWaitMax);
  if (audioSource.IsAlive()) audioSource->Play();
  SetVelocityX(facing >= 1 ? walkSpeedR : walkSpeedL);
}

void Walker::UpdateWalking() {
  // All three reasons to turn wait for the cool-down, so the walker does not flip back and forth
  // at a wall or an edge.
  if (turnCooldownRemaining <= 0.0f) {
    const engine::Shape2D* collider = bodyCollider.Get();
    const float halfWidth = collider != nullptr ? collider->Bounds().extents.x : 0.0f;
    const engine::Vec3 position = Transform().Position();
    // 1 - currentFacing turns a facing into a sweep direction: 1 gives 0 and -1 gives 2.
    const Sweep ahead(collider, 1 - currentFacing, 3, 0.1f);
    // The sweep starts at the leading edge, so a half width of 0.4 looks 0.9 beyond that edge.
    if (ahead.Check(position.x, position.y, halfWidth + 0.5f, TerrainMask)) {
      BeginTurning(-currentFacing);
      return;
    }
    if (!preventTurningToFaceHero && hero.IsAlive()) {
      const float heroX = hero->Transform().Position().x;
      const bool behind = (heroX > position.x && currentFacing <= 0) || (heroX <= position.x && currentFacing >= 1);
      // Both detectors must be present and agree; without either one the walker does not turn
      // toward the hero.
      if (behind && lineOfSightDetector.IsAlive() && lineOfSightDetector->canSeeHero && alertRange.IsAlive() &&
          alertRange->isHeroInRange) {
        BeginTurning(-currentFacing);
        return;
      }
    }
    if (!ignoreHoles) {
      const Sweep down(collider, DirectionUtils::Down, 3, 0.1f);
      // Puts the ground probe ahead of the walker. With half width 0.4 and no adjustment its
      // centre is 0.9 ahead and its rays span 0.5 to 1.3 ahead, leaving the collider's offset
      // aside. A positive edgeXAdjuster moves it further out.
      const float x = position.x + (halfWidth + 0.5f + edgeXAdjuster) * static_cast<float>(currentFacing);
      // Ground under one ray is enough to go on; the walker turns only when none of them finds any
      // within 0.25.
      if (!down.Check(x, position.y, 0.25f, TerrainMask)) {
        BeginTurning(-currentFacing);
        return;
      }
    }
  }
  if (pauses) {
    // Counted only with pauses on; otherwise the walker walks until something turns or stops it.
    walkTimeRemaining -= engine::Time::Delta();
    if (walkTimeRemaining <= 0.0f) {
      BeginStopped(StopReasons::Bored);
      return;
    }
  }
  // Set anew in each update, so changed speeds and a changed facing take effect while walking.
  SetVelocityX(currentFacing > 0 ? walkSpeedR : walkSpeedL);
}

void Walker::BeginTurning(int facing) {
  turningFacing = facing;
  state = States::Turning;
  // Flips at once, with no turn clip, event or cool-down.
  if (preventTurn) {
    currentFacing = facing;
    BeginWalking(facing);
    return;
  }
  turnCooldownRemaining = turnPause;
  turnElapsed_ = 0.0f;
  SetVelocityX(0.0f);
  PlayClip(turnClip);
  // Tells the state machines on this object which way the turn goes; currentFacing still holds the
  // old side at this point.
  FSMUtility::SendEventToGameObject(&Object(), facing > 0 ? "TURN RIGHT" : "TURN LEFT", false);
}

void Walker::UpdateTurning() {
  SetVelocityX(0.0f);
  turnElapsed_ += engine::Time::Delta();
  if (IsTurnClipOver()) {
    currentFacing = turningFacing;
    BeginWalking(turningFacing);
  }
}

// A missing animator or one that is not playing counts as over, so a walker without a turn clip
// does not get stuck in Turning.
bool Walker::IsTurnClipOver() const {
  const SpriteAnimator* a = animator.Get();
  if (a == nullptr || !a->Playing()) return true;
  // A looping turn clip would hold the walker forever: one play-through is the turn.
  const SpriteAnimationClip* clip = a->CurrentClip();
  // Clips that play once end through the Playing test above; a clip with no frame rate is not cut
  // off here.
  return clip != nullptr && clip->wrapMode != SpriteAnimationClip::WrapMode::Once && clip->fps > 0.0f &&
         turnElapsed_ >= clip->Duration();
}

void Walker::StartMoving() {
  if (state == States::WaitingForConditions || state == States::Stopped) {
    // Lifts the hold on the walker, which then leaves the waiting state or any stop, Controlled
    // ones included. In other states only the update below runs.
    startInactive = false;
    BeginWalkingOrTurning(currentFacing != 0 ? currentFacing : RandomFacing());
  }
  Update();
}

// Clears the cool-down first, so the walls, holes and hero are checked again in the update below.
// It also ends a Controlled stop, but does not wake a walker that is still waiting.
void Walker::Go(int facing) {
  ClearTurnCooldown();
  switch (state) {
    case States::Stopped:
    case States::Walking: BeginWalkingOrTurning(facing); break;
    case States::Turning:
      // Back to the facing the turn started from abandons it; toward its end changes nothing.
      if (facing == currentFacing) BeginWalking(facing);
      break;
    case States::WaitingForConditions:
    case States::NotReady: break;
  }
  Update();
}

void Walker::RecieveGoMessage(int facing) {
  // Messages respect outside control, unlike a direct call to Go.
  if (state == States::Stopped && stopReason == StopReasons::Controlled) return;
  Go(facing);
}

void Walker::CancelTurn() {
  // currentFacing still holds the side the turn started from, so the walker carries on that way.
  if (state == States::Turning) BeginWalking(currentFacing);
}

// During a turn, facing becomes its end and the opposite side its start: 1 gives turningFacing 1
// and currentFacing -1. The sprite's scale is not touched here; it follows when walking next
// begins.
void Walker::ChangeFacing(int facing) {
  if (state == States::Turning) {
    turningFacing = facing;
    currentFacing = -facing;
  } else {
    currentFacing = facing;
  }
}

// Ends a turn early on its new side. Call it only during a turn, since the state is not checked
// and turningFacing may be left from an earlier one.
void Walker::EndTurning() {
  currentFacing = turningFacing;
  BeginWalking(turningFacing);
}

// The negative value nearest to zero, enough to pass the <= 0 test at once.
void Walker::ClearTurnCooldown() { turnCooldownRemaining = -std::numeric_limits<float>::denorm_min(); }

void Walker::SetVelocityX(float x) {
  if (!required_.Check(body.IsAlive(), *this, "body")) return;
  // Only x is replaced, so falling and other vertical motion carry on.
  engine::Vec2 v = body->Velocity();
  v.x = x;
  body->SetVelocity(v);
}

void Walker::PlayClip(const std::string& clip) {
  if (animator.IsAlive()) animator->Play(clip);
}

int Walker::RandomFacing() { return engine::Random::Int(0, 2) == 0 ? -1 : 1; }
