#pragma once

#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Type tests for component queries: T may be a component class or an interface.
template <class T>
bool IsComponentOf(const Component& c) {
  // Every component is a Component; the cast would be a null test of a reference.
  if constexpr (std::is_same_v<T, Component>) {
    return true;
  } else {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
}

template <class T>
std::vector<T*> CastAll(const std::vector<Component*>& found) {
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace detail

}  // namespace engine
