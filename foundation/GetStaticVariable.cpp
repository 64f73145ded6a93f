/*
 * Copies one entry of the static variable list into a variable, letting the type of the receiving
 * variable choose which typed read is made. Each path through the entry step ends in Finish, so a
 * failed read logs a warning but does not hold up the state.
 */
#include "foundation/GetStaticVariable.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/reflect/Reflect.h"
#include "persistence/StaticVariableList.h"

REFLECT_ACTION(GetStaticVariable, engine::Action) {
  REFLECT_FIELD(variableName);
  REFLECT_FIELD(storeValue);
}

void GetStaticVariable::Reset() {
  variableName = engine::StringParam::None();
  storeValue = engine::AnyVar();
  // The value is set to refer to a variable from the start, since a plain literal could not
  // receive a result.
  storeValue.useVariable = true;
  storeValue.MarkPresent();
}

void GetStaticVariable::OnEnter() {
  const std::string name = variableName.Value();
  // Existence is checked before the typed reads below, so none of them runs for an unknown name.
  if (variableName.IsNone() || storeValue.IsNone() || !StaticVariableList::Exists(name)) {
    Log(engine::LogLevel::Warning, engine::Format("Couldn't get static variable: {0}", name));
    Finish();
    return;
  }
  switch (storeValue.Type()) {
    case engine::VarType::Float:
      (void)storeValue.Set(StaticVariableList::GetValue<float>(name));
      break;
    case engine::VarType::Int:
      (void)storeValue.Set(StaticVariableList::GetValue<int>(name));
      break;
    case engine::VarType::Bool:
      (void)storeValue.Set(StaticVariableList::GetValue<bool>(name));
      break;
    case engine::VarType::String:
      (void)storeValue.Set(StaticVariableList::GetValue<std::string>(name));
      break;
    default:
      Log(engine::LogLevel::Warning,
          engine::Format("Couldn't get static variable: {0}, Variable type \"{1}\" not implemented!", name,
                         storeValue.TypeName()));
      break;
  }
  Finish();
}
