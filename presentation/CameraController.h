#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "presentation/GlobalEnums.Presentation.h"

namespace engine {
class Camera;
class Machine;
class TileMap;
class Transform;
}  // namespace engine
class CameraLockArea;
class CameraTarget;
class GameManager;
class HeroController;

// The gameplay camera's controller, on the main camera's object. In gameplay scenes it eases
// the camera, after all objects have moved, towards the point its target proposes, kept
// inside the scene's limits and the lock in force; it also sets up the camera's image effects.
class CameraController : public engine::Component {
 public:
  // PREVIOUS is never stored: handed to SetMode it means "back to the mode before".
  enum class CameraMode : int32_t {
    FROZEN = 0,
    FOLLOWING = 1,
    LOCKED = 2,
    PANNING = 3,
    FADEOUT = 4,
    FADEIN = 5,
    PREVIOUS = 6,
  };

  // Half the visible width and height: the camera centre never goes left of or below them.
  static constexpr float LowestCameraX = 14.6f;
  static constexpr float LowestCameraY = 8.3f;
  static constexpr float LookOffset = 6.0f;
  static constexpr float StartLockTime = 0.5f;
  // Seconds on the game clock before the fade-in fail-safe looks at the fade machine.
  static constexpr double FailSafeTime = 5.0;

  bool verboseMode = false;
  CameraMode mode = CameraMode::FROZEN;
  CameraMode prevMode = CameraMode::FROZEN;
  bool atSceneBounds = false;
  bool atHorizontalSceneBounds = false;
  bool isGameplayScene = false;
  bool teleporting = false;
  // Seconds; copied to both axes at each scene start.
  float dampTime = 0.0f;
  float dampTimeX = 0.0f;
  float dampTimeY = 0.0f;
  engine::Vec3 velocityX{};
  engine::Vec3 velocityY{};
  engine::Vec3 destination{};
  float lookOffset = 0.0f;
  float startLockedTimer = 0.0f;
  float targetDeltaX = 0.0f;
  float targetDeltaY = 0.0f;
  float sceneWidth = 0.0f;
  float sceneHeight = 0.0f;
  float xLimit = 0.0f;
  float yLimit = 0.0f;
  engine::Ref<CameraLockArea> currentLockArea;
  engine::Ref<engine::Camera> cam;
  engine::Ref<HeroController> hero_ctrl;
  engine::Ref<GameManager> gm;
  engine::Ref<engine::TileMap> tilemap;
  engine::Ref<CameraTarget> camTarget;
  engine::Ref<engine::Machine> fadeFSM;
  engine::Ref<engine::Transform> cameraParent;
  // Lock areas the hero is inside, in order of entry.
  std::vector<engine::Ref<CameraLockArea>> lockZoneList;
  float xLockMin = 0.0f;
  float xLockMax = 0.0f;
  float yLockMin = 0.0f;
  float yLockMax = 0.0f;
  engine::RoutineHandle fadeInFailSafeCo;

  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Once, from the hub's set-up.
  void GameInit();
  // Every scene start, from the hub.
  void SceneInit();
  void GetTilemapInfo();
  void ApplyEffectConfiguration(bool isGameplayLevel, bool isBloomForced);

  // Goes to FROZEN, remembering the mode it leaves; with `freezeTargetAlso` the target stops
  // following too (FREE).
  void FreezeInPlace(bool freezeTargetAlso);
  void SetMode(CameraMode newMode);
  void ResetStartTimer() { startLockedTimer = StartLockTime; }
  void UpdateTargetDestinationDelta();

  // Clamped to [14.6, xLimit] x [8.3, yLimit], lower bound first; z kept.
  engine::Vec3 KeepWithinSceneBounds(engine::Vec3 targetDest);
  engine::Vec2 KeepWithinSceneBounds(engine::Vec2 targetDest);
  bool IsAtSceneBounds(engine::Vec2 targetDest) const;
  bool IsAtHorizontalSceneBounds(engine::Vec2 targetDest, bool& leftSide) const;
  bool IsTouchingSides(float x) const;
  // Clamped to the lock bounds in force, lower bound first.
  engine::Vec2 KeepWithinLockBounds(engine::Vec2 targetDest) const;
  // The target first, then the camera, each keeping its own z.
  void SnapTo(float x, float y);

  // Freezes (remembering the mode it leaves), then sends the fade kind's event to fadeFSM; an
  // unknown kind sends nothing but still freezes.
  void FadeOut(GlobalEnums::CameraFadeType type);
  // Sends "FADE SCENE IN" to the hub's fade machine.
  void FadeSceneIn();
  // Five seconds on, re-sends the fade-in when fadeFSM is stuck neither idle nor fading out.
  // Not started here: whoever starts it on the controller keeps the handle in fadeInFailSafeCo.
  engine::Routine FadeInFailSafe();
  // Stops the routine named by fadeInFailSafeCo, if any.
  void StopFailSafe();

  // Starts the placement on the hero (a routine over a few frames) and returns at once. With
  // `forceDirect` the camera lands on the clamped target point without the facing offset.
  void PositionToHero(bool forceDirect);
  // The camera one unit ahead of the target in the hero's facing, at the target's height.
  void PositionToHeroFacing();
  // The camera at `newPosition`, shifted by the target's look-ahead (`useXOffset`) or by one
  // unit in the hero's facing.
  void PositionToHeroFacing(engine::Vec2 newPosition, bool useXOffset);
  // Where PositionToHeroFacing would put the camera (its own z kept), without moving it.
  engine::Vec3 GetPositionToHeroFacing(engine::Vec2 newPosition, bool useXOffset) const;

  // Adds the area to the areas the hero is in; it takes the lock unless a priority area holds
  // it. Within the start-lock time target and camera snap into place instead of easing.
  void LockToArea(CameraLockArea* lockArea);
  // Drops the area; when it held the lock, the most recently entered remaining area takes it,
  // or the camera follows again (unless the hero is dead or the level is being left).
  void ReleaseLock(CameraLockArea* lockarea);
  // Releases every listed area, so that no area of the old room stays locked.
  void OnLevelUnload();

 private:
  engine::Routine PositionToHeroRoutine(bool forceDirect);
  bool HeroFacesRight() const;

  engine::Event<bool>::Token heroInPositionToken_ = 0;
  engine::Ref<HeroController> subscribedHero_;
  engine::Event<>::Token levelUnloadToken_ = 0;
  engine::Ref<GameManager> subscribedManager_;
};
