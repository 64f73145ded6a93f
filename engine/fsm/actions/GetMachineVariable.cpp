/*
 * Copies a variable of another machine into a bound one by locating the machine, finding the
 * variable and checking that both kinds agree.
 */
#include "engine/fsm/actions/GetMachineVariable.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::GetMachineVariable, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(machineName);
  REFLECT_FIELD(variableName);
  REFLECT_FIELD(storeValue);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void GetMachineVariable::OnEnter() {
  Copy();
  if (!everyFrame) Finish();
}

void GetMachineVariable::Copy() {
  // With nowhere to store the value, the action ends here before any lookup could log a warning.
  if (!storeValue.IsBound()) return;
  SceneObject* object = gameObject.Resolve(*this);
  if (object == nullptr) return;
  engine::Machine* m = engine::Machine::Locate(object, machineName.Value());
  if (m == nullptr) {
    Log(LogLevel::Warning, "GetMachineVariable: no machine \"" + machineName.Value() + "\" on \"" + object->name + "\"");
    return;
  }
  const Variable* source = m->Variables().Find(variableName.Value());
  // Find without a kind logs nothing itself, so the warning below serves both a missing variable
  // and one of another kind. Kinds must match exactly: an Int is not converted for a Float.
  if (source == nullptr || source->Type() != storeValue.Type()) {
    Log(LogLevel::Warning, "GetMachineVariable: machine \"" + machineName.Value() + "\" has no " +
                               std::string(storeValue.TypeName()) + " variable \"" + variableName.Value() + "\"");
    return;
  }
  (void)storeValue.Set(source->Get());
}

}  // namespace engine
