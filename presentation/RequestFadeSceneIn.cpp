/*
 * Waits the configured time after start, then sends the camera fade machine the event that matches
 * the chosen speed.
 */
#include "presentation/RequestFadeSceneIn.h"

#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "presentation/GameCameras.h"

void RequestFadeSceneIn::OnStart() { StartRoutine(Request()); }

engine::Routine RequestFadeSceneIn::Request() {
  co_await engine::WaitSeconds(waitBeforeFade);
  // Stays null for a value outside the enum, in which case nothing is sent.
  const char* event = nullptr;
  switch (fadeInSpeed) {
    case GlobalEnums::CameraFadeInType::NORMAL: event = "FADE SCENE IN"; break;
    case GlobalEnums::CameraFadeInType::SLOW: event = "FADE SCENE IN SLOWLY"; break;
    case GlobalEnums::CameraFadeInType::INSTANT: event = "FADE SCENE IN INSTANT"; break;
  }
  if (event == nullptr) co_return;
  // Looked up after the wait, so the cameras present at that moment receive the event; without
  // them the request is dropped.
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent(event);
  }
}

REFLECT_ENUM(GlobalEnums::CameraFadeInType, "GlobalEnums.CameraFadeInType") {
  REFLECT_ENUM_VALUE(NORMAL);
  REFLECT_ENUM_VALUE(SLOW);
  REFLECT_ENUM_VALUE(INSTANT);
}

REFLECT_TYPE(RequestFadeSceneIn, engine::Component) {
  REFLECT_FIELD(waitBeforeFade);
  REFLECT_FIELD(fadeInSpeed);
}
