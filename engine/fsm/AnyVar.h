#pragma once

#include "engine/fsm/ParamBase.h"
#include "engine/fsm/VarType.h"
#include "engine/reflect/Variant.h"

namespace engine {

// A parameter of any variable kind, with its type tag: bound to a variable of any kind (it then
// has that kind), or holding a literal of the kind `type` names. In data:
// {"var": "name"}, {"none": true}, or {"type": "float", "value": 1.5}.
class AnyVar : public ParamBase {
 public:
  VarType type = VarType::Float;
  Variant value;

  AnyVar() = default;
  AnyVar(VarType kind, Variant stored);

  // The bound variable's kind, else `type`.
  VarType Type() const;
  std::string_view TypeName() const { return VarTypeName(Type()); }
  // The bound variable's value, else the stored one.
  Variant Get() const;
  // Writes the bound variable (refusing another kind: false), else the stored value.
  bool Set(const Variant& v);

  VarType Kind() const override { return Type(); }
  bool AcceptsAnyKind() const override { return true; }
  const ValueType* StoredType() const override { return nullptr; }
  void* StoredAddress() override { return nullptr; }
  Variant ReadVariant() const override { return Get(); }
};

}  // namespace engine
