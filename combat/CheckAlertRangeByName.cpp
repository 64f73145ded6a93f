/*
 * Finds a named child range on entry and copies its flag into a variable, once or each frame.
 */
#include "combat/CheckAlertRangeByName.h"

#include "combat/AlertRange.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckAlertRangeByName, engine::Action) {
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(childName);
  REFLECT_FIELD(everyFrame);
}

void CheckAlertRangeByName::Reset() {
  storeResult = engine::BoolParam();
  childName.clear();
  everyFrame = false;
}

void CheckAlertRangeByName::OnEnter() {
  // Looked up once per entry; a child added or renamed later is not noticed until the next one.
  source = engine::Ref<AlertRange>(AlertRange::Find(&Owner(), childName));
  Apply();
  if (!everyFrame) Finish();
}

void CheckAlertRangeByName::OnFrame() { Apply(); }

void CheckAlertRangeByName::Apply() { storeResult.SetValue(source.IsAlive() && source->isHeroInRange); }
