#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace engine {

class EnumInfo;
class TypeInfo;
class Variant;

// The kinds of value a registered field can hold.
enum class ValueKind : uint8_t {
  Bool,
  Int,     // int32
  Float,
  Double,
  UInt32,  // uint32_t (bit sets, hashes); no Variant form
  Int64,   // int64_t; no Variant form
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Rect,
  Curve,
  Enum,          // a registered C++ enum
  ObjectRef,     // Ref<SceneObject>
  ComponentRef,  // Ref<T> of a component type
  AssetRef,      // Ref<T> of any other Object type
  List,          // std::vector<element>
  Array,         // T[N] or std::array<T, N>
  Record,        // a registered type held by value
};

// The exact C++ type of a field, method parameter or list element, with type-erased operations
// over `void*` values of that type. One instance per C++ type, made by ValueTypeOf<T>(); compare
// by address for the exact type test.
struct ValueType {
  ValueKind kind = ValueKind::Bool;
  const std::type_info* cppType = nullptr;
  // Enums: the enum; records: the record; references: the referenced type.
  const std::type_info* targetType = nullptr;
  const ValueType* element = nullptr;  // lists and arrays
  std::size_t fixedCount = 0;          // arrays

  void (*copy)(void* dst, const void* src) = nullptr;
  // Variant conversion; null for kinds without a Variant form (UInt32, Int64, Curve, records,
  // lists of those).
  Variant (*toVariant)(const void* value) = nullptr;
  bool (*fromVariant)(void* value, const Variant& v) = nullptr;
  // Enums.
  int64_t (*readEnum)(const void* value) = nullptr;
  void (*writeEnum)(void* value, int64_t number) = nullptr;
  // References: the referenced object (null when absent); write refuses an object of the wrong type.
  engine::Object* (*readRef)(const void* value) = nullptr;
  bool (*writeRef)(void* value, engine::Object* object) = nullptr;
  // Lists and arrays.
  std::size_t (*count)(const void* value) = nullptr;
  bool (*resize)(void* value, std::size_t count) = nullptr;  // arrays: only to their own size
  void* (*at)(void* value, std::size_t index) = nullptr;
  // A new default value, and its disposal (temporaries for properties).
  void* (*create)() = nullptr;
  void (*dispose)(void* value) = nullptr;

  // The type name text of log lines: "Boolean", "Int32", "UInt32", "Int64", "Single", "Double",
  // "String", "Vector2",
  // "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Curve", "SceneObject"; enums, records
  // and references to components or assets by their registered type name; "List<E>" and "E[]"
  // for lists and arrays of element E.
  std::string_view Name() const;
  // The registered enum or record type; null for other kinds or when unregistered.
  const EnumInfo* Enum() const;
  const TypeInfo* Record() const;
  // The registered type a reference points to; null for Ref<SceneObject> or an unregistered target.
  const TypeInfo* RefTarget() const;

  mutable std::string name_;  // built on first use: registered names are known only after start-up
};

// A temporary default value of a type, disposed with it (properties are read into one and written
// from it).
struct ValueTemp {
  const ValueType& type;
  void* value;
  explicit ValueTemp(const ValueType& t) : type(t), value(t.create()) {}
  ~ValueTemp() { type.dispose(value); }
  ValueTemp(const ValueTemp&) = delete;
  ValueTemp& operator=(const ValueTemp&) = delete;
};

}  // namespace engine
