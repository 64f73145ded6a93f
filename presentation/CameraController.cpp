#include "presentation/CameraController.h"

#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "presentation/CameraTarget.h"

void CameraController::FreezeInPlace(bool freezeTargetAlso) {
  if (mode != CameraMode::FROZEN) {
    prevMode = mode;
    mode = CameraMode::FROZEN;
  }
  if (freezeTargetAlso) {
    if (CameraTarget* target = camTarget.Get()) target->mode = CameraTarget::TargetMode::FREE;
  }
}

void CameraController::SetMode(CameraMode newMode) {
  if (newMode == mode) return;
  if (newMode == CameraMode::PREVIOUS) {
    mode = prevMode;
    return;
  }
  prevMode = mode;
  mode = newMode;
}

void CameraController::FadeOut(GlobalEnums::CameraFadeType type) {
  using GlobalEnums::CameraFadeType;
  const char* event = nullptr;
  switch (type) {
    case CameraFadeType::LEVEL_TRANSITION: event = "FADE OUT"; break;
    case CameraFadeType::HERO_DEATH: event = "RESPAWN FADE"; break;
    case CameraFadeType::HERO_HAZARD_DEATH: event = "HAZARD FADE"; break;
    case CameraFadeType::JUST_FADE: event = "JUST FADE"; break;
    case CameraFadeType::START_FADE: event = "START FADE"; break;
  }
  if (event == nullptr) return;
  SetMode(CameraMode::FROZEN);
  FSMUtility::SendEventToGameObject(&Object(), event);
}

void CameraController::FadeSceneIn() { FSMUtility::SendEventToGameObject(&Object(), "FADE SCENE IN"); }

REFLECT_ENUM(CameraController::CameraMode, "CameraController.CameraMode") {
  REFLECT_ENUM_VALUE(FROZEN);
  REFLECT_ENUM_VALUE(FOLLOWING);
  REFLECT_ENUM_VALUE(LOCKED);
  REFLECT_ENUM_VALUE(PANNING);
  REFLECT_ENUM_VALUE(FADEOUT);
  REFLECT_ENUM_VALUE(FADEIN);
  REFLECT_ENUM_VALUE(PREVIOUS);
}

REFLECT_ENUM(GlobalEnums::CameraFadeType, "GlobalEnums.CameraFadeType") {
  REFLECT_ENUM_VALUE(LEVEL_TRANSITION);
  REFLECT_ENUM_VALUE(HERO_DEATH);
  REFLECT_ENUM_VALUE(HERO_HAZARD_DEATH);
  REFLECT_ENUM_VALUE(JUST_FADE);
  REFLECT_ENUM_VALUE(START_FADE);
}

REFLECT_TYPE(CameraController, engine::Component) {
  REFLECT_FIELD(mode);
  REFLECT_FIELD(prevMode);
  REFLECT_FIELD(camTarget);
  REFLECT_METHOD(FreezeInPlace);
  REFLECT_METHOD(SetMode);
  REFLECT_METHOD(FadeOut);
  REFLECT_METHOD(FadeSceneIn);
}
