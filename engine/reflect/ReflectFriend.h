#pragma once

// Light enough for any class header: lets the type's registration (in its .cpp file) reach
// private members. Put `REFLECT_FRIEND;` inside the class.

namespace engine::detail {
template <class T>
struct Reflector;
}  // namespace engine::detail

#define REFLECT_FRIEND \
  template <class>     \
  friend struct ::engine::detail::Reflector
