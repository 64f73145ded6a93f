/*
 * Copies an alert range's flag into a variable, once or on every frame. Apply looks the range up
 * anew each time, so a changed object parameter is followed.
 */
#include "combat/CheckAlertRange.h"

#include "combat/AlertRange.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckAlertRange, engine::Action) {
  REFLECT_FIELD(alertRange);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

void CheckAlertRange::Reset() {
  alertRange = engine::ObjectParam();
  storeResult = engine::BoolParam();
  everyFrame = false;
}

void CheckAlertRange::OnEnter() {
  Apply();
  // Left unfinished when everyFrame is set, so OnFrame can keep updating.
  if (!everyFrame) Finish();
}

void CheckAlertRange::OnFrame() { Apply(); }

void CheckAlertRange::Apply() {
  const engine::SceneObject* object = alertRange.Get();
  const AlertRange* range = object != nullptr ? object->Get<AlertRange>() : nullptr;
  storeResult.SetValue(range != nullptr && range->isHeroInRange);
}
