// The hero's entry into a room: through a gate by its side, at a dream gate, or by a respawn,
// and the common end of every entry that hands control back and reports to the game manager.
#include "hero/HeroController.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "flow/GameManager.h"
#include "flow/TransitionPoint.h"
#include "foundation/CheatManager.h"
#include "foundation/FSMUtility.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroBox.h"
#include "presentation/CameraController.h"
#include "presentation/GameCameras.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "world/HazardRespawnMarker.h"
#include "world/RespawnMarker.h"

using GlobalEnums::GatePosition;

namespace {

constexpr int HeroLayer = 9;
// Seconds the hero stands in the opening before it moves, and before it drops or walks in.
constexpr float ShowInOpeningTime = 0.165f;
// Top, bottom and side gates wait this long after the gate's own delays, just before the hero
// becomes visible or moves.
constexpr float BeforeMoveTime = 0.2f;
// Besides the walk-in, this limits the drop from a top gate, the pause of a hero who stays in a
// door, and the door clip when its length is unknown.
constexpr float WalkInTime = 0.33f;
constexpr float DoorWaitTime = 0.4f;
constexpr float SpecialExitTime = 0.25f;
// A bottom gate places the hero this far above the entry point.
constexpr float BottomEntryRise = 3.0f;

// Seconds of the hero's named clip; `fallback` when its library has no such clip.
float ClipSeconds(const HeroAnimationController* anim, std::string_view name, float fallback) {
  // Length is frame count over frame rate, so 12 frames at 24 fps give 0.5 seconds. An empty clip
  // or a rate of zero or less also yields the fallback, which keeps the division safe from zero.
  const SpriteAnimator* animator = anim != nullptr ? anim->animator.Get() : nullptr;
  const SpriteAnimationClip* clip = animator != nullptr ? animator->GetClipByName(name) : nullptr;
  if (clip == nullptr || clip->frames.empty() || clip->fps <= 0.0f) return fallback;
  return static_cast<float>(clip->frames.size()) / clip->fps;
}

// Facing right is a negative horizontal scale.
bool FacesRight(const engine::Transform& transform) { return transform.LocalScale().x < 0.0f; }

// Depth is kept from the current position, so the hero's drawing order does not change with the
// move.
void PlaceAt(engine::Transform& transform, float x, float y) {
  transform.SetPosition({x, y, transform.Position().z});
}

// The platform's wait before an entry, replaced by the cheat setting when that is 0 or more.
float EnterSceneWait() {
  // Zero counts as a setting here and removes the wait altogether; only a negative value lets the
  // platform decide.
  if (CheatManager::EnterSceneWait >= 0.0f) return CheatManager::EnterSceneWait;
  const Platform* platform = Platform::Current();
  return platform != nullptr ? platform->EnterSceneWait() : 0.0f;
}

}  // namespace

