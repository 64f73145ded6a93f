#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}
class CameraController;
class GameManager;
class HeroController;

// The invisible point the gameplay camera follows. Once per frame, before the controller's
// pass, it eases towards the hero, sticks to the hero once passed or close, keeps inside the
// lock zone in force, builds the look-ahead offsets the controller adds, and while the hero
// falls pulls the camera itself down with a growing speed (the fall catcher).
class CameraTarget : public engine::Component {
 public:
  // In BOSS and FREE the target does not move by itself; the offsets and the quake rule run.
  enum class TargetMode : int32_t { FOLLOW_HERO = 0, LOCK_ZONE = 1, BOSS = 2, FREE = 3 };

  static constexpr float LookAheadRate = 6.0f;
  static constexpr float DashSpeedThreshold = 5.0f;
  static constexpr float LockEdgeMargin = 1.0f;
  static constexpr float FallCatcherMargin = 0.1f;
  static constexpr float FallCatcherAcceleration = 80.0f;
  static constexpr float FallCatcherMaxSpeed = 25.0f;
  static constexpr float DampTimeRecovery = 0.007f;
  static constexpr float LowestCameraY = 8.3f;

  bool verboseMode = false;
  engine::Ref<GameManager> gm;
  engine::Ref<HeroController> hero_ctrl;
  engine::Ref<engine::Transform> heroTransform;
  engine::Ref<CameraController> cameraCtrl;
  TargetMode mode = TargetMode::FOLLOW_HERO;
  engine::Vec3 destination{};
  engine::Vec3 velocityX{};
  engine::Vec3 velocityY{};
  float xOffset = 0.0f;
  float dashOffset = 0.0f;
  float fallOffset = 0.0f;
  float xLockMin = 0.0f;
  float xLockMax = 0.0f;
  float yLockMin = 0.0f;
  float yLockMax = 0.0f;
  bool enteredLeft = false;
  bool enteredRight = false;
  bool enteredTop = false;
  bool enteredBot = false;
  bool exitedLeft = false;
  bool exitedRight = false;
  bool exitedTop = false;
  bool exitedBot = false;
  bool superDashing = false;
  bool quaking = false;
  float slowTime = 0.5f;
  float dampTimeNormal = 0.0f;
  float dampTimeSlow = 0.0f;
  float xLookAhead = 0.0f;
  float dashLookAhead = 0.0f;
  float superDashLookAhead = 0.0f;
  engine::Vec3 heroPrevPosition{};
  float dampTimeX = 0.0f;
  float dampTimeY = 0.0f;
  float slowTimer = 0.0f;
  float snapDistance = 0.15f;
  // Units per second.
  float fallCatcher = 0.0f;
  bool stickToHeroX = false;
  bool stickToHeroY = false;
  bool fallStick = false;
  bool isGameplayScene = false;

  void OnFrame() override;

  void GameInit();
  // Every scene start, after the controller's.
  void SceneInit();
  // Slow damp times decay back to normal once the slow time after a lock change is over.
  void SetDampTime();
  void SetSuperDash(bool active) { superDashing = active; }
  void SetQuake(bool quake) { quaking = quake; }
  void FreezeInPlace() { mode = TargetMode::FREE; }
  // Puts the target on the hero at once, its look-ahead already pointing the hero's way,
  // inside the lock zone or the scene limits; the first step of the camera placement.
  void PositionToStart();
  // A lock area takes over: bounds stored, easing slowed for a moment on each axis unless the
  // hero crossed an area edge that is also the scene's edge.
  void EnterLockZone(float xLockMin, float xLockMax, float yLockMin, float yLockMax);
  // As EnterLockZone, but the target is put inside the bounds at once and sticks to the hero.
  void EnterLockZoneInstant(float xLockMin, float xLockMax, float yLockMin, float yLockMax);
  // Back to following the hero (or FREE while the hero is dead or crossing a scene edge), with
  // the whole scene as the lock.
  void ExitLockZone();

 private:
  void StickWithinSnapDistance();
  void Ease(float tx, float ty, float dt);
  void UpdateSticking(float hx, float hy);
  void UpdateLookAhead(float hx, bool facingRight, float dt);
  void UpdateDashOffset(float hx, bool facingRight, bool dashing, float velocityX);
  void CatchFall(float hy, bool falling, bool transitioning, float dt);
};
