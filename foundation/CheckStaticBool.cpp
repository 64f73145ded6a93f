/*
 * Turns a stored flag into one of two events on entry and completes within the same call.
 */
#include "foundation/CheckStaticBool.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "persistence/StaticVariableList.h"

REFLECT_ACTION(CheckStaticBool, engine::Action) {
  REFLECT_FIELD(variableName);
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
}

void CheckStaticBool::Reset() {
  variableName = engine::StringParam::None();
  trueEvent = engine::EventRef();
  falseEvent = engine::EventRef();
}

void CheckStaticBool::OnEnter() {
  // Read even for a none parameter; the test below rejects such a name before the list is asked
  // about it.
  const std::string name = variableName.Value();
  // Exists first: a name never stored must not log the store's read error.
  const bool isTrue =
      !variableName.IsNone() && StaticVariableList::Exists(name) && StaticVariableList::GetValue<bool>(name);
  SendEvent(isTrue ? trueEvent : falseEvent);
  Finish();
}
