/*
 * Registers the one hero that survives scene loads and governs when the player may steer it.
 * OnCreate claims the registration and gathers companions, OnStart fetches the player data and
 * either brings the hero into play or parks it, and SceneInit makes a similar choice when a scene
 * begins. Stick values reach move_input and vertical_input through LookForInput while
 * acceptingInput, the pause flag and isGameplayScene allow it. Pausing closes that gate for a
 * while; relinquishing control also cancels moves and attacks and sets controlReqlinquished, which
 * RegainControl clears. SetState is the usual route for changing hero_state and passes each change
 * to the animation controller.
 */
#include "hero/HeroController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Renderer.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroBox.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "input/Vibration/HeroVibrationController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "presentation/InvulnerablePulse.h"
#include "presentation/SpriteFlash.h"
#include "ui/hud/GeoCounter.h"
#include "ui/menus/UIManager.h"

namespace {

// Filled by OnCreate or by the search in SilentInstance, whichever runs first, and emptied when
// the registered hero is destroyed.
engine::Ref<HeroController> g_hero;

constexpr float HeroDepth = 0.004f;
// Height at which the hero waits in scenes without gameplay; gravity is switched off along with
// the move so that it does not fall further.
constexpr float ParkedY = -2000.0f;

}  // namespace

// ---- Singleton ----

HeroController* HeroController::UnsafeInstance() { return g_hero.Get(); }

HeroController* HeroController::SilentInstance() {
  if (HeroController* registered = g_hero.Get()) return registered;
  // A hit is registered and kept across loads, so later calls return at the first test instead of
  // searching again.
  HeroController* found = engine::World::FindFirst<HeroController>();
  if (found == nullptr) return nullptr;
  g_hero = engine::Ref<HeroController>(found);
  found->Object().KeepAcrossLoads();
  return found;
}

HeroController* HeroController::instance() {
  HeroController* hero = SilentInstance();
  if (hero == nullptr) engine::Log::Error("Couldn't find a Hero, make sure one exists in the scene.");
  return hero;
}

// ---- Start-up ----

void HeroController::OnCreate() {
  // SilentInstance may already have registered this very hero before its OnCreate ran. Then
  // neither branch applies and set-up simply continues, the object having been marked to survive
  // loads there.
  if (!g_hero) {
    g_hero = engine::Ref<HeroController>(this);
    Object().KeepAcrossLoads();
  } else if (g_hero.Get() != this) {
    // A later scene that brings its own hero: the one already playing stays.
    engine::Destroy(Object());
    // Leaving before isSingleton_ is set makes OnStart skip the duplicate as well, and since it
    // has not subscribed to UnloadingLevel, OnDisable has nothing to remove.
    return;
  }
  isSingleton_ = true;
  SetupReferences();
  if (gm) {
    levelUnloadToken_ = gm->UnloadingLevel.Add(*this, [this] { OnLevelUnload(); });
    levelUnloadSubscribed_ = true;
  }
  prevGravityScale = DEFAULT_GRAVITY;
  transition_vel = {};
  current_velocity = {};
  acceptingInput = true;
  positionHistory = {};
  // Hidden until a death shows it.
  if (heroDeathPrefab) heroDeathPrefab->SetActive(false);
}

