// The hero leaving a room through a gate, its parent while it rides moving objects, and the checks
// that pull it back out of terrain or report it outside the room.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Variant.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "hero/HeroAnimationController.h"
#include "persistence/PlayerData.h"

using GlobalEnums::GatePosition;

namespace {

// Only bit 8 is set, so the ray in TileMapTest hits colliders on layer 8 and passes through the
// rest.
constexpr uint32_t TerrainMask = 1u << 8;
constexpr float TilemapTestPauseTime = 0.1f;
constexpr float FirstFadeInDelay = 0.25f;
// How far outside the room the hero may stray before it counts as out of bounds.
constexpr float BoundsMargin = 60.0f;

}  // namespace

// Takes control away, makes the hero immune to damage and stores the exit speed in transition_vel;
// the body itself is not moved here. CancelLeaveScene is the way back if the hero stays.
void HeroController::LeaveScene(std::optional<GatePosition> gate) {
  isHeroInPosition = false;
  IgnoreInputWithoutReset();
  ResetHardLandingTimer();
  SetState(ActorStates::no_input);
  damageMode = DamageMode::NO_DAMAGE;
  if (playerData != nullptr) playerData->isInvincible = true;
  transitionState = HeroTransitionState::EXITING_SCENE;
  CancelFallEffects();
  // This also stops a pending TilemapTestPause, which would otherwise turn the test back on during
  // the exit.
  StopTilemapTest();
  SetHeroParent(nullptr);
  if (gate) {
    switch (*gate) {
      case GatePosition::top:
        transition_vel = {0.0f, MIN_JUMP_SPEED};
        cState->onGround = false;
        break;
      case GatePosition::right:
        transition_vel = {RUN_SPEED, 0.0f};
        break;
      case GatePosition::left:
        transition_vel = {-RUN_SPEED, 0.0f};
        break;
      case GatePosition::bottom:
        transition_vel = {};
        cState->onGround = false;
        break;
      // For these two, and with no gate at all, transition_vel keeps the value it already had.
      case GatePosition::door:
      case GatePosition::unknown:
        break;
    }
  }
  cState->transitioning = true;
}

void HeroController::CancelLeaveScene() {
  transitionState = HeroTransitionState::WAITING_TO_TRANSITION;
  cState->transitioning = false;
  transition_vel = {};
  stopWalkingOut = false;
  exitedSuperDashing = false;
  exitedQuake = false;
  isEnteringDream = false;
  // Drops the sideways exit speed but keeps the vertical one, so a fall in progress carries on.
  if (engine::Body2D* body = rb2d.Get()) body->SetVelocity({0.0f, body->Velocity().y});
  if (animCtrl) animCtrl->waitingToEnter = false;
  damageMode = DamageMode::FULL_DAMAGE;
  if (playerData != nullptr) playerData->isInvincible = false;
  SetStartingMotionState();
  AffectedByGravity(true);
  isHeroInPosition = true;
  // Input stays off while control is still given up elsewhere.
  if (!controlReqlinquished) AcceptInput();
  const engine::Vec3 position = Transform().Position();
  // Both entries move to the present position, so the next TileMapTest does not cast a ray back to
  // a place recorded before the exit.
  positionHistory[0] = {position.x, position.y};
  positionHistory[1] = positionHistory[0];
  tilemapTestActive = true;
}

void HeroController::LeaveSceneByName(const engine::Variant& side) {
  const std::optional<int> number = side.As<int>();
  // Numbers from 0 up to the value of unknown become a gate; another number, or a variant that
  // yields no int, leaves without one.
  if (number && *number >= 0 && *number <= static_cast<int>(GatePosition::unknown)) {
    LeaveScene(static_cast<GatePosition>(*number));
  } else {
    LeaveScene(std::nullopt);
  }
}

void HeroController::SetHeroParent(engine::Transform* newParent) {
  Transform().SetParent(newParent);
  // Back at the root, the hero must again outlive the room it stands in.
  if (newParent == nullptr) Object().KeepAcrossLoads();
}

