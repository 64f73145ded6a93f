#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine {

class EnumInfo;

// What a Variant holds.
enum class VariantKind : uint8_t {
  None,
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Rect,
  Enum,          // a value with its enum type
  ObjectRef,     // Ref<SceneObject>
  ComponentRef,  // Ref<Component>
  AssetRef,      // Ref<Object> to anything else (assets, templates)
  List,          // a list of Variants
};

// An enum value with its registered enum type (null when the enum is not registered).
struct EnumValue {
  const EnumInfo* type = nullptr;
  int64_t value = 0;
  friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// A tagged value: the argument of named messages and by-name calls, the value of state-machine
// variables and a field read through the registry. The type test is exact: an Int is not a
// Float, and the typed accessors answer nullopt (or false) for any other kind.
class Variant {
 public:
  Variant() = default;
  Variant(bool value) : value_(value) {}                                 // NOLINT
  Variant(int value) : value_(static_cast<int32_t>(value)) {}            // NOLINT
  Variant(float value) : value_(value) {}                                // NOLINT
  Variant(double value) : value_(value) {}                               // NOLINT
  Variant(std::string value) : value_(std::move(value)) {}               // NOLINT
  Variant(std::string_view value) : value_(std::string(value)) {}        // NOLINT
  Variant(const char* value) : value_(std::string(value)) {}             // NOLINT
  Variant(engine::Vec2 value) : value_(value) {}                         // NOLINT
  Variant(engine::Vec3 value) : value_(value) {}                         // NOLINT
  Variant(engine::Vec4 value) : value_(value) {}                         // NOLINT
  Variant(engine::Quat value) : value_(value) {}                         // NOLINT
  Variant(engine::Color value) : value_(value) {}                        // NOLINT
  Variant(engine::Rect value) : value_(value) {}                         // NOLINT
  Variant(EnumValue value) : value_(value) {}                            // NOLINT
  Variant(Ref<SceneObject> value) : value_(ObjectRefBox{value}) {}       // NOLINT
  Variant(Ref<Component> value) : value_(ComponentRefBox{value}) {}      // NOLINT
  Variant(std::vector<Variant> value) : value_(std::move(value)) {}      // NOLINT
  // A registered C++ enum; its enum type is looked up in the registry.
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  Variant(E value) : value_(EnumValue{EnumTypeOf(typeid(E)), static_cast<int64_t>(value)}) {}  // NOLINT

  // Pointers would otherwise turn into Boolean; pass a Ref instead.
  template <class T>
  Variant(T*) = delete;

  static Variant Enum(const EnumInfo* type, int64_t value) { return Variant(EnumValue{type, value}); }
  static Variant Asset(Ref<engine::Object> asset);
  static Variant List(std::vector<Variant> items) { return Variant(std::move(items)); }

  VariantKind Kind() const noexcept { return static_cast<VariantKind>(value_.index()); }
  bool IsNone() const noexcept { return Kind() == VariantKind::None; }
  // The type name text: "Boolean", "Int32", "Single", "Double", "String", "Vector2", "Vector3",
  // "Vector4", "Quaternion", "Color", "Rect", the enum's registered name (or "Enum"),
  // "SceneObject", "Component", "Object", "List"; "None" when empty.
  std::string_view TypeName() const;

  std::optional<bool> AsBool() const { return Take<bool>(); }
  std::optional<int> AsInt() const { return Take<int32_t>(); }
  std::optional<float> AsFloat() const { return Take<float>(); }
  std::optional<double> AsDouble() const { return Take<double>(); }
  std::optional<std::string> AsString() const { return Take<std::string>(); }
  // Null unless this holds a string; valid while the Variant lives unchanged.
  const std::string* StringPtr() const noexcept { return std::get_if<std::string>(&value_); }
  std::optional<engine::Vec2> AsVec2() const { return Take<engine::Vec2>(); }
  std::optional<engine::Vec3> AsVec3() const { return Take<engine::Vec3>(); }
  std::optional<engine::Vec4> AsVec4() const { return Take<engine::Vec4>(); }
  std::optional<engine::Quat> AsQuat() const { return Take<engine::Quat>(); }
  std::optional<engine::Color> AsColor() const { return Take<engine::Color>(); }
  std::optional<engine::Rect> AsRect() const { return Take<engine::Rect>(); }
  std::optional<EnumValue> AsEnum() const { return Take<EnumValue>(); }
  // The enum value when this holds one of exactly enum type `type`.
  std::optional<int64_t> AsEnumOf(const EnumInfo* type) const;
  std::optional<Ref<SceneObject>> AsObjectRef() const;
  std::optional<Ref<Component>> AsComponentRef() const;
  std::optional<Ref<engine::Object>> AsAssetRef() const;
  // Any of the three reference kinds, as a plain object handle.
  std::optional<Ref<engine::Object>> AsAnyRef() const;
  const std::vector<Variant>* ListPtr() const noexcept { return std::get_if<std::vector<Variant>>(&value_); }

