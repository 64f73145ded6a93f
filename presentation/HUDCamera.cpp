/*
 * Switching the camera on starts a delayed menu move and, if pausing was allowed, blocks it until
 * that move. OnEnable records in shouldEnablePause whether it took the permission away, and the
 * routine gives it back only in that case.
 */
#include "presentation/HUDCamera.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "presentation/GameCameras.h"

void HUDCamera::OnEnable() {
  if (!gc) gc = engine::Ref<GameCameras>(GameCameras::instance());
  if (!ih) {
    if (GameManager* manager = GameManager::instance()) ih = manager->inputHandler;
  }
  InputHandler* input = ih.Get();
  if (input != nullptr && input->pauseAllowed) {
    shouldEnablePause = true;
    input->PreventPause();
  } else {
    shouldEnablePause = false;
  }
  StartRoutine(MoveMenuToHUDCamera());
}

engine::Routine HUDCamera::MoveMenuToHUDCamera() {
  co_await engine::WaitSeconds{MoveMenuDelay};
  if (GameCameras* cameras = gc.Get()) cameras->MoveMenuToHUDCamera();
  if (shouldEnablePause) {
    // Restored even when no GameCameras was found, so a missing hub can't leave pausing blocked.
    if (InputHandler* input = ih.Get()) input->AllowPause();
    shouldEnablePause = false;
  }
}

REFLECT_TYPE(HUDCamera, engine::Component) {
  REFLECT_FIELD_NOSAVE(gc);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(shouldEnablePause);
}
