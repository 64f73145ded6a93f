/*
 * Steps the vibration manager until its Update returns false; nothing here switches the component
 * on again.
 */
#include "input/Vibration/VibrationManagerUpdater.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_TYPE(VibrationManagerUpdater, engine::Component) {}

void VibrationManagerUpdater::OnFrame() {
  if (!VibrationManager::Update(engine::Time::UnscaledDelta())) SetEnabled(false);
}
