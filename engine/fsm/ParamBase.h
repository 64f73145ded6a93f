#pragma once

#include <cstddef>
#include <string>

#include "engine/fsm/VarType.h"
#include "engine/reflect/Variant.h"

namespace engine {

class Curve;
class EnumInfo;
class Variable;
class VariableTable;
struct ValueType;

// What every bindable action parameter has: a stored value (in the derived Param), whether it
// uses a variable, the variable's name, and the variable it is bound to once its machine is
// created. Three states matter to actions:
// - absent: the field was not in the machine data (a fresh parameter); IsAbsent();
// - none: uses a variable but names none; IsNone(); reading gives the stored value;
// - set: a literal stored value, or bound to a named variable of the parameter's kind.
// A bound parameter reads the variable's current value and writes the variable. Binding
// looks in the machine's table, then in the global table; a missing variable or one of
// another kind leaves the parameter unbound (reading the stored value), and the machine logs it.
class ParamBase {
 public:
  virtual ~ParamBase() = default;

  bool useVariable = false;
  std::string name;  // the variable's name when useVariable

  bool IsNone() const noexcept { return useVariable && name.empty(); }
  bool IsAbsent() const noexcept { return !present_; }
  bool IsBound() const noexcept { return bound_ != nullptr; }
  Variable* BoundVariable() const noexcept { return bound_; }
  void MarkPresent() noexcept { present_ = true; }

  // The kind of variable this parameter binds to.
  virtual VarType Kind() const = 0;
  // Enum parameters: the registered enum type, when known.
  virtual const EnumInfo* EnumType() const { return nullptr; }
  // Any kind of variable binds (AnyVar); the parameter then takes the variable's kind.
  virtual bool AcceptsAnyKind() const { return false; }
  // The stored value's type and storage, for loaders; arrays have no single stored value (null).
  virtual const ValueType* StoredType() const = 0;
  virtual void* StoredAddress() = 0;
  // The current value (bound variable or stored) as a Variant; None for curves.
  virtual Variant ReadVariant() const = 0;

  // Arrays of parameters: the items; a plain parameter has none.
  virtual bool IsArray() const { return false; }
  virtual std::size_t ItemCount() const { return 0; }
  virtual void ResizeItems(std::size_t) {}
  virtual ParamBase* Item(std::size_t) { return nullptr; }

  // Binds to `name` in `machine` then in the global table. Returns false, unbound, when the
  // variable is missing or of another kind; `why` says which. A parameter that uses no
  // variable, or names none, is left unbound and answers true.
  bool Bind(const VariableTable* machine, std::string& why);
  void Unbind() noexcept { bound_ = nullptr; }

 protected:
  ParamBase() = default;
  ParamBase(const ParamBase&) = default;
  ParamBase& operator=(const ParamBase&) = default;

  bool present_ = false;
  Variable* bound_ = nullptr;  // owned by a VariableTable, which never removes variables
};

}  // namespace engine
