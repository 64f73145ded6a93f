/*
 * One-shot state actions that reach the gameplay camera through the game manager's instance. If
 * the manager or its camera is absent, they leave the camera alone but still finish, so the state
 * is not held up.
 */
#include "actions/presentation/CameraActions.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "presentation/CameraController.h"

REFLECT_ACTION(CameraFreezeInPlace, engine::Action) { REFLECT_FIELD(freezeTargetAlso); }
REFLECT_ACTION(CameraRepositionToHero, engine::Action) {}

void CameraFreezeInPlace::Reset() { freezeTargetAlso = engine::BoolParam(true); }

void CameraFreezeInPlace::OnEnter() {
  if (GameManager* manager = GameManager::instance()) {
    if (CameraController* camera = manager->cameraCtrl.Get()) camera->FreezeInPlace(freezeTargetAlso.Value());
  }
  Finish();
}

void CameraRepositionToHero::OnEnter() {
  if (GameManager* manager = GameManager::instance()) {
    if (CameraController* camera = manager->cameraCtrl.Get()) camera->PositionToHero(false);
  }
  Finish();
}
