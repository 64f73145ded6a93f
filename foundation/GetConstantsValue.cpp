#include "foundation/GetConstantsValue.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Constants.h"

REFLECT_ACTION(GetConstantsValue, engine::Action) {
  REFLECT_FIELD(variableName);
  REFLECT_FIELD(storeValue);
}

void GetConstantsValue::Reset() {
  variableName.clear();
  storeValue = engine::AnyVar();
}

void GetConstantsValue::OnEnter() {
  if (!variableName.empty() && !storeValue.IsAbsent() && !storeValue.IsNone()) {
    switch (storeValue.Type()) {
      case engine::VarType::Float:
        (void)storeValue.Set(Constants::GetConstantValue<float>(variableName));
        break;
      case engine::VarType::Int:
        (void)storeValue.Set(Constants::GetConstantValue<int>(variableName));
        break;
      case engine::VarType::Bool:
        (void)storeValue.Set(Constants::GetConstantValue<bool>(variableName));
        break;
      case engine::VarType::String:
        (void)storeValue.Set(Constants::GetConstantValue<std::string>(variableName));
        break;
      default:
        break;
    }
  }
  Finish();
}