void HeroController::SetupReferences() {
  if (!cState) cState = std::make_shared<HeroControllerStates>();
  engine::SceneObject& self = Object();
  // The input handler sits on the game manager's object, so without a manager both references stay
  // as they were and LookForInput does nothing.
  if (GameManager* manager = GameManager::instance()) {
    gm = engine::Ref<GameManager>(manager);
    inputHandler = engine::Ref<InputHandler>(manager->Object().Get<InputHandler>());
  }
  animCtrl = engine::Ref<HeroAnimationController>(self.Get<HeroAnimationController>());
  rb2d = engine::Ref<engine::Body2D>(self.Get<engine::Body2D>());
  col2d = engine::Ref<engine::Shape2D>(self.Get<engine::Shape2D>());
  renderer = engine::Ref<engine::Renderer>(self.Get<engine::Renderer>());
  audioCtrl = engine::Ref<HeroAudioController>(self.Get<HeroAudioController>());
  audioSource = engine::Ref<engine::SoundSource>(self.Get<engine::SoundSource>());
  invPulse = engine::Ref<InvulnerablePulse>(self.Get<InvulnerablePulse>());
  spriteFlash = engine::Ref<SpriteFlash>(self.Get<SpriteFlash>());
  proxyFSM = engine::Ref<engine::Machine>(engine::Machine::Locate(&self, "ProxyFSM"));
  if (HeroVibrationController* vibration = self.GetInChildren<HeroVibrationController>(true)) {
    vibrationCtrl = engine::Ref<HeroVibrationController>(vibration);
    vibration->Object().SetActive(true);
  }
  // A source already assigned in the hero's data wins; the child path is a fallback, and if the
  // child is missing the reference stays empty.
  if (!footStepsRunAudioSource) {
    if (engine::Transform* run = Transform().FindChild("Sounds/FootstepsRun")) {
      footStepsRunAudioSource = engine::Ref<engine::SoundSource>(run->Object().Get<engine::SoundSource>());
    }
  }
  if (!footStepsWalkAudioSource) {
    if (engine::Transform* walk = Transform().FindChild("Sounds/FootstepsWalk")) {
      footStepsWalkAudioSource = engine::Ref<engine::SoundSource>(walk->Object().Get<engine::SoundSource>());
    }
  }
}

void HeroController::OnStart() {
  if (!isSingleton_) return;
  // Until this runs the methods here find no player data, which is why they test for null. It has
  // to come before the charm lookup and CharmUpdate below.
  playerData = gm ? gm->playerData : PlayerData::sharedInstance();
  if (UIManager* menus = UIManager::UnsafeInstance()) ui = engine::Ref<UIManager>(menus);
  if (GameCameras* cams = GameCameras::instance()) geoCounter = cams->geoCounter;

  engine::SceneObject& self = Object();
  // The four machines below follow one pattern: a reference set in the data is kept, an empty one
  // is looked up by name or child path and may still end up empty.
  if (!superDash) {
    engine::Log::Info("SuperDash came up null, locating manually");
    superDash = engine::Ref<engine::Machine>(engine::Machine::Locate(&self, "Superdash"));
  }
  if (!fsm_thornCounter) {
    engine::Log::Info("Thorn Counter came up null, locating manually");
    if (engine::Transform* charms = Transform().FindChild("Charm Effects")) {
      fsm_thornCounter = engine::Ref<engine::Machine>(engine::Machine::Locate(&charms->Object(), "Thorn Counter"));
    }
  }
  if (!dashBurst) {
    engine::Log::Info("DashBurst came up null, locating manually");
    if (engine::Transform* burst = Transform().FindChild("Effects/Dash Burst")) {
      dashBurst = engine::Ref<engine::Machine>(burst->Object().Get<engine::Machine>());
    }
  }
  if (!spellControl) {
    engine::Log::Info("SpellControl came up null, locating manually");
    spellControl = engine::Ref<engine::Machine>(engine::Machine::Locate(&self, "Spell Control"));
  }

  // Without player data the charm counts as not worn and the default charge time applies.
  const bool charm26 = playerData != nullptr && playerData->GetBool("equippedCharm_26");
  nailChargeTime = charm26 ? NAIL_CHARGE_TIME_CHARM : NAIL_CHARGE_TIME_DEFAULT;

  if (gm && gm->IsGameplayScene()) {
    isGameplayScene = true;
    if (vignette) vignette->SetActive(true);
    // Listeners hear that the hero is in position before the entry is finished, because
    // FinishedEnteringScene ends the entry and reports it to the game manager.
    SendHeroInPosition(false);
    FinishedEnteringScene(true, false);
  } else {
    isGameplayScene = false;
    // Just the height changes; x and z are carried over.
    engine::Vec3 position = Transform().Position();
    Transform().SetPosition({position.x, ParkedY, position.z});
    if (vignette) vignette->SetActive(false);
    AffectedByGravity(false);
  }
  CharmUpdate();
  if (acidDeathPrefab) ObjectPool::CreatePool(acidDeathPrefab.Get(), 1, false);
  if (spikeDeathPrefab) ObjectPool::CreatePool(spikeDeathPrefab.Get(), 1, false);
}

