/*
 * On entry asks EventRegister for the register and drops the result, since only its existence
 * matters here.
 */
#include "foundation/AddEventRegister.h"

#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(AddEventRegister, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(eventName);
}

void AddEventRegister::OnEnter() {
  const std::string name = eventName.Value();
  engine::SceneObject* object = FSMUtility::GetSafe(target, *this);
  if (!name.empty() && object != nullptr) (void)EventRegister::GetRegisterGuaranteed(*object, name);
  // Reached on every path, so an empty name or a missing object still ends the action.
  Finish();
}
