/*
 * Turns a C++ type into a ValueType, a table of captureless lambdas through which untyped code can
 * copy, create, read and write a value behind a void pointer. KindOf picks the kind at compile
 * time, and MakeValueType fills in the operations that this kind supports, with ToVariant and
 * FromVariant doing the work of the Variant pair. List and array tables point at the table of
 * their element type, so nested containers are described by following that chain. ValueTypeOf
 * builds a table on first use and returns the same one afterwards.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/reflect/ValueType.h"
#include "engine/reflect/Variant.h"

namespace engine {

// Declared ahead because MakeValueType calls it for element types, while its own definition calls
// MakeValueType.
template <class T>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
  using Element = T;
  static constexpr std::size_t Count = N;
};
template <class T, std::size_t N>
struct IsArray<T[N]> : std::true_type {
  using Element = T;
  static constexpr std::size_t Count = N;
};

// The class types with a kind of their own must be tested before the final branch, which would
// otherwise take them as records. Only the outer type counts here: std::vector<Ref<SceneObject>>
// is a List, and its element gets its own kind.
template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
  else if constexpr (std::is_same_v<T, int>) return ValueKind::Int;
  else if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  else if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
  else if constexpr (std::is_same_v<T, uint32_t>) return ValueKind::UInt32;
  else if constexpr (std::is_same_v<T, int64_t>) return ValueKind::Int64;
  else if constexpr (std::is_same_v<T, std::string>) return ValueKind::String;
  else if constexpr (std::is_same_v<T, Vec2>) return ValueKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>) return ValueKind::Vec3;
  else if constexpr (std::is_same_v<T, Vec4>) return ValueKind::Vec4;
  else if constexpr (std::is_same_v<T, Quat>) return ValueKind::Quat;
  else if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
  else if constexpr (std::is_same_v<T, Rect>) return ValueKind::Rect;
  else if constexpr (std::is_same_v<T, Curve>) return ValueKind::Curve;
  else if constexpr (std::is_enum_v<T>) return ValueKind::Enum;
  else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    // Only SceneObject itself gives ObjectRef; a reference to a class derived from it becomes an
    // AssetRef unless it also derives from Component. The base test needs Target to be a complete
    // type.
    if constexpr (std::is_same_v<Target, SceneObject>) return ValueKind::ObjectRef;
    else if constexpr (std::is_base_of_v<Component, Target>) return ValueKind::ComponentRef;
    else return ValueKind::AssetRef;
  } else if constexpr (IsVector<T>::value) return ValueKind::List;
  else if constexpr (IsArray<T>::value) return ValueKind::Array;
  else {
    // Lets any class through, registered or not. What remains, such as uint8_t or a raw pointer,
    // stops the build here.
    static_assert(std::is_class_v<T> && !std::is_pointer_v<T>,
                  "fields are bool, int, uint32_t, int64_t, float, double, std::string, maths types, "
                  "Curve, enums, Ref<T>, "
                  "std::vector / arrays of those, or registered records");
    return ValueKind::Record;
  }
}

// Containers answer for their innermost element: std::vector<std::vector<float>> gives true,
// std::vector<uint32_t> gives false.
template <class T>
constexpr bool HasVariantForm() {
  constexpr ValueKind kind = KindOf<T>();
  if constexpr (kind == ValueKind::Curve || kind == ValueKind::Record || kind == ValueKind::UInt32 ||
                kind == ValueKind::Int64) {
    return false;
  } else if constexpr (kind == ValueKind::List) return HasVariantForm<typename IsVector<T>::Element>();
  else if constexpr (kind == ValueKind::Array) return HasVariantForm<typename IsArray<T>::Element>();
  else return true;
}

template <class T>
Variant ToVariant(const T& value) {
  constexpr ValueKind kind = KindOf<T>();
  if constexpr (kind == ValueKind::List || kind == ValueKind::Array) {
    std::vector<Variant> items;
    for (const auto& item : value) items.push_back(ToVariant(item));
    return Variant::List(std::move(items));
  } else if constexpr (kind == ValueKind::ComponentRef) {
    // A Variant stores component references as Ref<Component>, so the exact target type is dropped
    // here; Variant::As recovers it with a dynamic_cast.
    return Variant(Ref<Component>(value.Get()));
  } else if constexpr (kind == ValueKind::AssetRef) {
    return Variant::Asset(Ref<engine::Object>(value.Get()));
  } else {
    return Variant(value);
  }
}

// Returns false and leaves `out` untouched when the Variant has another kind or any element fails
// to convert. Kinds must match exactly, so an Int does not fill a float. An enum without a
// registered type never converts back.
template <class T>
bool FromVariant(T& out, const Variant& v) {
  constexpr ValueKind kind = KindOf<T>();
  if constexpr (kind == ValueKind::List || kind == ValueKind::Array) {
    using E = std::remove_cvref_t<decltype(out[0])>;
    const std::vector<Variant>* items = v.ListPtr();
    if (items == nullptr) return false;
    if constexpr (kind == ValueKind::Array) {
      // A fixed array takes exactly its own length: two items offered to a std::array<float, 3>
      // are refused.
      if (items->size() != IsArray<T>::Count) return false;
    }
    // Elements are converted into a temporary first, so a failure at the last item cannot leave
    // `out` half written.
    std::vector<E> converted(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
      if (!FromVariant(converted[i], (*items)[i])) return false;
    }
    if constexpr (kind == ValueKind::List) {
      out.assign(converted.begin(), converted.end());
    } else {
      for (std::size_t i = 0; i < converted.size(); ++i) out[i] = std::move(converted[i]);
    }
    return true;
  } else {
    auto got = v.As<T>();
    if (!got) return false;
    out = std::move(*got);
    return true;
  }
}

template <class T>
ValueType MakeValueType() {
  using ::engine::Object;
  constexpr ValueKind kind = KindOf<T>();
  ValueType t;
  t.kind = kind;
  t.cppType = &typeid(T);
  // C arrays cannot be assigned as a whole, so they are copied element by element.
  if constexpr (kind == ValueKind::Array && std::is_array_v<T>) {
    t.copy = [](void* d, const void* s) {
      for (std::size_t i = 0; i < IsArray<T>::Count; ++i) (*static_cast<T*>(d))[i] = (*static_cast<const T*>(s))[i];
    };
  } else {
    t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
  }
  // Boxed so that C arrays get the same create and dispose as everything else.
  struct Box {
    T value{};
  };
  t.create = []() -> void* { return &(new Box())->value; };
  // Accepts only pointers that came from create, since the pointer is turned back into the Box
  // that was allocated around the value.
  t.dispose = [](void* p) { delete reinterpret_cast<Box*>(p); };
  // The test must be made at compile time: ToVariant and FromVariant would not compile for a type
  // without a Variant form. Such types keep the default toVariant and fromVariant.
  if constexpr (HasVariantForm<T>()) {
    t.toVariant = [](const void* p) { return ToVariant(*static_cast<const T*>(p)); };
    t.fromVariant = [](void* p, const Variant& v) { return FromVariant(*static_cast<T*>(p), v); };
  }
  if constexpr (kind == ValueKind::Enum) {
    t.targetType = &typeid(T);
    t.readEnum = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    // Any number is cast as it is; nothing checks that it names an enumerator.
    t.writeEnum = [](void* p, int64_t n) { *static_cast<T*>(p) = static_cast<T>(n); };
  } else if constexpr (kind == ValueKind::Record) {
    t.targetType = &typeid(T);
  } else if constexpr (kind == ValueKind::ObjectRef || kind == ValueKind::ComponentRef || kind == ValueKind::AssetRef) {
    using Target = typename IsRef<T>::Target;
    t.targetType = &typeid(Target);
    t.readRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->Get(); };
    // Null clears the reference and counts as success. An object of the wrong class returns false
    // and leaves the old reference in place.
    t.writeRef = [](void* p, Object* o) {
      if (o == nullptr) {
        *static_cast<T*>(p) = T();
        return true;
      }
      auto* cast = dynamic_cast<Target*>(o);
      if (cast == nullptr) return false;
      *static_cast<T*>(p) = T(cast);
      return true;
    };
  } else if constexpr (kind == ValueKind::List) {
    using E = typename IsVector<T>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses; use another element type");
    // Building a list's table builds its element's table first. A record ends the chain, because
    // its fields are not looked at here, so a record may hold a list of itself.
    t.element = &ValueTypeOf<E>();
    t.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
    t.resize = [](void* p, std::size_t n) {
      static_cast<T*>(p)->resize(n);
      return true;
    };
    // Points into the vector's own storage, so a later resize can invalidate it. The index must be
    // below count, as nothing checks it here.
    t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
  } else if constexpr (kind == ValueKind::Array) {
    using E = typename IsArray<T>::Element;
    t.element = &ValueTypeOf<E>();
    t.fixedCount = IsArray<T>::Count;
    t.count = [](const void*) { return IsArray<T>::Count; };
    // An array cannot change length, so this only reports whether the requested size is the one it
    // already has.
    t.resize = [](void*, std::size_t n) { return n == IsArray<T>::Count; };
    t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
  }
  return t;
}

}  // namespace detail

// The one ValueType of C++ type T.
template <class T>
const ValueType& ValueTypeOf() {
  // A function-local static is initialised once, even when several threads arrive together, so its
  // address stays the same for the whole run.
  static const ValueType type = detail::MakeValueType<T>();
  return type;
}

}  // namespace engine
