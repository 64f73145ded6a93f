#pragma once

#include <cstdint>
#include <string>

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class AlertRange;
class HeroController;
class LineOfSightDetector;
class SpriteAnimator;

namespace engine {
class Body2D;
class Camera;
class SceneObject;
class Shape2D;
class SoundSource;
}  // namespace engine

// Walks a ground enemy back and forth along a floor. It waits until the main camera is near
// (and, when asked, until the hero has reached waitHeroX), then walks at a fixed horizontal
// velocity, turns at walls and ledges and toward a hero it sees behind it, and may pause at
// random. Facings are ints: 1 right, -1 left, 0 not yet known. Runs in the per-frame pass.
class Walker final : public engine::Component {
 public:
  enum class States : int32_t { NotReady = 0, WaitingForConditions = 1, Stopped = 2, Walking = 3, Turning = 4 };
  enum class StopReasons : int32_t { Bored = 0, Controlled = 1 };

  static constexpr float CameraDistanceForActivation = 60.0f;
  static constexpr float WaitHeroXThreshold = 1.0f;
  // Layer 8 (terrain) only.
  static constexpr uint32_t TerrainMask = 256;

  engine::Ref<LineOfSightDetector> lineOfSightDetector;
  engine::Ref<AlertRange> alertRange;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::Shape2D> bodyCollider;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<HeroController> hero;
  bool ambush = false;
  std::string idleClip;
  std::string turnClip;
  std::string walkClip;
  float edgeXAdjuster = 0.0f;
  bool preventScaleChange = false;
  bool preventTurn = false;
  float pauseTimeMin = 0.0f;
  float pauseTimeMax = 0.0f;
  float pauseWaitMin = 0.0f;
  float pauseWaitMax = 0.0f;
  bool pauses = false;
  float rightScale = 1.0f;
  bool startInactive = false;
  int32_t turnAfterIdlePercentage = 0;
  float turnPause = 0.0f;
  bool waitForHeroX = false;
  float waitHeroX = 0.0f;
  float walkSpeedL = 0.0f;
  float walkSpeedR = 0.0f;
  bool ignoreHoles = false;
  bool preventTurningToFaceHero = false;
  States state = States::NotReady;
  bool didFulfilCameraDistanceCondition = false;
  bool didFulfilHeroXCondition = false;
  int32_t currentFacing = 0;
  int32_t turningFacing = 0;
  float walkTimeRemaining = 0.0f;
  float pauseTimeRemaining = 0.0f;
  float turnCooldownRemaining = 0.0f;
  StopReasons stopReason = StopReasons::Bored;

  void StartMoving();
  void Go(int facing);
  void RecieveGoMessage(int facing);
  void Stop(StopReasons reason);
  void CancelTurn();
  void ChangeFacing(int facing);
  void BeginWaitingForConditions();
  void EndTurning();
  void ClearTurnCooldown();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void Update();
  void UpdateWaiting();
  void UpdateStopping();
  void UpdateWalking();
  void UpdateTurning();
  void BeginStopped(StopReasons reason);
  void EndStopping();
  void BeginWalkingOrTurning(int facing);
  void BeginWalking(int facing);
  void BeginTurning(int facing);
  // Horizontal velocity only; the vertical one is kept.
  void SetVelocityX(float x);
  void PlayClip(const std::string& clip);
  // Whether the turn clip has ended, or, for a clip that never ends by itself, has played
  // through once.
  bool IsTurnClipOver() const;
  static int RandomFacing();

  // Time spent in the current turn.
  float turnElapsed_ = 0.0f;
  RequiredReferences required_;
};