  // The typed form: As<int>(), As<MyEnum>(), As<Ref<SceneObject>>() ...
  template <class T>
  std::optional<T> As() const;
  template <class T>
  bool TryGet(T& out) const {
    auto v = As<T>();
    if (!v) return false;
    out = std::move(*v);
    return true;
  }

  friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

  // Registered enum type of a C++ enum, or null.
  static const EnumInfo* EnumTypeOf(const std::type_info& type);

 private:
  struct ObjectRefBox {
    Ref<SceneObject> ref;
    friend bool operator==(const ObjectRefBox&, const ObjectRefBox&) = default;
  };
  struct ComponentRefBox {
    Ref<Component> ref;
    friend bool operator==(const ComponentRefBox&, const ComponentRefBox&) = default;
  };
  struct AssetRefBox {
    Ref<engine::Object> ref;
    friend bool operator==(const AssetRefBox&, const AssetRefBox&) = default;
  };

  template <class T>
  std::optional<T> Take() const {
    if (const T* p = std::get_if<T>(&value_)) return *p;
    return std::nullopt;
  }

  // Alternative order follows VariantKind.
  std::variant<std::monostate, bool, int32_t, float, double, std::string, engine::Vec2, engine::Vec3,
               engine::Vec4, engine::Quat, engine::Color, engine::Rect, EnumValue, ObjectRefBox,
               ComponentRefBox, AssetRefBox, std::vector<Variant>>
      value_;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
// Asset handles are asset references to the registry: scene files, copies and Variants set
// them through a plain pointer, which finds the shared owner when there is one.
template <class T>
struct IsRef<Asset<T>> : std::true_type {
  using Target = T;
};
}  // namespace detail

template <class T>
std::optional<T> Variant::As() const {
  if constexpr (std::is_same_v<T, Variant>) {
    return *this;
  } else if constexpr (std::is_same_v<T, bool>) {
    return AsBool();
  } else if constexpr (std::is_same_v<T, int>) {
    return AsInt();
  } else if constexpr (std::is_same_v<T, float>) {
    return AsFloat();
  } else if constexpr (std::is_same_v<T, double>) {
    return AsDouble();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return AsString();
  } else if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3> ||
                       std::is_same_v<T, engine::Vec4> || std::is_same_v<T, engine::Quat> ||
                       std::is_same_v<T, engine::Color> || std::is_same_v<T, engine::Rect> ||
                       std::is_same_v<T, EnumValue>) {
    return Take<T>();
  } else if constexpr (std::is_enum_v<T>) {
    auto v = AsEnumOf(EnumTypeOf(typeid(T)));
    if (!v || EnumTypeOf(typeid(T)) == nullptr) return std::nullopt;
    return static_cast<T>(*v);
  } else if constexpr (std::is_same_v<T, std::vector<Variant>>) {
    return Take<std::vector<Variant>>();
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      return AsObjectRef();
    } else if constexpr (std::is_base_of_v<Component, Target>) {
      auto c = AsComponentRef();
      if (!c) return std::nullopt;
      if (c->Get() == nullptr) return T();
      auto* cast = dynamic_cast<Target*>(c->Get());
      if (cast == nullptr) return std::nullopt;
      return T(cast);
    } else {
      auto a = AsAnyRef();
      if (!a) return std::nullopt;
      if (a->Get() == nullptr) return T();
      auto* cast = dynamic_cast<Target*>(a->Get());
      if (cast == nullptr) return std::nullopt;
      return T(cast);
    }
  } else {
    static_assert(sizeof(T) == 0, "no Variant form for this type");
  }
}

}  // namespace engine
