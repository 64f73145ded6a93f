/*
 * Turns the hero's contacts with a trigger box into camera locks. Entering or staying hands the
 * area to the camera controller, while leaving or disabling the area releases it. Entry and exit
 * also tell the camera target which sides of the box the hero was near. Before that can give
 * proper results, a start routine waits for the controller to hold this scene's tile map, then
 * resolves the bounds and stores the box's sides.
 */
#include "presentation/CameraLockArea.h"

#include <cmath>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/TileMap.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "presentation/CameraController.h"
#include "presentation/CameraTarget.h"
#include "presentation/GameCameras.h"

void CameraLockArea::OnCreate() { box2d = engine::Ref<engine::BoxShape>(Object().Get<engine::BoxShape>()); }

void CameraLockArea::OnStart() { StartRoutine(AreaStart()); }

engine::Routine CameraLockArea::AreaStart() {
  GetRefs();
  // The controller may still hold another scene's map, so having a map is not enough: it must
  // belong to the area's own scene.
  const engine::Scene* home = Object().Scene();
  // The limits the bounds stand for are this scene's only once the controller has its map.
  while (true) {
    // Read afresh each frame: if the camera hub did not exist at the start, a later contact can
    // fill the reference through GetRefs and let this loop finish.
    const CameraController* controller = cameraCtrl.Get();
    const engine::TileMap* map = controller != nullptr ? controller->tilemap.Get() : nullptr;
    if (map != nullptr && map->Object().Scene() == home) break;
    co_await engine::NextFrame{};
  }
  ValidateBounds();
  if (const engine::BoxShape* box = box2d.Get()) {
    const engine::Bounds bounds = box->Bounds();
    // Extents are half sizes: a box centred at x 20 with an extent of 5 has its sides at 15 and
    // 25.
    leftSideX = bounds.center.x - bounds.extents.x;
    rightSideX = bounds.center.x + bounds.extents.x;
    botSideY = bounds.center.y - bounds.extents.y;
    topSideY = bounds.center.y + bounds.extents.y;
  }
}

// Callers may repeat this freely. The flag is set only once the hub was found, so a call made too
// early leaves the next one to try again.
void CameraLockArea::GetRefs() {
  if (hasGotRefs) return;
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  gcams = engine::Ref<GameCameras>(cameras);
  cameraCtrl = cameras->cameraController;
  camTarget = cameras->cameraTarget;
  hasGotRefs = true;
}

// Writes the resolved limits over the -1 marks, so a second call has nothing left to replace. With
// an xLimit of 50, bounds of -1 and -1 in x become 14.6 and 50. Without a controller the upper
// limits resolve to 0.
bool CameraLockArea::ValidateBounds() {
  const CameraController* controller = cameraCtrl.Get();
  const float xLimit = controller != nullptr ? controller->xLimit : 0.0f;
  const float yLimit = controller != nullptr ? controller->yLimit : 0.0f;
  if (cameraXMin == SceneLimit) cameraXMin = CameraController::LowestCameraX;
  if (cameraXMax == SceneLimit) cameraXMax = xLimit;
  if (cameraYMin == SceneLimit) cameraYMin = CameraController::LowestCameraY;
  if (cameraYMax == SceneLimit) cameraYMax = yLimit;
  // A single bound of 0 is allowed; the area counts as unspecified when all four are 0.
  const bool specified = cameraXMin != 0.0f || cameraXMax != 0.0f || cameraYMin != 0.0f || cameraYMax != 0.0f;
  if (!specified) {
    engine::Log::Error("Camera bounds are unspecified for " + Object().name +
                           ", please specify lock area bounds for this Camera Lock Area.",
                       &Object());
  }
  return specified;
}

bool CameraLockArea::IsInApplicableGameState() const {
  const GameManager* manager = GameManager::UnsafeInstance();
  if (manager == nullptr) return false;
  return manager->gameState == GlobalEnums::GameState::ENTERING_LEVEL ||
         manager->gameState == GlobalEnums::GameState::PLAYING;
}

bool CameraLockArea::IsHero(const engine::Shape2D& other) { return other.Object().tag == "Player"; }

