#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GlobalEnums.h"
#include "hero/GlobalEnums.Hero.h"
#include "hero/HeroControllerStates.h"

namespace engine {
class Variant;
class SoundClip;
class Body2D;
class Shape2D;
class Renderer;
class SoundSource;
class Machine;
class SceneObject;
class ParticleEmitter;
struct Contact2D;
struct Quat;
class SpriteDraw;
class Transform;
}  // namespace engine
class GameManager;
class TransitionPoint;
class PlayerData;
class UIManager;
class InputHandler;
class HeroAnimationController;
class HeroAudioController;
class HeroVibrationController;
class EndBeta;
class GeoCounter;
class InvulnerablePulse;
class SpriteFlash;
class NailSlash;
class SpriteAnimator;

// The one player character of the run, kept across scene loads: reads the hero action set
// every frame, runs the state timers, applies movement every physics step and offers the
// operations through which the game and its state machines move, pay, heal and place the hero.
class HeroController final : public engine::Component {
 public:
  enum class FootstepSound : int32_t { None = 0, Walk = 1, Run = 2 };

  // The hero, searching the loaded objects when none is registered; logs and gives null when
  // there is no hero.
  static HeroController* instance();
  // As instance, without the error.
  static HeroController* SilentInstance();
  // The registered hero as it is, without a search.
  static HeroController* UnsafeInstance();

  static constexpr float HAZARD_LOOP_COOLDOWN = 0.5f;
  static constexpr float PreventCastByDialogueEndDuration = 0.3f;

