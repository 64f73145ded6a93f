#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"

namespace engine {
class BoxShape;
class Scene;
}  // namespace engine
class CameraController;
class CameraTarget;
class GameCameras;

// A trigger region of a room that bounds the gameplay camera while the hero is inside it.
// Areas may overlap: the controller keeps the ones the hero is in and one current area.
class CameraLockArea : public engine::Component {
 public:
  // A bound of -1 stands for the scene's own limit on that side.
  static constexpr float SceneLimit = -1.0f;
  // How close to a side of the box the hero must be to count as crossing it.
  static constexpr float SideMargin = 1.0f;
  static constexpr float TopSideMargin = 2.0f;

  bool verboseMode = false;
  // Camera centre bounds while locked here.
  float cameraXMin = 0.0f;
  float cameraYMin = 0.0f;
  float cameraXMax = 0.0f;
  float cameraYMax = 0.0f;
  // The trigger box's sides, computed once the scene's tile map is known.
  float leftSideX = 0.0f;
  float rightSideX = 0.0f;
  float topSideY = 0.0f;
  float botSideY = 0.0f;
  // The hero's position at the last entry or exit.
  engine::Vec3 heroPos{};
  // While set, looking up (down) does not take the camera past cameraYMax (cameraYMin).
  bool preventLookUp = false;
  bool preventLookDown = false;
  // A current area with this flag is not replaced by a newly entered area without it.
  bool maxPriority = false;
  engine::Ref<GameCameras> gcams;
  engine::Ref<CameraController> cameraCtrl;
  engine::Ref<CameraTarget> camTarget;
  engine::Ref<engine::BoxShape> box2d;
  bool hasGotRefs = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

  // Replaces each bound of exactly -1 by the scene's limit; false (with an error) when all
  // four bounds are 0 afterwards.
  bool ValidateBounds();
  // The game manager exists and is entering the level or playing.
  bool IsInApplicableGameState() const;
  // A lock already in force keeps its bounds until it is applied again.
  void SetXMin(float xmin) { cameraXMin = xmin; }
  void SetXMax(float xmax) { cameraXMax = xmax; }

 private:
  struct Sides {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bot = false;
  };

  engine::Routine AreaStart();
  void GetRefs();
  bool AcceptsContacts() const;
  Sides SidesAt(engine::Vec3 position) const;
  static bool IsHero(const engine::Shape2D& other);
};
