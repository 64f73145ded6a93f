#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/JavaObject.h"

namespace engine {

// A handle on a Java class, for its static members; counted in JavaBridge::LiveHandles while
// live, like a JavaObject. Constructing one raises JavaError("class not found") off simulated
// Android, and "class not found: <name>" on it for a class nothing serves. Main thread only.
class JavaClass {
 public:
  explicit JavaClass(std::string_view name);
  JavaClass(const JavaClass& other);
  JavaClass(JavaClass&& other) noexcept;
  JavaClass& operator=(const JavaClass& other);
  JavaClass& operator=(JavaClass&& other) noexcept;
  ~JavaClass();

  const std::string& Name() const { return name_; }
  void Dispose();
  bool IsDisposed() const { return peer_ == nullptr; }

  template <class T = void, class... A>
  T CallStatic(std::string_view method, A&&... args) const {
    const std::array<JavaValue, sizeof...(A)> values{ToJavaValue(std::forward<A>(args))...};
    return JavaResult<T>::From(CallValue(method, values), name_, method);
  }
  template <class T>
  T GetStatic(std::string_view field) const {
    return JavaResult<T>::From(GetValue(field), name_, field);
  }

  const JavaPeerPtr& Peer() const { return peer_; }

 private:
  JavaValue CallValue(std::string_view method, std::span<const JavaValue> args) const;
  JavaValue GetValue(std::string_view field) const;

  std::string name_;
  JavaPeerPtr peer_;
  uint64_t handle_ = 0;
};

inline JavaValue ToJavaValue(const JavaClass& javaClass) {
  return javaClass.IsDisposed() ? JavaValue() : JavaValue(std::in_place_type<JavaPeerPtr>, javaClass.Peer());
}

}  // namespace engine
