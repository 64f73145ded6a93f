/*
 * Keeps the active lock areas in order of entry and decides which one bounds the camera.
 * LockToArea appends an area and usually makes it current; ReleaseLock removes one and either
 * hands the lock to the newest area left or returns to following. The current bounds are held
 * twice, in this controller's lock fields and in the camera target, so both are updated together.
 * OnLevelUnload empties the list through ReleaseLock.
 */
#include "presentation/CameraController.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "presentation/CameraLockArea.h"
#include "presentation/CameraTarget.h"

using CameraMode = CameraController::CameraMode;

void CameraController::LockToArea(CameraLockArea* lockArea) {
  if (lockArea == nullptr) return;
  const auto isThis = [lockArea](const engine::Ref<CameraLockArea>& area) { return area.Get() == lockArea; };
  const auto listed = std::find_if(lockZoneList.begin(), lockZoneList.end(), isThis);
  // An area already listed keeps its place, and a repeated call changes neither the bounds nor the
  // current area.
  if (listed != lockZoneList.end()) return;
  if (verboseMode) {
    engine::Log::Info(engine::Format("LockZone Activated: {0} at startLockedTimer {1} ({2}s)", lockArea->Object().name,
                                     startLockedTimer, engine::Time::LevelTime()));
  }
  lockZoneList.emplace_back(lockArea);

  // A newly entered plain area waits in the list behind a priority one.
  const CameraLockArea* current = currentLockArea.Get();
  if (current != nullptr && current->maxPriority && !lockArea->maxPriority) return;

  currentLockArea = engine::Ref<CameraLockArea>(lockArea);
  // Moving from one area to another keeps prevMode, which would otherwise become LOCKED itself.
  if (mode != CameraMode::LOCKED) {
    prevMode = mode;
    mode = CameraMode::LOCKED;
  }
  // A negative bound means the scene's own limit on that side: cameraXMin of -1 gives
  // LowestCameraX and cameraXMax of -1 gives xLimit. Zero is taken as a real bound.
  xLockMin = lockArea->cameraXMin < 0.0f ? LowestCameraX : lockArea->cameraXMin;
  xLockMax = lockArea->cameraXMax < 0.0f ? xLimit : lockArea->cameraXMax;
  yLockMin = lockArea->cameraYMin < 0.0f ? LowestCameraY : lockArea->cameraYMin;
  yLockMax = lockArea->cameraYMax < 0.0f ? yLimit : lockArea->cameraYMax;

  CameraTarget* target = camTarget.Get();
  if (target == nullptr) return;
  // In normal play only the target learns the bounds here, and the camera eases after it in
  // OnLateFrame.
  if (startLockedTimer <= 0.0f) {
    target->EnterLockZone(xLockMin, xLockMax, yLockMin, yLockMax);
    return;
  }
  // Just after a scene start: snap, so the camera is already in place when the scene fades in.
  const HeroController* hero = hero_ctrl.Get();
  const engine::Vec3 heroAt = hero != nullptr ? hero->Transform().Position() : target->Transform().Position();
  const engine::Vec2 held = KeepWithinLockBounds(engine::Vec2{heroAt.x, heroAt.y});
  engine::Transform& targetTransform = target->Transform();
  targetTransform.SetPosition({held.x, held.y, targetTransform.Position().z});
  // The target's destination moves with it, as the camera's does below, so neither keeps a goal
  // from before the snap.
  target->destination = targetTransform.Position();
  target->EnterLockZoneInstant(xLockMin, xLockMax, yLockMin, yLockMax);
  engine::Transform& self = Transform();
  self.SetPosition({held.x, held.y, self.Position().z});
  destination = self.Position();
}

void CameraController::ReleaseLock(CameraLockArea* lockarea) {
  // Areas destroyed without being disabled read absent: they go too, so no dead area is ever
  // handed the lock.
  std::erase_if(lockZoneList, [lockarea](const engine::Ref<CameraLockArea>& area) {
    return !area || area.Get() == lockarea;
  });
  if (verboseMode && lockarea != nullptr) engine::Log::Info("LockZone Released " + lockarea->Object().name);
  // A destroyed area (null here) was the current one when the current one reads absent too.
  const bool wasCurrent = lockarea != nullptr ? currentLockArea.Get() == lockarea : !currentLockArea;
  if (!wasCurrent) {
    if (verboseMode) engine::Log::Info("LockZone was not the current lock when removed.");
    return;
  }
  CameraTarget* target = camTarget.Get();
  if (!lockZoneList.empty()) {
    // The most recently entered area takes over whatever its priority, with its bounds as stored.
    CameraLockArea* next = lockZoneList.back().Get();
    // The area is alive, because the erase above dropped every absent entry.
    currentLockArea = engine::Ref<CameraLockArea>(next);
    xLockMin = next->cameraXMin;
    xLockMax = next->cameraXMax;
    yLockMin = next->cameraYMin;
    yLockMax = next->cameraYMax;
    if (target != nullptr) target->EnterLockZone(xLockMin, xLockMax, yLockMin, yLockMax);
    return;
  }
  if (target != nullptr) target->ExitLockZone();
  currentLockArea = {};
  const HeroController* hero = hero_ctrl.Get();
  const bool heroDown = hero != nullptr && (hero->cState->hazardDeath || hero->cState->dead);
  const GameManager* manager = gm.Get();
  const bool leaving = manager != nullptr && manager->gameState == GlobalEnums::GameState::EXITING_LEVEL;
  // While the hero is down or the level is being left, the mode stays as it is, so the camera does
  // not set off after the hero.
  if (!heroDown && !leaving) SetMode(CameraMode::FOLLOWING);
}

// Each pass removes at least the front entry, since a null argument erases all absent ones, so the
// loop ends. Going from the oldest on means that with A, B and C listed and C current, A and B
// leave without any handover.
void CameraController::OnLevelUnload() {
  if (verboseMode) engine::Log::Info("Removing cam locks. (" + std::to_string(lockZoneList.size()) + " total)");
  while (!lockZoneList.empty()) ReleaseLock(lockZoneList.front().Get());
}
