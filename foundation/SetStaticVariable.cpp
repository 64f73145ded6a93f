/*
 * Copies a state machine value into StaticVariableList on state entry, choosing the stored C++
 * type from the value's declared type.
 */
#include "foundation/SetStaticVariable.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/reflect/Reflect.h"
#include "persistence/StaticVariableList.h"

REFLECT_ACTION(SetStaticVariable, engine::Action) {
  REFLECT_FIELD(variableName);
  REFLECT_FIELD(setValue);
}

void SetStaticVariable::Reset() {
  variableName = engine::StringParam::None();
  setValue = engine::AnyVar();
  // After a reset the value is taken from a variable, not from a literal.
  setValue.useVariable = true;
  setValue.MarkPresent();
}

void SetStaticVariable::OnEnter() {
  const std::string name = variableName.Value();
  // If either side is unset, nothing is stored; the name was read beforehand so that the warning
  // can show it.
  if (variableName.IsNone() || setValue.IsNone()) {
    Log(engine::LogLevel::Warning, engine::Format("Couldn't set static variable: {0}", name));
    Finish();
    return;
  }
  const engine::Variant value = setValue.Get();
  // Each case falls back to its type's zero value when the variant yields none, so an Int without
  // a number stores 0.
  switch (setValue.Type()) {
    case engine::VarType::Float:
      StaticVariableList::SetValue<float>(name, value.AsFloat().value_or(0.0f));
      break;
    case engine::VarType::Int:
      StaticVariableList::SetValue<int>(name, value.AsInt().value_or(0));
      break;
    case engine::VarType::Bool:
      StaticVariableList::SetValue<bool>(name, value.AsBool().value_or(false));
      break;
    case engine::VarType::String:
      StaticVariableList::SetValue<std::string>(name, value.AsString().value_or(std::string()));
      break;
    // Nothing is stored for other types, so an earlier value under this name stays.
    default:
      Log(engine::LogLevel::Warning,
          engine::Format("Couldn't set static variable: {0}, Variable type \"{1}\" not implemented!", name,
                         setValue.TypeName()));
      break;
  }
  Finish();
}