  // ---- Tuning (data of the hero object) ----
  float RUN_SPEED = 0.0f, RUN_SPEED_CH = 0.0f, RUN_SPEED_CH_COMBO = 0.0f, WALK_SPEED = 0.0f;
  float UNDERWATER_SPEED = 0.0f, JUMP_SPEED = 0.0f, JUMP_SPEED_UNDERWATER = 0.0f, MIN_JUMP_SPEED = 0.0f;
  int JUMP_STEPS = 0, JUMP_STEPS_MIN = 0, DOUBLE_JUMP_STEPS = 0;
  int WJLOCK_STEPS_SHORT = 0, WJLOCK_STEPS_LONG = 0;
  float WJ_KICKOFF_SPEED = 0.0f;
  int WALL_STICKY_STEPS = 0;
  float DASH_SPEED = 0.0f, DASH_SPEED_SHARP = 0.0f, DASH_TIME = 0.0f;
  int DASH_QUEUE_STEPS = 0;
  float SHADOW_DASH_COOLDOWN = 0.0f, DASH_COOLDOWN = 0.0f, DASH_COOLDOWN_CH = 0.0f;
  float WALLSLIDE_SPEED = 0.0f, WALLSLIDE_DECEL = 0.0f, WALLSLIDE_CLIP_DELAY = 0.0f;
  float NAIL_CHARGE_TIME_DEFAULT = 0.0f, NAIL_CHARGE_TIME_CHARM = 0.0f, CYCLONE_HORIZONTAL_SPEED = 0.0f;
  float SWIM_ACCEL = 0.0f, SWIM_MAX_SPEED = 0.0f;
  float TIME_TO_ENTER_SCENE_BOT = 0.0f, SPEED_TO_ENTER_SCENE_HOR = 0.0f, SPEED_TO_ENTER_SCENE_UP = 0.0f,
        SPEED_TO_ENTER_SCENE_DOWN = 0.0f;
  float DEFAULT_GRAVITY = 0.0f, UNDERWATER_GRAVITY = 0.0f;
  float ATTACK_DURATION = 0.0f, ATTACK_DURATION_CH = 0.0f, ALT_ATTACK_RESET = 0.0f, ATTACK_RECOVERY_TIME = 0.0f;
  float ATTACK_COOLDOWN_TIME = 0.0f, ATTACK_COOLDOWN_TIME_CH = 0.0f;
  float BOUNCE_TIME = 0.0f, BOUNCE_VELOCITY = 0.0f, SHROOM_BOUNCE_VELOCITY = 0.0f;
  float RECOIL_HOR_VELOCITY = 0.0f, RECOIL_HOR_VELOCITY_LONG = 0.0f, RECOIL_HOR_STEPS = 0.0f;
  float RECOIL_DOWN_VELOCITY = 0.0f, BIG_FALL_TIME = 0.0f, HARD_LANDING_TIME = 0.0f, DOWN_DASH_TIME = 0.0f;
  float MAX_FALL_VELOCITY = 0.0f, RECOIL_DURATION = 0.0f, RECOIL_DURATION_STAL = 0.0f, RECOIL_VELOCITY = 0.0f;
  float DAMAGE_FREEZE_DOWN = 0.0f, DAMAGE_FREEZE_WAIT = 0.0f, DAMAGE_FREEZE_UP = 0.0f;
  float INVUL_TIME = 0.0f, INVUL_TIME_STAL = 0.0f, INVUL_TIME_PARRY = 0.0f, INVUL_TIME_QUAKE = 0.0f,
        INVUL_TIME_CYCLONE = 0.0f;
  float CAST_RECOIL_VELOCITY = 0.0f;
  int GRUB_SOUL_MP = 0, GRUB_SOUL_MP_COMBO = 0;
  int JUMP_QUEUE_STEPS = 2, JUMP_RELEASE_QUEUE_STEPS = 2, DOUBLE_JUMP_QUEUE_STEPS = 10, ATTACK_QUEUE_STEPS = 5;
  float DELAY_BEFORE_ENTER = 0.1f, LOOK_DELAY = 0.85f, LOOK_ANIM_DELAY = 0.25f, DEATH_WAIT = 2.85f;
  float HAZARD_DEATH_CHECK_TIME = 3.0f, FLOATING_CHECK_TIME = 0.18f, NAIL_TERRAIN_CHECK_TIME = 0.12f;
  float BUMP_VELOCITY = 4.0f, BUMP_VELOCITY_DASH = 5.0f;
  int LANDING_BUFFER_STEPS = 5, LEDGE_BUFFER_STEPS = 2, HEAD_BUMP_STEPS = 3;
  float MANTIS_CHARM_SCALE = 1.35f, FIND_GROUND_POINT_DISTANCE = 10.0f, FIND_GROUND_POINT_DISTANCE_EXT = 50.0f;
  float controller_deadzone = 0.2f;
  bool verboseMode = false;
  HeroType heroType = HeroType::OSTREL;
  // Data of the hero object that the controller keeps and does not read.
  float JUMP_TIME = 0.0f, BACK_DASH_SPEED = 0.0f, BACK_DASH_TIME = 0.0f, SHADOW_DASH_SPEED = 0.0f,
        SHADOW_DASH_TIME = 0.0f, SUPER_DASH_SPEED = 0.0f, BACKDASH_COOLDOWN = 0.0f, TIME_TO_ENTER_SCENE_HOR = 0.0f;
  float CAST_TIME = 0.0f, CAST_RECOIL_TIME = 0.0f, RECOIL_HOR_TIME = 0.0f, RUN_PUFF_TIME = 0.0f,
        BOUNCE_SHROOM_TIME = 0.0f, MAX_FALL_VELOCITY_UNDERWATER = 0.0f;
  engine::Vec2 slashOffset{}, upSlashOffset{}, downwardSlashOffset{}, spell1Offset{};
  engine::Ref<engine::SceneObject> slashPrefab, slashAltPrefab, upSlashPrefab, downSlashPrefab, wallSlashPrefab,
      spell1Prefab, takeHitPrefab, jumpTrailPrefab, fallEffectPrefab, corpsePrefab, lavaDeathPrefab, cutscenePrefab,
      nailArtCharge;
  engine::Ref<engine::ParticleEmitter> dashParticleSystem;
  // Instances the hero's data names; the controller writes none of them.
  engine::Ref<engine::SceneObject> dashEffect, slash, backDash, jumpEffect, fallEffect, hazardCorpe;
  // A flag the hero's data names; no step of the controller reads or sets it.
  bool runMsgSent = false;

