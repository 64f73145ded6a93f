/*
 * Resolves the event name and target on state entry and asks EventRegister to drop the matching
 * registers.
 */
#include "foundation/RemoveEventRegister.h"

#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(RemoveEventRegister, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(EventName);
}

void RemoveEventRegister::OnEnter() {
  const std::string name = EventName.Value();
  engine::SceneObject* object = FSMUtility::GetSafe(Target, *this);
  if (!name.empty() && object != nullptr) EventRegister::RemoveRegister(*object, name);
  // Also finishes when there was nothing to remove.
  Finish();
}
