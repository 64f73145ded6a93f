/*
 * Looks up the alert range once on entry and stores its scene object, or an empty reference when
 * none is found, so an earlier result does not linger in the variable.
 */
#include "combat/FindAlertRange.h"

#include "combat/AlertRange.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(FindAlertRange, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(childName);
}

void FindAlertRange::Reset() {
  target = engine::OwnerObject();
  storeResult = engine::ObjectParam();
  childName.clear();
}

void FindAlertRange::OnEnter() {
  AlertRange* range = AlertRange::Find(FSMUtility::GetSafe(target, *this), childName);
  storeResult.SetValue(engine::Ref<engine::SceneObject>(range != nullptr ? &range->Object() : nullptr));
  Finish();
}