// Runs as a routine over several frames: an optional wait, preparation shared by all sides, then
// one branch per gate side. Each branch ends in FinishedEnteringScene, unless a landing has
// already finished the entry. exitedSuperDashing and exitedQuake must still hold what the previous
// exit left in them, because they choose the special paths.
engine::Routine HeroController::EnterScene(engine::Ref<TransitionPoint> gate, float delayBeforeEnter) {
  if (animCtrl) animCtrl->waitingToEnter = true;
  // The hero and the camera are put at the gate before this wait, so the view is already in the
  // right place. Real seconds are used, so the wait also runs out while game time is slowed or
  // stopped.
  if (const float wait = EnterSceneWait(); wait > 0.0f) {
    if (const TransitionPoint* first = gate.Get()) {
      const engine::Vec3 at = first->Transform().Position();
      Transform().SetPosition(FindGroundPoint({at.x, at.y}));
    }
    if (GameManager* manager = gm.Get()) {
      if (CameraController* camera = manager->cameraCtrl.Get()) camera->PositionToHero(false);
    }
    co_await engine::WaitRealSeconds{wait};
  }
  // Common preparation of every side.
  if (animCtrl) animCtrl->waitingToEnter = false;
  IgnoreInputWithoutReset();
  ResetMotion();
  airDashed = false;
  doubleJumped = false;
  ResetHardLandingTimer();
  ResetAttacksDash();
  AffectedByGravity(false);
  // Kept after the routine ends: FinishedEnteringScene takes the hazard marker from it, and
  // GetEntryGateName reads its name.
  sceneEntryGate = gate;
  SetState(ActorStates::no_input);
  transitionState = HeroTransitionState::WAITING_TO_ENTER_LEVEL;
  if (vignetteFSM) vignetteFSM->SendEvent("RESET");
  cState->transitioning = true;

  // The gate is looked up again after the wait, since it may have been destroyed meanwhile.
  // Without one the entry is finished at once, otherwise the hero would be left without input or
  // gravity.
  TransitionPoint* entry = gate.Get();
  if (entry == nullptr) {
    FinishedEnteringScene(true, false);
    co_return;
  }
  // Everything needed from the gate is copied before the next suspension. The branches below use
  // only these copies, so they do not depend on the gate outliving their waits.
  gatePosition = entry->GetGatePosition();
  const engine::Vec3 gateAt = entry->Transform().Position();
  const engine::Vec2 offset = entry->entryOffset;
  const bool customFade = static_cast<bool>(entry->customFadeFSM);
  const float gateDelay = entry->entryDelay;
  const bool hardLand = entry->hardLandOnExit;
  const bool enterRight = entry->alwaysEnterRight;
  const bool enterLeft = entry->alwaysEnterLeft;
  const bool stayInDoor = entry->dontWalkOutOfDoor;
  // A gate with its own fade machine gets no fade from here.
  auto fadeIn = [this, customFade] {
    if (customFade) return;
    if (GameManager* manager = gm.Get()) manager->FadeSceneIn();
  };
  // The caller's delay and the gate's delay add up: 0.5 and 0.25 seconds hold the hero for 0.75.
  // The closure is a local of this routine, so its captures stay alive while the inner routine is
  // awaited.
  auto waitDelays = [delayBeforeEnter, gateDelay]() -> engine::Routine {
    if (delayBeforeEnter > 0.0f) co_await engine::WaitSeconds{delayBeforeEnter};
    if (gateDelay > 0.0f) co_await engine::WaitSeconds{gateDelay};
  };
  // A drop ends when the hero lands; the landing may already have finished the entry.
  auto finishDropOnLanding = [this]() -> engine::Routine {
    co_await engine::WaitUntil{[this] {
      return transitionState != HeroTransitionState::DROPPING_DOWN || CheckTouchingGround();
    }};
    // The state is checked again because the wait also ends when something else has moved it on;
    // finishing then would run the ending twice.
    if (transitionState == HeroTransitionState::DROPPING_DOWN) FinishedEnteringScene(true, false);
  };
  // Time to run the one extra unit that a side entry starts outside its entry point. At a speed of
  // 8 it is 0.125 seconds, making the whole walk-in 0.455. A zero speed adds nothing instead of
  // dividing by zero.
  const float extraWait = RUN_SPEED != 0.0f ? 1.0f / std::fabs(RUN_SPEED) : 0.0f;

  switch (gatePosition) {
    case GatePosition::top: {
      forceFootstepSound = FootstepSound::None;
      cState->onGround = false;
      enteringVertically = true;
      exitedSuperDashing = false;
      // The mesh stays hidden through all the waits, so the hero is not seen hanging in the
      // opening before the drop.
      HideMesh(true);
      PlaceAt(Transform(), gateAt.x + offset.x, gateAt.y + offset.y);
      SendHeroInPosition(false);
      co_await engine::WaitSeconds{ShowInOpeningTime};
      fadeIn();
      co_await waitDelays();
      co_await engine::WaitSeconds{BeforeMoveTime};
      HideMesh(false);
      // After a quake exit the drop is replaced by an event to the proxy. Gravity stays off, and
      // FinishedEnteringScene sees the flag and does not restore it or the input.
      if (exitedQuake) {
        IgnoreInput();
        SendProxyEvent("HeroCtrl-EnterQuake");
        co_await engine::WaitSeconds{SpecialExitTime};
        FinishedEnteringScene(true, false);
        co_return;
      }
      transition_vel = {0.0f, SPEED_TO_ENTER_SCENE_DOWN};
      if (engine::Body2D* body = rb2d.Get()) body->SetVelocity(transition_vel);
      transitionState = HeroTransitionState::DROPPING_DOWN;
      AffectedByGravity(true);
      if (hardLand) cState->willHardLand = true;
      // Unlike the bottom gate, this does not wait for the ground: a hero still dropping after
      // this time gets control back in mid-air. If a landing ended the entry earlier, the state
      // has changed and nothing is finished twice.
      co_await engine::WaitSeconds{WalkInTime};
      if (transitionState == HeroTransitionState::DROPPING_DOWN) {
        transitionState = HeroTransitionState::ENTERING_SCENE;
        FinishedEnteringScene(true, false);
      }
      co_return;
    }
    case GatePosition::bottom: {
      forceFootstepSound = FootstepSound::None;
      cState->onGround = false;
      enteringVertically = true;
      exitedSuperDashing = false;
      // When both flags are set, left wins because it is applied last. The facing also decides the
      // sideways direction of the jump out of the gate below.
      if (enterRight) FaceRight();
      if (enterLeft) FaceLeft();
      const float x = gateAt.x + offset.x;
      // With a gate at height 10 and an offset of 0.5, the hero starts at 13.5.
      const float y = gateAt.y + offset.y + BottomEntryRise;
      PlaceAt(Transform(), x, y);
      SendHeroInPosition(false);
      co_await engine::WaitSeconds{ShowInOpeningTime};
      co_await waitDelays();
      co_await engine::WaitSeconds{BeforeMoveTime};
      fadeIn();
      // The hero moves the way it faces, so this must be read after the facing has been set above.
      const float side = FacesRight(Transform()) ? SPEED_TO_ENTER_SCENE_HOR : -SPEED_TO_ENTER_SCENE_HOR;
      transition_vel = {side, SPEED_TO_ENTER_SCENE_UP};
      transitionState = HeroTransitionState::ENTERING_SCENE;
      // Placed a second time so that the rise starts from the exact spot, whatever moved the hero
      // during the waits.
      PlaceAt(Transform(), x, y);
      co_await engine::WaitSeconds{TIME_TO_ENTER_SCENE_BOT};
      const engine::Body2D* body = rb2d.Get();
      // The rise is cut to zero while the sideways speed is kept, so the hero falls in an arc
      // beside the opening. Without a body the speed chosen above is used.
      transition_vel = {body != nullptr ? body->Velocity().x : transition_vel.x, 0.0f};
      AffectedByGravity(true);
      transitionState = HeroTransitionState::DROPPING_DOWN;
      co_await finishDropOnLanding();
      co_return;
    }
    case GatePosition::right:
    case GatePosition::left: {
      const bool fromRight = gatePosition == GatePosition::right;
      cState->onGround = true;
      enteringVertically = false;
      SetState(ActorStates::no_input);
      if (exitedSuperDashing) forceFootstepSound = FootstepSound::None;
      // One unit outside the entry point, so the walk-in crosses it; the ground is searched
      // one unit inside it.
      const float x = gateAt.x + offset.x + (fromRight ? 1.0f : -1.0f);
      // For a right gate at x = 50 without offset, the hero stands at 51 and the ground is looked
      // up at 49; for a left gate at 10 these are 9 and 11.
      const float y = FindGroundPointY(x + (fromRight ? -2.0f : 2.0f), gateAt.y);
      PlaceAt(Transform(), x, y);
      SendHeroInPosition(true);
      if (fromRight) {
        FaceLeft();
      } else {
        FaceRight();
      }
      co_await engine::WaitSeconds{ShowInOpeningTime};
      fadeIn();
      co_await waitDelays();
      // Walking sounds are forced only for a real walk-in; FinishedEnteringScene switches them off
      // again.
      if (!exitedSuperDashing) forceFootstepSound = FootstepSound::Walk;
      co_await engine::WaitSeconds{BeforeMoveTime};
      // A super dash carries on through the proxy event instead of a walk. The flag stays set so
      // that FinishedEnteringScene leaves input and gravity alone.
      if (exitedSuperDashing) {
        IgnoreInput();
        SendProxyEvent("HeroCtrl-EnterSuperDash");
        co_await engine::WaitSeconds{SpecialExitTime};
        FinishedEnteringScene(true, false);
        co_return;
      }
      transition_vel = {fromRight ? -RUN_SPEED : RUN_SPEED, 0.0f};
      transitionState = HeroTransitionState::ENTERING_SCENE;
      co_await engine::WaitSeconds{extraWait + WalkInTime};
      // This is the one entry that asks to prevent the run bob, as the hero arrives already
      // running.
      FinishedEnteringScene(true, true);
      co_return;
    }
    case GatePosition::door: {
      if (enterRight) FaceRight();
      if (enterLeft) FaceLeft();
      cState->onGround = true;
      enteringVertically = false;
      SetState(ActorStates::idle);
      SetState(ActorStates::no_input);
      exitedSuperDashing = false;
      if (animCtrl) animCtrl->PlayClip("Idle");
      // The door uses the gate's own position, snapped to the ground; the entry offset plays no
      // part here.
      Transform().SetPosition(FindGroundPoint({gateAt.x, gateAt.y}));
      SendHeroInPosition(false);
      co_await engine::WaitEndOfFrame{};
      co_await waitDelays();
      co_await engine::WaitSeconds{DoorWaitTime};
      fadeIn();
      if (stayInDoor) {
        forceFootstepSound = FootstepSound::None;
        co_await engine::WaitSeconds{WalkInTime};
      } else {
        if (animCtrl) animCtrl->PlayClip("Exit Door To Idle");
        forceFootstepSound = FootstepSound::Walk;
        // Waiting for the clip's real length keeps control from returning halfway through the
        // animation.
        co_await engine::WaitSeconds{ClipSeconds(animCtrl.Get(), "Exit Door To Idle", WalkInTime)};
      }
      FinishedEnteringScene(true, false);
      co_return;
    }
    case GatePosition::unknown:
      // A gate without a side still lets the hero in, where its entry point is.
      PlaceAt(Transform(), gateAt.x + offset.x, gateAt.y + offset.y);
      SendHeroInPosition(false);
      fadeIn();
      FinishedEnteringScene(true, false);
      co_return;
  }
}

