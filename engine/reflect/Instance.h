#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/BoundField.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// A value seen through its registered type's tables: fields by name (own and inherited) and
// methods by name. Engine Objects are seen as their dynamic type; anything else as its static
// type. Empty when the type is not registered. Valid while the value lives.
class Instance {
 public:
  Instance() = default;
  Instance(const TypeInfo* type, void* object) : type_(type), object_(object) {}

  template <class T>
  static Instance Of(T& value) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return OfObject(value);
    } else {
      return Instance(TypeRegistry::Instance().Of<T>(), &value);
    }
  }
  static Instance OfObject(engine::Object& object);

  explicit operator bool() const noexcept { return type_ != nullptr && object_ != nullptr; }
  const TypeInfo* Type() const noexcept { return type_; }
  void* Pointer() const noexcept { return object_; }

  BoundField Field(std::string_view name) const;
  // Every field, the base type's first, each type's in declaration order.
  std::vector<BoundField> Fields() const;

  // Calls a registered method (own or inherited). nullopt when nothing receives the call (no
  // such method, or no overload accepts the argument); None for void methods. A routine
  // method's routine goes to `routine` when given, and is dropped (never run) otherwise.
  std::optional<Variant> Call(std::string_view method, const Variant* arg = nullptr, Routine* routine = nullptr) const;

 private:
  const TypeInfo* type_ = nullptr;
  void* object_ = nullptr;
};

}  // namespace engine