void HeroController::OnDisable() {
  // Clearing the flag afterwards keeps a second disable from removing the same token again.
  if (levelUnloadSubscribed_ && gm) gm->UnloadingLevel.Remove(levelUnloadToken_);
  levelUnloadSubscribed_ = false;
}

void HeroController::OnDestroy() {
  // The comparison matters for a duplicate hero: its destruction must not unregister the one still
  // playing.
  if (g_hero.Get() == this) g_hero = engine::Ref<HeroController>();
}

void HeroController::OnLevelUnload() {
  // Riding a moving platform when the level goes would take the hero down with it.
  if (Transform().Parent() != nullptr) SetHeroParent(nullptr);
}

void HeroController::SceneInit() {
  // A duplicate that has not yet been removed must not move itself or touch HeroBox, which is
  // shared.
  if (g_hero.Get() != this) return;
  if (!gm) {
    if (GameManager* manager = GameManager::instance()) gm = engine::Ref<GameManager>(manager);
  }
  if (gm && gm->IsGameplayScene()) {
    isGameplayScene = true;
    HeroBox::inactive = false;
  } else {
    isGameplayScene = false;
    // Written directly rather than through IgnoreInput, so the stored input pair is not cleared
    // here.
    acceptingInput = false;
    SetState(ActorStates::no_input);
    engine::Vec3 position = Transform().Position();
    Transform().SetPosition({position.x, ParkedY, position.z});
    if (vignette) vignette->SetActive(false);
    AffectedByGravity(false);
  }
  // Read again because the branch above may have changed the height. The depth is reset at every
  // scene start, parked or not.
  engine::Vec3 position = Transform().Position();
  Transform().SetPosition({position.x, position.y, HeroDepth});
  if (!blockerFix) {
    // Set before the condition is tested, so the correction is attempted once per hero object,
    // even if the condition fails that time.
    blockerFix = true;
    if (gm && playerData != nullptr && playerData->GetBool("killedBlocker")) gm->SetPlayerDataInt("killsBlocker", 0);
  }
  cState->inWalkZone = false;
}

// ---- Actor state ----

void HeroController::SetState(ActorStates newState) {
  // During a hazard respawn or after death, no_input is locked and every request is dropped.
  // RegainControl gets past this by writing hero_state itself.
  if (hero_state == ActorStates::no_input && (doingHazardRespawn || cState->dead)) return;
  if (newState == ActorStates::previous) {
    newState = prev_hero_state;
  } else if (newState == ActorStates::grounded) {
    // grounded is a request, not a state that gets stored: with move_input at 1 it becomes
    // running, with 0 it becomes idle.
    newState = std::fabs(move_input) > std::numeric_limits<float>::epsilon() ? ActorStates::running : ActorStates::idle;
  }
  // A repeated state leaves prev_hero_state intact, so previous still leads back to the state
  // before this one. The animation is not told either, and callers that need it told must call
  // UpdateState themselves.
  if (newState == hero_state) return;
  prev_hero_state = hero_state;
  hero_state = newState;
  if (animCtrl) animCtrl->UpdateState(newState);
}

bool HeroController::GetCState(std::string_view stateName) {
  bool* flag = cState->Find(stateName);
  // An unknown name is logged and reads as false, so a caller cannot tell it from a flag that is
  // off.
  if (flag == nullptr) {
    engine::Log::Error("HeroControllerStates: Could not find bool named" + std::string(stateName) + "in cState");
    return false;
  }
  return *flag;
}

void HeroController::SetCState(std::string_view stateName, bool value) {
  bool* flag = cState->Find(stateName);
  // An unknown name is logged and the write is dropped; no new flag is created.
  if (flag == nullptr) {
    engine::Log::Error("HeroControllerStates: Could not find bool named" + std::string(stateName) + "in cState");
    return;
  }
  *flag = value;
}

void HeroController::ResetState() { cState->Reset(); }

// ---- Input ----

engine::Vec2 HeroController::QuantiseInput(engine::Vec2 raw) {
  engine::Vec2 result{};
  // The limits themselves count as no input. A stick at (0.4, 0.4) gives (1, 0), since the
  // vertical limit is higher and a slight tilt while running should not register as looking up.
  result.x = raw.x > 0.3f ? 1.0f : (raw.x < -0.3f ? -1.0f : 0.0f);
  result.y = raw.y > 0.5f ? 1.0f : (raw.y < -0.5f ? -1.0f : 0.0f);
  return result;
}