void HeroController::EnterSceneDreamGate() {
  if (animCtrl) animCtrl->waitingToEnter = true;
  const float wait = EnterSceneWait();
  if (wait > 0.0f) {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // routine. Captures would die with the temporary closure, before the wait is over.
    StartRoutine([](HeroController* self, float seconds) -> engine::Routine {
      co_await engine::WaitSeconds{seconds};
      self->DoEnterSceneDreamGate();
    }(this, wait));
    return;
  }
  // With no wait the entry completes inside this call, so the hero is ready when it returns.
  DoEnterSceneDreamGate();
}

// Does the preparation of a gate entry without a gate or a move: the hero stays where it already
// is, and the entry is finished in the same call.
void HeroController::DoEnterSceneDreamGate() {
  if (animCtrl) animCtrl->waitingToEnter = false;
  IgnoreInputWithoutReset();
  ResetMotion();
  airDashed = false;
  doubleJumped = false;
  ResetHardLandingTimer();
  cState->attacking = false;
  cState->upAttacking = false;
  cState->downAttacking = false;
  attack_time = 0.0f;
  AffectedByGravity(false);
  // Cleared so that FinishedEnteringScene records the hero's own position as the hazard respawn,
  // not the marker of a gate used earlier.
  sceneEntryGate = engine::Ref<TransitionPoint>();
  SetState(ActorStates::no_input);
  transitionState = HeroTransitionState::WAITING_TO_ENTER_LEVEL;
  if (vignetteFSM) vignetteFSM->SendEvent("RESET");
  SendHeroInPosition(false);
  FinishedEnteringScene(true, false);
}

