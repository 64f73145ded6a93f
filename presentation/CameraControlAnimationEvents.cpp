/*
 * Turns animation events into input for the camera's shake machine, which is looked up anew on
 * each call. Shakes are sent as single events, while rumbles are flags that nothing here clears
 * before StopRumble.
 */
#include "presentation/CameraControlAnimationEvents.h"

#include <string>

#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/reflect/Reflect.h"
#include "presentation/GameCameras.h"

namespace {

// Null while there are no game cameras or no shake machine; both callers then do nothing.
engine::Machine* ShakeMachine() {
  GameCameras* cams = GameCameras::instance();
  return cams != nullptr ? cams->cameraShakeFSM.Get() : nullptr;
}

}  // namespace

REFLECT_TYPE(CameraControlAnimationEvents, engine::Component) {
  REFLECT_METHOD(SendCameraEvent);
  REFLECT_METHOD(BigShake);
  REFLECT_METHOD(SmallShake);
  REFLECT_METHOD(AverageShake);
  REFLECT_METHOD(EnemyKillShake);
  REFLECT_METHOD(SmallRumble);
  REFLECT_METHOD(MedRumble);
  REFLECT_METHOD(BigRumble);
  REFLECT_METHOD(StopRumble);
}

void CameraControlAnimationEvents::SendCameraEvent(const std::string& eventName) {
  if (!Enabled()) return;
  if (engine::Machine* shake = ShakeMachine()) shake->SendEvent(eventName);
}

void CameraControlAnimationEvents::SetCameraBool(const std::string& boolName, bool value) {
  if (!Enabled()) return;
  if (engine::Machine* shake = ShakeMachine()) {
    // The type is checked along with the name, so a variable of another type is ignored too.
    if (shake->Variables().Find(boolName, engine::VarType::Bool) != nullptr) shake->Variables().SetBool(boolName, value);
  }
}

void CameraControlAnimationEvents::StopRumble() {
  // Starting one rumble does not clear another, so several flags may be set and all three are
  // cleared.
  SetCameraBool("RumblingSmall", false);
  SetCameraBool("RumblingMed", false);
  SetCameraBool("RumblingBig", false);
}