void HeroController::FilterInput() {
  // Applying this twice is harmless, as -1, 0 and 1 map to themselves.
  const engine::Vec2 filtered = QuantiseInput({move_input, vertical_input});
  move_input = filtered.x;
  vertical_input = filtered.y;
}

bool HeroController::GamePaused() const { return gm && gm->isPaused; }

bool HeroController::InputGateOpen() const { return acceptingInput && !GamePaused() && isGameplayScene; }

void HeroController::LookForInput() {
  // With the gate closed the last input pair stays in place, so code that closes it has to clear
  // the pair if the hero should not keep moving.
  if (!InputGateOpen() || !inputHandler || !inputHandler->inputActions) return;
  const engine::Vec2 filtered = QuantiseInput(inputHandler->inputActions->moveVector.Value());
  move_input = filtered.x;
  vertical_input = filtered.y;
  LookForMovementInput();
}

void HeroController::IgnoreInput() {
  // If input is already off the stored pair is left alone. That is why the relinquish methods call
  // ResetInput themselves first.
  if (!acceptingInput) return;
  acceptingInput = false;
  ResetInput();
}

void HeroController::ResetInput() {
  move_input = 0.0f;
  vertical_input = 0.0f;
}

void HeroController::PauseInput() {
  // A pause while the hero is out of the player's hands (entering, a cutscene) takes nothing.
  if (acceptingInput) inputTakenByPause_ = true;
  // The pair is saved but not cleared, unlike in IgnoreInput, so that UnPauseInput can restore it.
  acceptingInput = false;
  lastInputState = {move_input, vertical_input};
}

void HeroController::UnPauseInput() {
  if (!inputTakenByPause_) return;
  inputTakenByPause_ = false;
  // Control was given up during the pause, so input stays off until RegainControl turns it on. The
  // flag is already cleared, and a later UnPauseInput does nothing.
  if (controlReqlinquished) return;
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  // Either direction being held is enough to resume the stored movement; LookForInput then
  // replaces it with the current stick value.
  if (actions != nullptr && (actions->right.IsPressed() || actions->left.IsPressed())) {
    move_input = lastInputState.x;
  } else {
    // The direction was let go during the pause. The sideways speed goes and the vertical speed
    // stays: (8, -5) becomes (0, -5), so a fall continues as before.
    if (rb2d) rb2d->SetVelocity({0.0f, rb2d->Velocity().y});
    move_input = 0.0f;
  }
  vertical_input = lastInputState.y;
  acceptingInput = true;
}

void HeroController::Pause() {
  // Comes first so that the input pair is saved before JumpReleased ends a held jump.
  PauseInput();
  PauseAudio();
  JumpReleased();
  cState->isPaused = true;
}

void HeroController::UnPause() {
  cState->isPaused = false;
  UnPauseAudio();
  UnPauseInput();
}

void HeroController::PauseAudio() {
  if (audioCtrl) audioCtrl->PauseAllSounds();
}

void HeroController::UnPauseAudio() {
  if (audioCtrl) audioCtrl->UnPauseAllSounds();
}

void HeroController::StopPlayingAudio() {
  if (audioCtrl) audioCtrl->StopAllSounds();
}

// ---- Control ----

// What both ways of giving up control end with, after input has been ignored.
void HeroController::EndLookAndAttacksForRelinquish() {
  controlReqlinquished = true;
  cState->lookingUp = false;
  cState->lookingDown = false;
  cState->lookingUpAnim = false;
  cState->lookingDownAnim = false;
  lookDelayTimer = 0.0f;
  ResetAttacks();
  touchingWallL = false;
  touchingWallR = false;
}

void HeroController::RelinquishControl() {
  // A second request changes nothing, and a dead hero keeps its state. The variant below has no
  // test for death.
  if (controlReqlinquished || cState->dead) return;
  ResetInput();
  ResetMotion();
  IgnoreInput();
  EndLookAndAttacksForRelinquish();
}