// Brings the hero back after death: resets body and state, moves it to the named spawn point, then
// either rests it at a bench or plays the wake-up. Pause stays disabled from the start until
// FinishedEnteringScene or the last lines allow it again.
engine::Routine HeroController::Respawn() {
  playerData = PlayerData::sharedInstance();
  playerData->disablePause = true;
  Object().SetLayer(HeroLayer);
  HideMesh(false);
  // A kinematic body ignores gravity and forces, so it must be dynamic again before the hero can
  // move normally.
  if (engine::Body2D* body = rb2d.Get(); body != nullptr && body->Type() == engine::BodyType2D::Kinematic) {
    body->SetType(engine::BodyType2D::Dynamic);
  }
  cState->dead = false;
  cState->onGround = true;
  cState->recoiling = false;
  enteringVertically = false;
  airDashed = false;
  doubleJumped = false;
  CharmUpdate();
  MaxHealth();
  ClearMP();
  ResetMotion();
  ResetHardLandingTimer();
  ResetAttacks();
  ResetInput();
  CharmUpdate();

  // A missing point does not stop the respawn: the hero wakes up where it is, and the later steps
  // check for null.
  engine::Transform* spawnPoint = LocateSpawnPoint();
  if (spawnPoint != nullptr) {
    const engine::Vec3 at = spawnPoint->Position();
    Transform().SetPosition(FindGroundPoint({at.x, at.y}));
  } else {
    engine::Log::Error("Couldn't find the respawn point named " + playerData->respawnMarkerName +
                       " within objects tagged with RespawnPoint");
  }
  if (verboseMode) {
    engine::Log::Info("HC Respawn Type: " + std::to_string(playerData->respawnType));
    // The point's "Adjust Vector" is read but never applied; only its absence is reported.
    if (spawnPoint != nullptr && spawnPoint->Object().Get<engine::Machine>() == nullptr) {
      engine::Log::Info("Could not find Bench Control FSM on respawn point. Ignoring Adjustment offset.");
    }
  }
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent("RESPAWN");
  }

  bool rested = false;
  if (playerData->respawnType == 1) {
    AffectedByGravity(false);
    engine::Machine* bench =
        spawnPoint != nullptr ? FSMUtility::LocateFSM(&spawnPoint->Object(), "Bench Control") : nullptr;
    if (bench != nullptr) {
      // Held as a reference because the bench may be destroyed during the frame wait; it is looked
      // up again before the last event.
      const engine::Ref<engine::Machine> benchRef(bench);
      FSMUtility::SetBool(bench, "RespawnResting", true);
      co_await engine::WaitEndOfFrame{};
      SendHeroInPosition(false);
      SendProxyEvent("HeroCtrl-Respawned");
      FinishedEnteringScene(true, false);
      // Sent after FinishedEnteringScene, which has just restored motion, gravity and input, so
      // that the bench has the last word on the hero's state.
      if (engine::Machine* still = benchRef.Get()) still->SendEvent("RESPAWN");
      rested = true;
    } else {
      // Without its bench the hero still wakes up on the spot, so input, pause and damage come back.
      engine::Log::Error("HeroCtrl: Could not find Bench Control FSM on this spawn point, respawn type is set to Bench");
    }
  }
  // Taken for every other respawn type, and for type 1 when the bench machine is missing. In that
  // case FinishedEnteringScene turns gravity back on.
  if (!rested) {
    co_await engine::WaitEndOfFrame{};
    IgnoreInput();
    const RespawnMarker* marker = spawnPoint != nullptr ? spawnPoint->Object().Get<RespawnMarker>() : nullptr;
    if (marker != nullptr) {
      if (marker->respawnFacingRight) {
        FaceRight();
      } else {
        FaceLeft();
      }
    } else {
      engine::Log::Error("Spawn point does not contain a RespawnMarker");
    }
    SendHeroInPosition(false);
    // In this one scene the wake-up clip and its wait are skipped, and the hero is finished at
    // once.
    if (!gm || gm->sceneName != "CV_Atrium") {
      if (animCtrl) animCtrl->PlayClip("Wake Up Ground");
      StopAnimationControl();
      controlReqlinquished = true;
      // A missing clip gives zero, so the hero is not held for an animation that cannot play.
      co_await engine::WaitSeconds{ClipSeconds(animCtrl.Get(), "Wake Up Ground", 0.0f)};
      StartAnimationControl();
      controlReqlinquished = false;
    }
    SendProxyEvent("HeroCtrl-Respawned");
    FinishedEnteringScene(true, false);
  }
  // FinishedEnteringScene leaves pause disabled on the first level, so it is enabled here for that
  // case as well.
  playerData->disablePause = false;
  playerData->isInvincible = false;
}

