#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "presentation/audio/AudioEvent.h"
#include "presentation/audio/AudioEventRandom.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class Renderer;
class Shape2D;
}  // namespace engine
class DamageEnemies;
class SpriteAnimator;
class SpriteFlash;
class TriggerEnterEvent;

// One flying companion hatched from the hero by a charm. It swarms loosely about the hero,
// teleports back when left behind, dives at an enemy in range and explodes on the hit, rests
// beside the hero at a bench, and leaves when the charms change. Pooled; the charm logic of
// scene data spawns it and calls the Fsm... operations by name. Movement runs once per physics
// step over `State`; the longer transitions run as routines.
class OstrelHatchling : public engine::Component {
 public:
  enum class State : int32_t {
    None = 0,
    Follow = 1,
    Tele = 2,
    Attack = 3,
    BenchRestStart = 4,
    BenchRestLower = 5,
    BenchResting = 6,
  };

  // What differs between the plain kind and the dung kind.
  struct TypeDetails {
    int32_t damage = 9;
    AudioEvent birthSound;
    engine::Color spatterColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool dung = false;
    engine::Ref<engine::SceneObject> groundPoint;
    std::string attackAnim = "Attack";
    std::string flyAnim = "Fly";
    std::string hatchAnim = "Hatch";
    std::string teleEndAnim = "Tele End";
    std::string teleStartAnim = "Tele Start";
    std::string turnAttackAnim = "TurnToAttack";
    std::string turnFlyAnim = "TurnToFly";
    std::string restStartAnim = "Rest Start";
    std::string restEndAnim = "Rest End";

    static TypeDetails Normal() { return TypeDetails{}; }
    static TypeDetails Dung();
  };

  engine::Ref<TriggerEnterEvent> enemyRange;
  engine::Ref<TriggerEnterEvent> groundRange;
  engine::Ref<engine::Shape2D> terrainCollider;
  std::vector<engine::Ref<engine::Shape2D>> groundColliders;
  engine::Ref<engine::SceneObject> target;

  TypeDetails normalDetails = TypeDetails::Normal();
  TypeDetails dungDetails = TypeDetails::Dung();
  TypeDetails details;

  engine::Ref<engine::ParticleEmitter> dungPt;
  std::vector<engine::Ref<engine::SoundClip>> loopClips;
  engine::Ref<engine::SoundClip> attackChargeClip;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent explodeSound{{}, 0.85f, 1.15f, 1.0f};
  AudioEvent dungExplodeSound{{}, 0.9f, 1.1f, 1.0f};
  AudioEventRandom dungSleepPlopSound{{}, 0.9f, 1.1f, 1.0f};
  engine::Ref<engine::SceneObject> dungExplosionPrefab;

  State LastFrameState = State::None;
  State PreviousState = State::None;
  float targetRadius = 0.0f;
  engine::Vec3 offset;
  float awayTimer = 0.0f;
  float attackFinishTime = 0.0f;
  float benchRestWaitTime = 0.0f;
  bool quickSpawn = false;
  bool dreamSpawn = false;
  float startZ = 0.0f;
  float sleepZ = 0.0f;
  engine::Ref<DamageEnemies> damageEnemies;

  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::Shape2D> col;
  engine::Ref<SpriteFlash> spriteFlash;

  float pauseTimer = 0.0f;
  float xScale = 0.0f;
  float startX = 0.0f;
  float startY = 0.0f;
  float accelX = 0.0f;
  float accelY = 0.0f;
  float waitTime = 0.0f;

  State CurrentState() const noexcept { return currentState; }
  // A change remembers the state it left in PreviousState.
  void SetCurrentState(State state);
  bool IsGrounded() const { return !groundColliders.empty(); }

  // Operations of the charm logic.
  void FsmHitLanded();
  void FsmCharmsEnd();
  void FsmHazardReload();
  void FsmBenchRestStart();
  void FsmBenchRestEnd();
  void FsmQuickSpawn();
  void FsmDreamGateOut();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  State currentState = State::None;

  void OnEnemyRangeStay(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnEnemyRangeExit(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnGroundRangeEnter(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnGroundRangeExit(engine::Shape2D& collider, engine::SceneObject& sender);

  // The state bodies: each returns the state to change to.
  State StepFollow(bool entering);
  State StepTele(bool entering, bool& arrived);
  State StepAttack(bool entering);
  State StepBenchRestStart(bool entering);
  State StepBenchRestLower(bool entering);

  void FaceDirection(const std::string& clip, float pauseTime, bool entering);
  void Chase(engine::Vec2 targetPosition, float distance, float speedLimit, float acceleration, float ring,
             float deceleration, engine::Vec2 chaseOffset);
  void DirectChase(engine::Vec2 targetPosition, float speedLimit, float acceleration);
  void Buzz(bool entering, float waitMin, float waitMax, float speedMax, float accelerationMin,
            float accelerationMax, engine::Vec2 roamingRange);

  engine::Routine Spawn();
  engine::Routine TeleEnd();
  engine::Routine Explode();
  engine::Routine CharmsEnd();
  engine::Routine WakeUp();
  engine::Routine DreamGateOut();
  // Multiplies the velocity by `factor` after each physics step for `seconds` of steps.
  engine::Routine DampForSteps(float seconds, float factor);
  // Ends the running transition before a leaving one starts, so it cannot revive the hatchling.
  void StartLeaving(engine::Routine routine);

  void PlayLoop();
  void StopLoop();
  void PlayAnim(const std::string& clip);
  void SetRendererShown(bool shown);
  void SetWorldZ(float z);
  void SetDamageDealt(int32_t damage);
  engine::Vec2 Position2D() const;
  bool HasLiveTarget() const;

  engine::Ref<TriggerEnterEvent> subscribedEnemyRange;
  engine::Ref<TriggerEnterEvent> subscribedGroundRange;
};