void HeroController::RelinquishControlNotVelocity() {
  if (controlReqlinquished) return;
  ResetInput();
  // SetState normally overwrites this with the state being left. It survives when the hero is
  // already in no_input, and then previous leads back to idle.
  prev_hero_state = ActorStates::idle;
  ResetMotionNotVelocity();
  SetState(ActorStates::no_input);
  IgnoreInput();
  EndLookAndAttacksForRelinquish();
}

void HeroController::RegainControl() {
  enteringVertically = false;
  doubleJumpQueuing = false;
  acceptingInput = true;
  // Written directly: the animation hears the state from SetStartingMotionState below.
  hero_state = ActorStates::idle;
  // Input is already open and the state idle by this point, so a call without relinquished control
  // still does that much, but touches neither gravity nor the pending start actions.
  if (!controlReqlinquished || cState->dead) return;
  AffectedByGravity(true);
  // Must precede the wall-slide branch, because it clears cState->touchingWall, which that branch
  // sets again.
  SetStartingMotionState(false);
  controlReqlinquished = false;
  // Pending start actions are tried in a fixed order: wall slide, jump, full jump, dash, attack.
  // One is carried out and its flag cleared per call; a lower one that is also set stays pending.
  if (startWithWallslide) {
    if (vibrationCtrl) vibrationCtrl->StartWallSlide();
    cState->willHardLand = false;
    cState->touchingWall = true;
    cState->wallSliding = true;
    airDashed = false;
    if (wallslideDustPrefab) wallslideDustPrefab->emission.enabled = true;
    // The wall is taken to be on the side the hero faces.
    if (cState->facingRight) {
      wallSlidingR = true;
      touchingWallR = true;
    } else {
      wallSlidingL = true;
      touchingWallL = true;
    }
    startWithWallslide = false;
    doubleJumpQueuing = false;
    return;
  }
  if (startWithJump) {
    HeroJumpNoEffect();
    startWithJump = false;
  } else if (startWithFullJump) {
    HeroJump();
    startWithFullJump = false;
  } else if (startWithDash) {
    HeroDash();
    startWithDash = false;
  } else if (startWithAttack) {
    DoAttack();
    startWithAttack = false;
  } else {
    cState->touchingWall = false;
    touchingWallL = false;
    touchingWallR = false;
  }
  doubleJumpQueuing = false;
}

void HeroController::SetStartingMotionState(bool preventRunDip) {
  const HeroActions* actions = inputHandler && inputHandler->inputActions ? inputHandler->inputActions.get() : nullptr;
  // With preventRunDip the axis is read even while input is off. It is stored without quantising,
  // so 0.2 makes the grounded request below choose running, where LookForInput would store 0.
  move_input = (preventRunDip || acceptingInput) && actions != nullptr ? actions->moveVector.X() : 0.0f;
  cState->touchingWall = false;
  if (CheckTouchingGround()) {
    cState->onGround = true;
    SetState(ActorStates::grounded);
    // Standing on ground gives back the double jump and the air dash.
    doubleJumped = false;
    airDashed = false;
    if (enteringVertically) {
      SpawnSoftLandingPrefab();
      if (animCtrl) animCtrl->playLanding = true;
      enteringVertically = false;
    }
  } else {
    cState->onGround = false;
    SetState(ActorStates::airborne);
  }
  // Needed even after SetState, which stays silent when the state is unchanged, for example when
  // RegainControl wrote idle directly and the hero stands still.
  if (animCtrl) animCtrl->UpdateState(hero_state);
}

// The opposite of the lock condition in SetState; keep the two in step.
bool HeroController::CanExitNoInput() const { return !doingHazardRespawn && !cState->dead; }

void HeroController::SetWalkZone(bool inWalkZone) { cState->inWalkZone = inWalkZone; }

void HeroController::NearBench(bool isNearBench) { cState->nearBench = isNearBench; }

void HeroController::StopAnimationControl() {
  if (animCtrl) animCtrl->StopControl();
}

void HeroController::StartAnimationControl() {
  if (animCtrl) animCtrl->StartControl();
}

void HeroController::StartAnimationControlLeavingScene() {
  if (!exitedQuake) StartAnimationControl();
}