// Returns the hero to the stored hazard location within the room, with no gate, healing or spawn
// point involved.
engine::Routine HeroController::HazardRespawn() {
  doingHazardRespawn = true;
  SetState(ActorStates::no_input);
  lastHazardRespawnTime = engine::Time::NowDouble();
  ResetLook();
  cState->hazardDeath = false;
  cState->hazardRespawning = true;
  cState->onGround = true;
  ResetMotion();
  ResetHardLandingTimer();
  ResetAttacks();
  ResetInput();
  cState->recoiling = false;
  enteringVertically = false;
  airDashed = false;
  doubleJumped = false;
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  const engine::Vec3 marker = playerData->hazardRespawnLocation;
  Transform().SetPosition(FindGroundPoint({marker.x, marker.y}, true));
  Object().SetLayer(HeroLayer);
  HideMesh(false);
  co_await engine::WaitEndOfFrame{};
  if (playerData->hazardRespawnFacingRight) {
    FaceRight();
  } else {
    FaceLeft();
  }
  SendHeroInPosition(false);
  // Twice the normal constant: 1.5 would give 3.0. It starts before the clip is waited for, so the
  // hero is covered while it gets up.
  StartInvulnerable(INVUL_TIME * 2.0f);
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent("RESPAWN");
  }
  if (animCtrl) animCtrl->PlayClip("Hazard Respawn");
  if (const float length = ClipSeconds(animCtrl.Get(), "Hazard Respawn", 0.0f); length > 0.0f) {
    co_await engine::WaitSeconds{length};
  }
  cState->hazardRespawning = false;
  if (engine::Body2D* body = rb2d.Get()) body->SetInterpolation(1);
  // The hazard marker stays where it was.
  FinishedEnteringScene(false, false);
}

