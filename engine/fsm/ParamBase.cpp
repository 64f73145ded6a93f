/*
 * Connects a parameter to a variable by name, machine table first, then globals, and accepts it
 * only if the kinds fit.
 */
#include "engine/fsm/ParamBase.h"

#include "engine/fsm/VariableTable.h"

namespace engine {

bool ParamBase::Bind(const VariableTable* machine, std::string& why) {
  // Cleared first, so a failed rebind never keeps the earlier variable.
  bound_ = nullptr;
  if (!useVariable || name.empty()) return true;
  Variable* v = machine != nullptr ? machine->Find(name) : nullptr;
  // A machine variable hides a global of the same name, even when its kind then fails to fit.
  if (v == nullptr) v = VariableTable::Globals().Find(name);
  if (v == nullptr) {
    why = "variable \"" + name + "\" does not exist";
    return false;
  }
  const VarType want = Kind();
  bool fits = v->Type() == want || AcceptsAnyKind();
  // Typed-object parameters take any object-holding variable kind; the value is checked on read.
  if (want == VarType::Object) {
    fits = v->Type() == VarType::Object || v->Type() == VarType::Material || v->Type() == VarType::Texture;
  }
  // Two enum variables of different registered types do not mix.
  if (fits && want == VarType::Enum && EnumType() != nullptr && v->EnumType() != EnumType()) fits = false;
  if (!fits) {
    why = "variable \"" + name + "\" is " + std::string(v->TypeName()) + ", not " + std::string(VarTypeName(want));
    return false;
  }
  bound_ = v;
  return true;
}

}  // namespace engine
