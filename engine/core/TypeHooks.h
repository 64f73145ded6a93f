#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;

// How core reaches the type registry without depending on it: the registry installs these
// before main. Unset hooks answer "unknown".
struct TypeHooks {
  // A new component of the registered type, or null.
  static inline std::unique_ptr<Component> (*createComponent)(std::string_view typeName) = nullptr;
  // The registered name of a C++ type, or empty.
  static inline std::string_view (*typeNameOf)(const std::type_info& type) = nullptr;
  // Whether the component's type is `typeName` or derives from it.
  static inline bool (*isA)(const Component& component, std::string_view typeName) = nullptr;
  // Calls a registered method without an argument; false when the type has no such method.
  static inline bool (*invoke)(Component& component, std::string_view method) = nullptr;
};

}  // namespace engine
