/*
 * Ties a variable's kind to the Variant it may hold through two parallel switches: NeutralOf
 * builds the starting value and AcceptsItem tests a candidate. Set reaches the second by way of
 * Accepts, so a new kind needs a case in both. Choose the enum or element type before storing a
 * value, because SetEnumType and SetElementType discard what an enum or array variable holds.
 */
#include "engine/fsm/Variable.h"

#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

Variant NeutralOf(VarType kind, const EnumInfo* enumType) {
  switch (kind) {
    case VarType::Float: return Variant(0.0f);
    case VarType::Int: return Variant(0);
    case VarType::Bool: return Variant(false);
    case VarType::String: return Variant(std::string());
    case VarType::Vec2: return Variant(Vec2());
    case VarType::Vec3: return Variant(Vec3());
    case VarType::Color: return Variant(Color());
    case VarType::Rect: return Variant(Rect());
    case VarType::Quat: return Variant(Quat());
    // A null enumType is passed while the variable is being constructed; SetEnumType rebuilds the
    // value once the type is known.
    case VarType::Enum: return Variant::Enum(enumType, 0);
    case VarType::Array: return Variant::List({});
    case VarType::Curve: return Variant();
    case VarType::GameObject: return Variant(Ref<SceneObject>());
    case VarType::Material:
    case VarType::Texture:
    case VarType::Object: return Variant::Asset(Ref<engine::Object>());
  }
  return Variant();
}

}  // namespace

Variable::Variable(std::string name, VarType type) : name_(std::move(name)), type_(type) {
  if (type_ == VarType::Material) objectType_ = "Material";
  if (type_ == VarType::Texture) objectType_ = "Texture";
  value_ = NeutralOf(type_, nullptr);
}

// Resets an enum variable even when the same type is set again, since the old value is tied to the
// enum type it was made with.
void Variable::SetEnumType(const EnumInfo* type) {
  enumType_ = type;
  if (type_ == VarType::Enum) value_ = NeutralOf(type_, enumType_);
}

void Variable::SetElementType(VarType type) {
  elementType_ = type;
  if (type_ == VarType::Array) value_ = Variant::List({});
}

void Variable::SetObjectType(std::string typeName) {
  objectType_ = std::move(typeName);
  // Unlike the other two type setters, this keeps the held value if it still fits the new type
  // name.
  if (!Accepts(value_)) value_ = Neutral();
}

Variant Variable::Neutral() const { return NeutralOf(type_, enumType_); }

bool Variable::AcceptsItem(VarType kind, const Variant& value) const {
  switch (kind) {
    case VarType::Float: return value.Kind() == VariantKind::Float;
    case VarType::Int: return value.Kind() == VariantKind::Int;
    case VarType::Bool: return value.Kind() == VariantKind::Bool;
    case VarType::String: return value.Kind() == VariantKind::String;
    case VarType::Vec2: return value.Kind() == VariantKind::Vec2;
    case VarType::Vec3: return value.Kind() == VariantKind::Vec3;
    case VarType::Color: return value.Kind() == VariantKind::Color;
    case VarType::Rect: return value.Kind() == VariantKind::Rect;
    case VarType::Quat: return value.Kind() == VariantKind::Quat;
    case VarType::Enum: return enumType_ != nullptr && value.AsEnumOf(enumType_).has_value();
    case VarType::Array: return false;  // no nested arrays
    case VarType::Curve: return false;
    case VarType::GameObject: return value.Kind() == VariantKind::ObjectRef;
    case VarType::Material:
    case VarType::Texture:
    case VarType::Object: {
      // Both handle kinds pass because VariableTable stores components and other objects
      // differently. This test must stay ahead of the AsAnyRef dereference below, which needs a
      // value that holds a reference.
      if (value.Kind() != VariantKind::AssetRef && value.Kind() != VariantKind::ComponentRef) return false;
      engine::Object* held = value.AsAnyRef()->Get();
      // An empty handle has no type to look up and fits any object type, so a reference can always
      // be cleared.
      if (held == nullptr) return true;
      const TypeInfo* type = TypeRegistry::Instance().OfObject(*held);
      return type != nullptr && type->IsA(objectType_);
    }
  }
  return false;
}

// An array is accepted or refused as a whole: with Float elements, a list of 1.0f and the int 2
// fails at its second item. An empty list passes for any element kind.
bool Variable::Accepts(const Variant& value) const {
  if (type_ != VarType::Array) return AcceptsItem(type_, value);
  const std::vector<Variant>* items = value.ListPtr();
  if (items == nullptr) return false;
  for (const Variant& item : *items) {
    if (!AcceptsItem(elementType_, item)) return false;
  }
  return true;
}

bool Variable::Set(const Variant& value) {
  if (!Accepts(value)) return false;
  value_ = value;
  return true;
}

// The only way to write a curve, because AcceptsItem answers false for the Curve kind and Set
// therefore refuses it.
bool Variable::SetCurve(const Curve& curve) {
  if (type_ != VarType::Curve) return false;
  curve_ = curve;
  return true;
}

}  // namespace engine