engine::Routine HeroController::FirstFadeIn() {
  co_await engine::WaitSeconds{FirstFadeInDelay};
  if (GameManager* manager = gm.Get()) manager->FadeSceneIn();
  // Set even when there is no game manager to do the fade.
  fadedSceneIn = true;
}

// Looks back from the present position to positionHistory[0]; terrain on that line means the hero
// went through a surface. With last at (10, 5) and the hero at (13, 9), the distance is 5 and the
// direction (-0.6, -0.8).
void HeroController::TileMapTest() {
  if (!tilemapTestActive || cState->jumping) return;
  const engine::Vec3 here3 = Transform().Position();
  const engine::Vec2 here{here3.x, here3.y};
  const engine::Vec2 last = positionHistory[0];
  const float distance = engine::Vec2::Distance(here, last);
  // A hero that has not moved would cause a division by zero below.
  if (distance <= 0.0f) return;
  const engine::Vec2 direction{(last.x - here.x) / distance, (last.y - here.y) / distance};
  const engine::RayHit2D hit = engine::Physics2D::Raycast(here, direction, distance, TerrainMask);
  if (!hit) return;

  const std::string scene = gm ? gm->sceneName : std::string();
  engine::Log::Info(engine::Format("TERRAIN INGRESS {0} at {1} Jumping: {2}", scene, here3, cState->jumping));
  // What the hero was doing when it went in; stopping the motion clears the dash.
  const bool dashing = cState->dashing;
  const bool superDashing = cState->superDashing;
  const bool quaking = cState->spellQuake;
  ResetMotion();
  if (rb2d) rb2d->SetVelocity({0.0f, 0.0f});
  auto moveTo = [this](engine::Vec2 point) {
    Transform().SetPosition({point.x, point.y, Transform().Position().z});
  };
  // The three cases are tested one after another, so when two are set the later move decides the
  // place. With none set, the hero is stopped but stays where it is.
  if (dashing) {
    FinishedDashing();
    moveTo(positionHistory[1]);
  }
  if (superDashing) {
    moveTo(hit.point);
    if (superDash) superDash->SendEvent("HIT WALL");
  }
  if (quaking) {
    if (spellControl) spellControl->SendEvent("Hero Landed");
    moveTo(positionHistory[1]);
  }
  // The test rests for 0.1 s, so one crossing is not handled again at once. The handle is kept for
  // StopTilemapTest.
  tilemapTestActive = false;
  tilemapTestCoroutine = StartRoutine(TilemapTestPause());
}

engine::Routine HeroController::TilemapTestPause() {
  co_await engine::WaitSeconds{TilemapTestPauseTime};
  tilemapTestActive = true;
}

void HeroController::StopTilemapTest() {
  tilemapTestActive = false;
  if (tilemapTestCoroutine) StopRoutine(tilemapTestCoroutine);
  tilemapTestCoroutine = engine::RoutineHandle();
}

// Clears boundsChecking once the hero is inside; outside, it stops the hero, logs and leaves the
// flag set. In a room 100 wide, x may run from -60 to 160; without a game manager the size counts
// as zero.
void HeroController::ConfirmOutOfBounds() {
  if (!boundsChecking) return;
  engine::Log::Info("Confirming out of bounds");
  const engine::Vec3 position = Transform().Position();
  const float width = gm ? gm->sceneWidth : 0.0f;
  const float height = gm ? gm->sceneHeight : 0.0f;
  const bool inside = position.x >= -BoundsMargin && position.x <= width + BoundsMargin &&
                      position.y >= -BoundsMargin && position.y <= height + BoundsMargin;
  if (inside) {
    boundsChecking = false;
    return;
  }
  if (cState->dead) return;
  if (rb2d) rb2d->SetVelocity({0.0f, 0.0f});
  engine::Log::Info(
      engine::Format("Pos: {0} Transition State: {1}", position, static_cast<int>(transitionState)));
}
