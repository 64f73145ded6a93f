/*
 * Reflects SetVariable and does its write, which entry and frames share through Apply.
 */
#include "engine/fsm/actions/SetVariable.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SetVariable, engine::Action) {
  REFLECT_FIELD(variable);
  REFLECT_FIELD(value);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void SetVariable::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetVariable::Apply() {
  // An unbound target is skipped without a warning, and OnEnter still finishes.
  if (!variable.IsBound()) return;
  // A misfit is only logged, so with everyFrame the warning repeats.
  if (!variable.Set(value.Get())) {
    Log(LogLevel::Warning, "SetVariable: " + std::string(value.TypeName()) + " value does not fit " +
                               std::string(variable.TypeName()) + " variable \"" + variable.name + "\"");
  }
}

}  // namespace engine