void HeroController::EnableRenderer() {
  if (renderer) renderer->SetEnabled(true);
}

void HeroController::SetDarkness(int darkness) {
  // Both conditions must hold: darkness 2 without the lantern gives false, as does darkness 0 with
  // it.
  wieldingLantern = darkness > 0 && PlayerDataBool("hasLantern");
}

void HeroController::checkEnvironment() {
  if (playerData == nullptr) return;
  engine::SoundClip* run = nullptr;
  engine::SoundClip* walk = nullptr;
  switch (playerData->environmentType) {
    case 0:
      run = footstepsRunDust.Get();
      walk = footstepsWalkDust.Get();
      break;
    case 1:
    case 7:
      run = footstepsRunGrass.Get();
      walk = footstepsWalkGrass.Get();
      break;
    case 2:
      run = footstepsRunBone.Get();
      walk = footstepsWalkBone.Get();
      break;
    case 3:
      run = footstepsRunSpa.Get();
      walk = footstepsWalkSpa.Get();
      break;
    case 4:
      run = footstepsRunMetal.Get();
      walk = footstepsWalkMetal.Get();
      break;
    case 6:
      // Shallow water sounds the same at any pace.
      run = footstepsRunWater.Get();
      walk = footstepsRunWater.Get();
      break;
    // Type 5 also ends up here. Returning before the assignments leaves the clips of the previous
    // ground in use.
    default:
      return;
  }
  if (footStepsRunAudioSource) footStepsRunAudioSource->clip = engine::Ref<engine::SoundClip>(run);
  if (footStepsWalkAudioSource) footStepsWalkAudioSource->clip = engine::Ref<engine::SoundClip>(walk);
}

void HeroController::SetForceFootstepSound(FootstepSound sound) {
  // The conditional applies to the whole "or", so either dream condition forces None and the
  // requested sound is discarded.
  forceFootstepSound = IsDreamReturning() || isEnteringDream ? FootstepSound::None : sound;
}

bool HeroController::IsDreamReturning() const {
  // The machine is looked up on every call; a hero without one counts as not returning.
  engine::Machine* dreamReturn = engine::Machine::Locate(&Object(), "Dream Return");
  return dreamReturn != nullptr && dreamReturn->Variables().GetBool("Dream Returning");
}

void HeroController::SendProxyEvent(std::string_view eventName) {
  if (proxyFSM) proxyFSM->SendEvent(eventName);
}

void HeroController::SendHeroInPosition(bool forceDirect) {
  // Set before the events are raised, so a listener that checks the flag already finds the hero in
  // place.
  isHeroInPosition = true;
  if (animCtrl) animCtrl->waitingToEnter = false;
  heroInPosition.Raise(forceDirect);
  heroInPositionDelayedA.Raise(forceDirect);
  heroInPositionDelayedB.Raise(forceDirect);
}

// ---- Motion helpers shared with movement and attacks ----

void HeroController::ResetMotionNotVelocity() {
  CancelJump();
  CancelDoubleJump();
  CancelDash();
  cState->backDashing = false;
  back_dash_timer = 0.0f;
  bounceTimer = 0.0f;
  cState->bouncing = false;
  cState->shroomBouncing = false;
  cState->recoilingRight = false;
  cState->recoilingLeft = false;
  recoilSteps = 0;
  CancelWallsliding();
  wallLocked = false;
  transition_vel = {};
}

void HeroController::ResetMotion() {
  ResetMotionNotVelocity();
  if (rb2d) rb2d->SetVelocity({0.0f, 0.0f});
  // The variant that keeps velocity leaves this timer alone, though both relinquish methods clear
  // it later through ResetAttacks.
  nailChargeTimer = 0.0f;
}

void HeroController::ResetAttacks() {
  cState->nailCharging = false;
  nailChargeTimer = 0.0f;
  // Ends the swing in progress, but attack_cooldown is not changed here.
  cState->attacking = false;
  cState->upAttacking = false;
  cState->downAttacking = false;
  attack_time = 0.0f;
}

bool HeroController::PlayerDataBool(std::string_view name) const {
  // Missing player data reads as false, so a caller needs no null test of its own.
  return playerData != nullptr && playerData->GetBool(name);
}
