/*
 * Holds the parts of Variant that are not templates: the asset factory, type names, and the
 * accessors for enums and references. The accessors test which alternative is stored and answer
 * nullopt on a mismatch. Enum types come from the TypeRegistry, which only this side needs to
 * include.
 */
#include "engine/reflect/Variant.h"

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Variant Variant::Asset(Ref<engine::Object> asset) {
  Variant v;
  v.value_ = AssetRefBox{asset};
  return v;
}

std::string_view Variant::TypeName() const {
  switch (Kind()) {
    case VariantKind::None: return "None";
    case VariantKind::Bool: return "Boolean";
    case VariantKind::Int: return "Int32";
    case VariantKind::Float: return "Single";
    case VariantKind::Double: return "Double";
    case VariantKind::String: return "String";
    case VariantKind::Vec2: return "Vector2";
    case VariantKind::Vec3: return "Vector3";
    case VariantKind::Vec4: return "Vector4";
    case VariantKind::Quat: return "Quaternion";
    case VariantKind::Color: return "Color";
    case VariantKind::Rect: return "Rect";
    case VariantKind::Enum: {
      const EnumInfo* type = std::get<EnumValue>(value_).type;
      // The returned view is not a copy, so it relies on the name owned by the EnumInfo.
      return type != nullptr ? type->Name() : std::string_view("Enum");
    }
    case VariantKind::ObjectRef: return "SceneObject";
    case VariantKind::ComponentRef: return "Component";
    case VariantKind::AssetRef: return "Object";
    case VariantKind::List: return "List";
  }
  // Reached when the std::variant lost its value to an exception: its index is then the largest
  // size_t, which becomes 255 as a VariantKind and matches no case.
  return "None";
}

std::optional<int64_t> Variant::AsEnumOf(const EnumInfo* type) const {
  const EnumValue* e = std::get_if<EnumValue>(&value_);
  // Values of different unregistered enums all carry a null type, so passing null matches any of
  // them. As<T> therefore rejects a null type itself.
  if (e == nullptr || e->type != type) return std::nullopt;
  return e->value;
}

// Here nullopt means another kind; a stored reference that is empty still comes back as a value.
std::optional<Ref<SceneObject>> Variant::AsObjectRef() const {
  if (const auto* box = std::get_if<ObjectRefBox>(&value_)) return box->ref;
  return std::nullopt;
}

std::optional<Ref<Component>> Variant::AsComponentRef() const {
  if (const auto* box = std::get_if<ComponentRefBox>(&value_)) return box->ref;
  return std::nullopt;
}

std::optional<Ref<engine::Object>> Variant::AsAssetRef() const {
  if (const auto* box = std::get_if<AssetRefBox>(&value_)) return box->ref;
  return std::nullopt;
}

std::optional<Ref<engine::Object>> Variant::AsAnyRef() const {
  if (const auto* box = std::get_if<ObjectRefBox>(&value_)) return Ref<engine::Object>(box->ref);
  if (const auto* box = std::get_if<ComponentRefBox>(&value_)) return Ref<engine::Object>(box->ref);
  if (const auto* box = std::get_if<AssetRefBox>(&value_)) return box->ref;
  return std::nullopt;
}

const EnumInfo* Variant::EnumTypeOf(const std::type_info& type) { return TypeRegistry::Instance().EnumOf(type); }

}  // namespace engine