// Tests a band on both sides of each edge, so the hero may be just inside or just outside. With
// the left side at 15, an x of 15.6 counts as left and 16 does not. Near a corner two sides are
// set together.
CameraLockArea::Sides CameraLockArea::SidesAt(engine::Vec3 position) const {
  Sides sides;
  sides.left = std::fabs(position.x - leftSideX) < SideMargin;
  sides.right = std::fabs(position.x - rightSideX) < SideMargin;
  sides.top = std::fabs(position.y - topSideY) < TopSideMargin;
  sides.bot = std::fabs(position.y - botSideY) < SideMargin;
  return sides;
}

bool CameraLockArea::AcceptsContacts() const {
  // Contacts still reach an area that was just disabled; it has already let the lock go.
  const engine::BoxShape* box = box2d.Get();
  // An area without a box is judged by its own state alone.
  if (IsActiveAndEnabled() && (box == nullptr || box->IsActiveAndEnabled())) return true;
  engine::Log::Warning("Lockzone " + Object().name + " is not active and enabled; ignoring its contact.", &Object());
  return false;
}

void CameraLockArea::OnTriggerBegin(engine::Shape2D& other) {
  if (!AcceptsContacts()) return;
  if (!IsHero(other) || !IsInApplicableGameState()) return;
  GetRefs();
  heroPos = other.Object().Transform().Position();
  if (verboseMode) engine::Log::Info("Lockzone Enter Lock " + Object().name);
  if (box2d) {
    // The entry sides are written before LockToArea is called, so they are already up to date when
    // the controller takes the area.
    if (CameraTarget* target = camTarget.Get()) {
      const Sides sides = SidesAt(heroPos);
      target->enteredLeft = sides.left;
      target->enteredRight = sides.right;
      target->enteredTop = sides.top;
      target->enteredBot = sides.bot;
    }
  }
  if (CameraController* controller = cameraCtrl.Get()) controller->LockToArea(this);
}

// Picks up a hero whose entry was ignored because the game was not yet entering the level or
// playing. It repeats while contact lasts, so LockToArea receives the same area again and again.
void CameraLockArea::OnTriggerStay(engine::Shape2D& other) {
  if (!AcceptsContacts()) return;
  if (!IsHero(other) || !IsInApplicableGameState()) return;
  GetRefs();
  if (verboseMode) engine::Log::Info("Lockzone Stay Lock " + Object().name);
  if (CameraController* controller = cameraCtrl.Get()) controller->LockToArea(this);
}

// Unlike entry, this checks neither the game state nor whether the area is enabled: a skipped
// release would leave the controller holding an area the hero has left.
void CameraLockArea::OnTriggerEnd(engine::Shape2D& other) {
  if (!IsHero(other)) return;
  GetRefs();
  heroPos = other.Object().Transform().Position();
  if (verboseMode) engine::Log::Info("Lockzone Exit Lock " + Object().name);
  if (box2d) {
    if (CameraTarget* target = camTarget.Get()) {
      const Sides sides = SidesAt(heroPos);
      target->exitedLeft = sides.left;
      target->exitedRight = sides.right;
      target->exitedTop = sides.top;
      target->exitedBot = sides.bot;
    }
  }
  if (CameraController* controller = cameraCtrl.Get()) controller->ReleaseLock(this);
}

// An area switched off with the hero inside must give up its lock without waiting for an exit
// contact. The release may repeat one already made on exit.
void CameraLockArea::OnDisable() {
  if (CameraController* controller = cameraCtrl.Get()) controller->ReleaseLock(this);
}

REFLECT_TYPE(CameraLockArea, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(cameraXMin);
  REFLECT_FIELD(cameraYMin);
  REFLECT_FIELD(cameraXMax);
  REFLECT_FIELD(cameraYMax);
  REFLECT_FIELD_NOSAVE(leftSideX);
  REFLECT_FIELD_NOSAVE(rightSideX);
  REFLECT_FIELD_NOSAVE(topSideY);
  REFLECT_FIELD_NOSAVE(botSideY);
  REFLECT_FIELD_NOSAVE(heroPos);
  REFLECT_FIELD(preventLookUp);
  REFLECT_FIELD(preventLookDown);
  REFLECT_FIELD(maxPriority);
  REFLECT_METHOD(SetXMin);
  REFLECT_METHOD(SetXMax);
}