// Every entry and respawn above ends here. The order matters: the special exit flags are read for
// motion, damage and input, and only cleared after the manager has been told.
void HeroController::FinishedEnteringScene(bool setHazardMarker, bool preventRunBob) {
  // The first level only uses up its flag and leaves pause as it was; later entries enable it.
  if (isEnteringFirstLevel) {
    isEnteringFirstLevel = false;
  } else if (playerData != nullptr) {
    playerData->disablePause = false;
  }
  if (animCtrl) animCtrl->waitingToEnter = false;
  doingHazardRespawn = false;
  forceFootstepSound = FootstepSound::None;
  isEnteringDream = false;
  cState->transitioning = false;
  transitionState = HeroTransitionState::WAITING_TO_TRANSITION;
  stopWalkingOut = false;
  // After a super dash or quake the hero keeps moving under outside control, so motion, gravity
  // and input are not restored here.
  const bool specialExit = exitedSuperDashing || exitedQuake;
  if (specialExit) {
    controlReqlinquished = true;
    IgnoreInput();
  } else {
    SetStartingMotionState(preventRunBob);
    AffectedByGravity(true);
  }
  if (setHazardMarker) {
    const TransitionPoint* gate = sceneEntryGate.Get();
    GameManager* manager = gm.Get();
    // Without a gate, or in the scene the game started in, the hero's current spot and facing
    // become the hazard respawn. Otherwise the gate's marker is used; a non-hazard gate or one
    // without a marker leaves the earlier respawn in place.
    if ((manager != nullptr && manager->startedOnThisScene) || gate == nullptr) {
      SetHazardRespawn(Transform().Position(), FacesRight(Transform()));
    } else if (!gate->nonHazardGate) {
      if (const HazardRespawnMarker* marker = gate->respawnMarker.Get(); marker != nullptr && playerData != nullptr) {
        playerData->SetHazardRespawn(*marker);
      }
    }
  }
  // A quake entry is still exposed to hazards, but not to other damage.
  damageMode = exitedQuake ? DamageMode::HAZARD_ONLY : DamageMode::FULL_DAMAGE;
  if (playerData != nullptr) playerData->isInvincible = false;
  // enterWithoutInput works for a single entry: it is used up here, and the next ordinary entry
  // accepts input again.
  if (enterWithoutInput || specialExit) {
    enterWithoutInput = false;
  } else {
    AcceptInput();
  }
  if (GameManager* manager = gm.Get()) manager->FinishedEnteringScene();
  exitedSuperDashing = false;
  exitedQuake = false;
  const engine::Vec3 position = Transform().Position();
  // Both entries get the new position, so the jump from the old place is not taken for movement.
  positionHistory[0] = {position.x, position.y};
  positionHistory[1] = positionHistory[0];
  tilemapTestActive = true;
}

// Returns the first tagged object whose name matches the saved marker, so names should be unique
// within a scene. Null means that none matched.
engine::Transform* HeroController::LocateSpawnPoint() {
  const std::string name = playerData != nullptr ? playerData->respawnMarkerName : std::string();
  for (engine::SceneObject* point : engine::World::FindAllWithTag("RespawnPoint")) {
    if (point->name == name) return &point->Transform();
  }
  return nullptr;
}

// Gives an empty name after an entry without a gate, and also once the gate object is gone.
std::string HeroController::GetEntryGateName() const {
  const TransitionPoint* gate = sceneEntryGate.Get();
  return gate != nullptr ? gate->Object().name : std::string();
}