  // ---- State ----
  ActorStates hero_state = ActorStates::idle;
  ActorStates prev_hero_state = ActorStates::idle;
  HeroTransitionState transitionState = HeroTransitionState::WAITING_TO_TRANSITION;
  DamageMode damageMode = DamageMode::FULL_DAMAGE;
  float move_input = 0.0f;
  float vertical_input = 0.0f;
  engine::Vec2 current_velocity{};
  bool isGameplayScene = false;
  bool isEnteringFirstLevel = false;
  engine::Vec2 transition_vel{};
  // Leaving keeps the hero where it stands instead of walking it out.
  bool stopWalkingOut = false;
  engine::Vec2 recoilVector{};
  engine::Vec2 lastInputState{};
  GlobalEnums::GatePosition gatePosition = GlobalEnums::GatePosition::unknown;
  bool acceptingInput = false;
  bool controlReqlinquished = false;
  bool enterWithoutInput = false;
  bool isHeroInPosition = false;
  std::array<engine::Vec2, 2> positionHistory{};
  bool airDashed = false, doubleJumped = false, inAcid = false, wallLocked = false;
  bool touchingWallL = false, touchingWallR = false, wallSlidingL = false, wallSlidingR = false;
  bool enteringVertically = false, exitedSuperDashing = false, exitedQuake = false;
  bool duvoBeam = false, wieldingLantern = false, carefreeShieldEquipped = false;
  bool startWithWallslide = false, startWithJump = false, startWithFullJump = false, startWithDash = false,
       startWithAttack = false;
  bool doingHazardRespawn = false, blockerFix = false, isEnteringDream = false;
  bool jumpQueuing = false, doubleJumpQueuing = false, jumpReleaseQueuing = false, dashQueuing = false,
       attackQueuing = false;
  int recoilSteps = 0, wallLockSteps = 0;
  float dash_timer = 0.0f, back_dash_timer = 0.0f, attack_time = 0.0f, attack_cooldown = 0.0f;
  float lookDelayTimer = 0.0f, bounceTimer = 0.0f, hardLandingTimer = 0.0f, dashLandingTimer = 0.0f;
  float recoilTimer = 0.0f, dashCooldownTimer = 0.0f, shadowDashTimer = 0.0f;
  float nailChargeTimer = 0.0f, nailChargeTime = 0.0f, parryInvulnTimer = 0.0f;
  float preventCastByDialogueEndTimer = 0.0f, prevGravityScale = 0.0f;
  FootstepSound forceFootstepSound = FootstepSound::None;

  // Footstep clips by ground: run and walk.
  engine::Ref<engine::SoundClip> footstepsRunDust, footstepsRunGrass, footstepsRunBone, footstepsRunSpa,
      footstepsRunMetal, footstepsRunWater;
  engine::Ref<engine::SoundClip> footstepsWalkDust, footstepsWalkGrass, footstepsWalkBone, footstepsWalkSpa,
      footstepsWalkMetal;

  // ---- Services and companions (found at start-up) ----
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> playerData;
  engine::Ref<UIManager> ui;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<HeroAnimationController> animCtrl;
  engine::Ref<HeroAudioController> audioCtrl;
  engine::Ref<HeroVibrationController> vibrationCtrl;
  engine::Ref<engine::Body2D> rb2d;
  engine::Ref<engine::Shape2D> col2d;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SoundSource> footStepsRunAudioSource;
  engine::Ref<engine::SoundSource> footStepsWalkAudioSource;
  engine::Ref<GeoCounter> geoCounter;
  engine::Ref<engine::Machine> proxyFSM;
  engine::Ref<engine::Machine> superDash;
  engine::Ref<engine::Machine> fsm_thornCounter;
  engine::Ref<engine::Machine> dashBurst;
  engine::Ref<engine::Machine> spellControl;
  engine::Ref<engine::Machine> runEffect;
  engine::Ref<engine::SceneObject> vignette;
  // The record that state machines read and write by name; made at creation.
  std::shared_ptr<HeroControllerStates> cState = std::make_shared<HeroControllerStates>();

