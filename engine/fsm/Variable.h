#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/fsm/VarType.h"
#include "engine/reflect/Variant.h"

namespace engine {

class EnumInfo;

// One typed, named variable of a machine or of the global table.
//
// The value is held as a Variant of exactly the variable's kind: Float a float, Int an int,
// Vec2 a Vec2 ... Enum an enum value of the variable's enum type, Array a list whose items
// all have the element kind, GameObject a scene-object handle, Material, Texture and Object
// an asset or component handle whose registered type is (or derives from) ObjectType().
// Curve variables keep their curve apart and read None as a Variant. Set refuses a value of
// another kind (false, nothing changes); callers that face users log the refusal.
class Variable {
 public:
  Variable(std::string name, VarType type);

  const std::string& Name() const noexcept { return name_; }
  VarType Type() const noexcept { return type_; }
  std::string_view TypeName() const { return VarTypeName(type_); }

  // Enum variables: the registered enum type (null: any enum value is refused).
  const EnumInfo* EnumType() const noexcept { return enumType_; }
  void SetEnumType(const EnumInfo* type);
  // Array variables: the kind of the items (Float by default).
  VarType ElementType() const noexcept { return elementType_; }
  void SetElementType(VarType type);
  // Material, Texture and Object variables: the registered type name the object must be.
  const std::string& ObjectType() const noexcept { return objectType_; }
  void SetObjectType(std::string typeName);

  const Variant& Get() const noexcept { return value_; }
  [[nodiscard]] bool Set(const Variant& value);
  // True when `value` has this variable's kind.
  bool Accepts(const Variant& value) const;
  // The neutral value of this variable's kind (0, false, "", zero vectors, empty handles).
  Variant Neutral() const;

  const Curve& GetCurve() const noexcept { return curve_; }
  [[nodiscard]] bool SetCurve(const Curve& curve);

  // The held object when it is a T; null for another type or an absent object.
  template <class T>
  T* GetObject() const {
    auto ref = value_.AsAnyRef();
    return ref ? dynamic_cast<T*>(ref->Get()) : nullptr;
  }

 private:
  bool AcceptsItem(VarType kind, const Variant& value) const;

  std::string name_;
  VarType type_;
  VarType elementType_ = VarType::Float;
  const EnumInfo* enumType_ = nullptr;
  std::string objectType_;
  Variant value_;
  Curve curve_;
};

}  // namespace engine
