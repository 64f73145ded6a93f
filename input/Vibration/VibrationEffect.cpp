/*
 * Each enable hands the data and target to the manager as an unlooped, untagged play and drops the
 * returned emission, so the component keeps no handle to stop it.
 */
#include "input/Vibration/VibrationEffect.h"

#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_TYPE(VibrationEffect, engine::Component) {
  REFLECT_FIELD(vibrationData);
  REFLECT_FIELD(vibrationSource);
}

void VibrationEffect::OnEnable() {
  (void)VibrationManager::PlayVibrationClipOneShot(vibrationData, vibrationSource, false, std::string(), false);
}