  // ---- Events ----
  engine::Event<bool> heroInPosition;
  engine::Event<bool> heroInPositionDelayedA;
  engine::Event<bool> heroInPositionDelayedB;
  engine::Event<> OnTakenDamage;
  engine::Event<> OnDeath;

  // ---- Lifecycle ----
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // Called by the game manager when a scene begins.
  void SceneInit();
  // A level going away: a hero riding something of it is set back at the root.
  void OnLevelUnload();

  // ---- States and input ----
  void SetState(ActorStates newState);
  bool GetState(std::string_view stateName) { return GetCState(stateName); }
  bool GetCState(std::string_view stateName);
  void SetCState(std::string_view stateName, bool value);
  void ResetState();
  bool CanInput() const { return acceptingInput; }
  void AcceptInput() { acceptingInput = true; }
  void IgnoreInput();
  void IgnoreInputWithoutReset() { acceptingInput = false; }
  void ResetInput();
  void PauseInput();
  void UnPauseInput();
  void Pause();
  void UnPause();
  void PauseAudio();
  void UnPauseAudio();
  void StopPlayingAudio();
  void RelinquishControl();
  void RelinquishControlNotVelocity();
  void RegainControl();
  void SetStartingMotionState(bool preventRunDip = false);
  void EnterWithoutInput(bool flag) { enterWithoutInput = flag; }
  bool CanExitNoInput() const;
  void SetWalkZone(bool inWalkZone);
  void NearBench(bool isNearBench);
  void StopAnimationControl();
  void StartAnimationControl();
  void StartAnimationControlLeavingScene();
  void EnableRenderer();
  void SetDarkness(int darkness);
  void SetWieldingLantern(bool set) { wieldingLantern = set; }
  // The footstep clips follow the player data's ground type; an unknown type keeps them.
  void checkEnvironment();
  FootstepSound ForceFootstepSound() const { return forceFootstepSound; }
  void SetForceFootstepSound(FootstepSound sound);
  bool IsDreamReturning() const;
  bool IsEnteringDream() const { return isEnteringDream; }
  void SetIsEnteringDream(bool entering) { isEnteringDream = entering; }
  // Quantises a stick pair: horizontal beyond ±0.3 and vertical beyond ±0.5 become ±1.
  static engine::Vec2 QuantiseInput(engine::Vec2 raw);
  // Quantises the stored input pair in place.
  void FilterInput();

  // ---- Permission tests ----
  bool CanTalk() const;
  bool CanCast() const;
  bool CanFocus() const;
  bool CanNailArt();
  bool CanQuickMap() const;
  bool CanInspect() const { return CanFocus(); }
  bool CanBackDash() const;
  bool CanSuperDash() const;
  bool CanDreamNail() const;
  bool CanDreamGate() const;
  bool CanInteract() const;
  bool CanOpenInventory() const;

  // ---- Health, geo, charms and respawn points ----
  void CharmUpdate();
  void MaxHealth();
  void MaxHealthKeepBlue();
  void AddHealth(int amount);
  void TakeHealth(int amount);
  void AddToMaxHealth(int amount);
  void AddGeo(int amount);
  void AddGeoQuietly(int amount);
  void AddGeoToCounter(int amount);
  void TakeGeo(int amount);
  void ToZero();
  void UpdateGeo();
  void SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, int spawnType, bool facingRight);
  void SetHazardRespawn(engine::Vec3 position, bool facingRight);

  // ---- Damage, invulnerability and death (HeroController.Damage.cpp) ----
  // While set, hits still knock the hero back but take no health.
  bool takeNoDamage = false;
  int hitsSinceShielded = 0;
  // The freeze part and the rest of the running invulnerability, in scaled seconds.
  float invulnerableFreezeDuration = 0.0f, invulnerableDuration = 0.0f;
  float hazardDeathTimer = 0.0f;
  engine::RoutineHandle hazardInvulnRoutine, takeDamageCoroutine;
  engine::Ref<engine::SceneObject> carefreeShield, takeHitDoublePrefab, heroDeathPrefab, spikeDeathPrefab,
      acidDeathPrefab;
  engine::Ref<engine::SoundClip> blockerImpact;
  engine::Ref<engine::Machine> damageEffectFSM;
  engine::Ref<InvulnerablePulse> invPulse;
  engine::Ref<SpriteFlash> spriteFlash;

  // `side`: where the damager is; `hazardType`: the hit number of the damage dealer.
  void TakeDamage(engine::SceneObject* damagingObject, CollisionSide side, int damageAmount, int hazardType);
  bool CanTakeDamage() const;
  void TakeDamageCharmEffects(int damage);
  void SetDamageMode(DamageMode newDamageMode);
  // Values other than 0, 1 and 2 are ignored; the player data's invincibility is left alone.
  void SetDamageMode(int newDamageMode);
  void SetDamageModeFSM(int newDamageMode) { SetDamageMode(newDamageMode); }
  void ResetQuakeDamage();
  void SetTakeNoDamage() { takeNoDamage = true; }
  void EndTakeNoDamage() { takeNoDamage = false; }
  void StartInvulnerable(float duration);
  engine::Routine Invulnerable();
  engine::Routine StartRecoil(CollisionSide impactSide, bool spawnDamageEffect, int damageAmount);
  void CancelDamageRecoil();
  engine::Routine Die();
  engine::Routine DieFromHazard(GlobalEnums::HazardType hazardType, float angle);

  // ---- Leaving and terrain checks (HeroController.Leave.cpp) ----
  bool tilemapTestActive = false;
  bool boundsChecking = false;
  bool fadedSceneIn = false;
  // Written at each hazard respawn; nothing reads it.
  double lastHazardRespawnTime = 0.0;
  engine::RoutineHandle tilemapTestCoroutine;
  engine::Ref<engine::Machine> vignetteFSM;

  void LeaveScene(std::optional<GlobalEnums::GatePosition> gate = std::nullopt);
  // Undoes LeaveScene when the next room could not be loaded: the hero stops where it stands
  // and is the player's again, with its damage and input back.
  void CancelLeaveScene();
  void SetHeroParent(engine::Transform* newParent);
  engine::Routine FirstFadeIn();
  void TileMapTest();
  engine::Routine TilemapTestPause();
  void StopTilemapTest();
  void ConfirmOutOfBounds();

  // ---- The beta ending (HeroController.Beta.cpp) ----
  engine::Ref<EndBeta> endBeta;
  engine::Routine BetaLeave(engine::Ref<EndBeta> trigger);
  engine::Routine BetaReturn();

  // ---- Shared with the movement, attack, damage and scene-entry work ----
  void ResetMotion();
  void TransitionPhysicsStep();
  void ResetMotionNotVelocity();
  void ResetAttacks();
  void AffectedByGravity(bool gravityApplies);
  // Sends one of the hero's public signals to its "ProxyFSM" machine.
  void SendProxyEvent(std::string_view eventName);

  // The hero stands in place in the room: raises heroInPosition, then the two delayed events.
  void SendHeroInPosition(bool forceDirect);

  // ---- Scene entry: the game manager starts these when a room begins ----
  // The sprite of the hero's light; the room's settings colour it.
  engine::Ref<engine::SpriteDraw> heroLight;
  // The gate of the current entry; none for dream-gate entries and respawns.
  engine::Ref<TransitionPoint> sceneEntryGate;
  // Waits `delayBeforeEnter` (real time), places the hero at the gate and walks, drops or jumps
  // it in by the gate's side; ends in FinishedEnteringScene.
  engine::Routine EnterScene(engine::Ref<TransitionPoint> gate, float delayBeforeEnter);
  void EnterSceneDreamGate();
  // The second half of the dream-gate entry, after the platform's enter-scene wait.
  void DoEnterSceneDreamGate();
  engine::Routine Respawn();
  engine::Routine HazardRespawn();
  // Ends every entry: control, motion, the hazard-respawn point, then the game manager's report.
  void FinishedEnteringScene(bool setHazardMarker = true, bool preventRunBob = false);
  // The object tagged "RespawnPoint" named as the player data's respawnMarkerName, or null.
  engine::Transform* LocateSpawnPoint();
  std::string GetEntryGateName() const;

  // ---- Movement (HeroController.Movement.cpp) ----
  // Step counters and buffers count physics steps; timers count scaled seconds.
  int jump_steps = 0, jumped_steps = 0, doubleJump_steps = 0;
  int landingBufferSteps = 0, ledgeBufferSteps = 0, headBumpSteps = 0, wallUnstickSteps = 0;
  int jumpQueueSteps = 0, doubleJumpQueueSteps = 0, jumpReleaseQueueSteps = 0, dashQueueSteps = 0,
      attackQueueSteps = 0;
  bool wallJumpedL = false, wallJumpedR = false, dashingDown = false, recoilLarge = false;
  bool hardLanded = false, fallRumble = false, fallTrailGenerated = false, playingWallslideClip = false,
       playedMantisClawClip = false, fallCheckFlagged = false, jumpReleaseQueueingEnabled = false;
  float fallTimer = 0.0f, wallslideClipTimer = 0.0f, hardLandFailSafeTimer = 0.0f, floatingBufferTimer = 0.0f;
  float currentWalljumpSpeed = 0.0f, walljumpSpeedDecel = 0.0f, conveyorSpeed = 0.0f, conveyorSpeedV = 0.0f;
  // Movement effects: templates spawned from the pool, and placed children shown and hidden.
  engine::Ref<engine::SceneObject> softLandingEffectPrefab, hardLandingEffectPrefab, runEffectPrefab,
      backDashPrefab, jumpEffectPrefab, shadowdashBurstPrefab, shadowdashDownBurstPrefab, shadowRingPrefab,
      shadowRechargePrefab, dJumpWingsPrefab, dJumpFlashPrefab, wallPuffPrefab, sharpShadowPrefab,
      dashParticlesPrefab, shadowdashParticlesPrefab;
  engine::Ref<engine::ParticleEmitter> wallslideDustPrefab, dJumpFeathers;
  engine::Ref<engine::SoundClip> shadowDashClip, sharpShadowClip, doubleJumpClip, mantisClawClip;
  engine::Ref<engine::Machine> fsm_fallTrail;

  void FaceRight();
  void FaceLeft();
  void FlipSprite();
  void Move(float direction);
  // One physics step of the held jump, of the double jump's rise and of the dash; the physics
  // step runs each while its flag is set.
  void Jump();
  void DoubleJump();
  void Dash();
  void HeroJump();
  void HeroJumpNoEffect();
  void DoDoubleJump();
  void DoWallJump();
  void HeroDash();
  void JumpReleased();
  bool CanJump();
  bool CanDoubleJump() const;
  bool CanWallJump() const;
  bool CanWallSlide() const;
  bool CanInfiniteAirJump() const;
  bool CanDash() const;
  bool CanSwim() const;
  void CancelJump();
  void CancelDoubleJump();
  void CancelHeroJump();
  void CancelDash();
  void CancelBackDash();
  void CancelBounce();
  void CancelWallsliding();
  void CancelSuperDash();
  void CancelRecoilHorizontal();
  void FinishedDashing();
  void Bounce();
  void BounceHigh();
  void ShroomBounce();
  void RecoilLeft();
  void RecoilRight();
  void RecoilLeftLong();
  void RecoilRightLong();
  void RecoilDown();
  void ResetLook();
  void ResetAirMoves();
  void ForceHardLanding();
  void ResetHardLandingTimer();
  void DoHardLanding();
  void BackOnGround();
  void SetBackOnGround() { cState->onGround = true; }
  void SetStartWithWallslide() { startWithWallslide = true; }
  void SetStartWithJump() { startWithJump = true; }
  void SetStartWithFullJump() { startWithFullJump = true; }
  void SetStartWithDash() { startWithDash = true; }
  void SetStartWithAttack() { startWithAttack = true; }
  void SetSuperDashExit() { exitedSuperDashing = true; }
  void SetQuakeExit() { exitedQuake = true; }
  void SetConveyorSpeed(float speed) { conveyorSpeed = speed; }
  void SetConveyorSpeedV(float speed) { conveyorSpeedV = speed; }
  void EnterAcid();
  void ExitAcid();
  void IsSwimming() { cState->swimming = true; }
  void NotSwimming() { cState->swimming = false; }
  void SpawnSoftLandingPrefab();
  void StartFallRumble();
  void CancelFallEffects();
  void BackDash() {}
  void ShadowDash() {}
  void SuperDash() {}

  // ---- Attacks, nail charge, soul and focus (HeroController.Attacks.cpp, HeroController.Soul.cpp) ----
  // The slash in use runs `attackDuration` seconds; `altAttackTime` is the level time of the last one.
  float attackDuration = 0.0f, altAttackTime = 0.0f;
  bool wallSlashing = false, nailArt_cyclone = false;
  // Focus drain: one soul every `drainMP_time` seconds; `focusMP_amount` soul make one heal.
  bool drainMP = false;
  float drainMP_timer = 0.0f, drainMP_time = 0.0f, drainMP_seconds = 0.0f, MP_drained = 0.0f, focusMP_amount = 0.0f;
  // The five slash objects under the hero, each with its state machine, and the one in use.
  engine::Ref<NailSlash> normalSlash, alternateSlash, upSlash, downSlash, wallSlash, slashComponent;
  engine::Ref<engine::Machine> normalSlashFsm, alternateSlashFsm, upSlashFsm, downSlashFsm, wallSlashFsm, slashFsm;
  engine::Ref<engine::Machine> fsm_orbitShield;
  engine::Ref<engine::SceneObject> nailTerrainImpactEffectPrefab;
  // Nail-art charge effects: placed children shown and hidden.
  engine::Ref<engine::SceneObject> artChargeEffect, artChargedEffect, artChargedFlash;
  engine::Ref<SpriteAnimator> artChargedEffectAnim;
  engine::Ref<engine::SoundClip> nailArtChargeComplete;
  // Beam templates by direction, their one-mask-left variants, and the beam spawned last.
  engine::Ref<engine::SceneObject> divevadUzeBeamPrefabL, divevadUzeBeamPrefabR, divevadUzeBeamPrefabU,
      divevadUzeBeamPrefabD, divevadUzeBeamPrefabL_fury, divevadUzeBeamPrefabR_fury, divevadUzeBeamPrefabU_fury,
      divevadUzeBeamPrefabD_fury, divevadUzeBeam;

  void DoAttack();
  void Attack(AttackDirection attackDir);
  bool CanAttack() const;
  bool CanNailCharge() const;
  void CancelAttack();
  void CancelDownAttack();
  void ResetAttacksDash();
  void NailParry();
  void NailParryRecover();
  void QuakeInvuln();
  void CycloneInvuln();
  void CancelParryInvuln() { parryInvulnTimer = 0.0f; }
  void StartCyclone() { nailArt_cyclone = true; }
  void EndCyclone() { nailArt_cyclone = false; }
  void PreventCastByDialogueEnd() { preventCastByDialogueEndTimer = PreventCastByDialogueEndDuration; }
  // Pushes the hero away from terrain struck by the slash of that direction; runs once a frame
  // for NAIL_TERRAIN_CHECK_TIME or until the first strike.
  engine::Routine CheckForTerrainThunk(AttackDirection attackDir);
  // `time`: seconds per soul unit.
  void StartMPDrain(float time);
  void StopMPDrain() { drainMP = false; }
  void AddMPCharge(int amount);
  // Soul for one nail hit on an enemy.
  void SoulGain();
  bool TryAddMPChargeSpa(int amount);
  void AddMPChargeSpa(int amount) { (void)TryAddMPChargeSpa(amount); }
  void SetMPCharge(int amount);
  void TakeMP(int amount);
  void TakeMPQuick(int amount);
  void TakeReserveMP(int amount);
  void ClearMP();
  void ClearMPSendEvents();
  void AddToMaxMPReserve(int amount);

 private:
  // Attack parts of the frame and physics-step passes.
  void AttackTimerUpdate();
  void NailChargeUpdate();
  void FocusDrainUpdate();
  void CycloneStep();
  void SpawnBeams(AttackDirection attackDir, bool wall);
  void SpawnBeam(engine::SceneObject* prefab, float verticalScale, float turn);
  void SendSoulOrb(std::string_view eventName, bool throughGameManager);
  void SendSoulVessels(std::string_view eventName);
  // The by-name form of the terrain test: starts it as a routine of the hero.
  void StartCheckForTerrainThunk(AttackDirection attackDir) { StartRoutine(CheckForTerrainThunk(attackDir)); }

 public:

  // ---- Contacts and probes (HeroController.Probes.cpp) ----
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactStay(const engine::Contact2D& collision) override;
  void OnContactEnd(const engine::Contact2D& collision) override;
  bool CheckTouchingGround();
  // Ground below a side's middle and bottom corner (and top corner with `checkTop`); walls
  // marked as steep slopes or non-sliders and triggers do not count.
  bool CheckStillTouchingWall(CollisionSide side, bool checkTop = false);
  bool CheckNearRoof();
  // A step low enough to be lifted over on that side.
  bool CheckForBump(CollisionSide side);
  // Where the hero would stand below `point`; a search without ground logs and uses (0, 0).
  engine::Vec3 FindGroundPoint(engine::Vec2 point, bool useExtended = false);
  float FindGroundPointY(float x, float y, bool useExtended = false);
  std::vector<CollisionSide> CheckTouching(int layer);
  std::vector<CollisionSide> CheckTouchingAdvanced(int layer);
  CollisionSide FindCollisionDirection(const engine::Contact2D& collision);
  bool ShouldHardLand(const engine::Contact2D& collision);

 private:
  // Movement parts of the frame and physics-step passes.
  void LookForMovementInput();
  void LookForQueueInput();
  void FallCheck();
  void FailSafeChecks();
  void LookUpdate();
  void BounceTimerUpdate();
  void WallSlideUpkeep();
  void RunEffectUpdate();
  void RecoilStepCount();
  void MovementPhysicsStep();
  void MovementAfterStateStep();
  void StartWallSlide(bool leftSide);
  void SpawnEffect(engine::SceneObject* prefab, engine::Vec3 position, engine::Quat rotation);
  void ShowEffect(engine::SceneObject* effect, bool shown);
  void PlayOneShot(engine::SoundClip* clip);
  bool CharmEquipped(int charm) const;
  bool TerrainOrWalkable(const engine::SceneObject& other) const;
  bool OnTerrainLayer(const engine::SceneObject& other) const;
  void LeftGround();

 private:
  void SetupReferences();
  void EndLookAndAttacksForRelinquish();
  void LookForInput();
  bool InputGateOpen() const;
  // An early slash: still in the part of the swing that blocks most abilities.
  bool EarlySlash() const;
  // One of recoiling, recoilFrozen, transitioning, hazardDeath, hazardRespawning.
  bool InBlockedState() const;
  bool GamePaused() const;
  bool PlayerDataBool(std::string_view name) const;
  void UpdateFootsteps();
  // Damage parts of the frame and physics-step passes.
  void DamageRecoilFrame();
  void DamageRecoilPhysicsStep();
  void HazardDeathWatchdog();
  void HideMesh(bool hidden);
  // The by-name forms of the entry and respawn routines and of leaving.
  void LeaveSceneByName(const engine::Variant& side);

  // By-name form of an operation that takes arguments: one is given as itself, several as a
  // list of them in order.
  template <auto Operation, class... Args>
  auto CallWithArguments(const engine::Variant& args);

  REFLECT_FRIEND;

  engine::Event<>::Token levelUnloadToken_{};
  bool levelUnloadSubscribed_ = false;
  bool isSingleton_ = false;
  // PauseInput took the player's input; only then does UnPauseInput give it back.
  bool inputTakenByPause_ = false;
};
