#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/JavaResult.h"
#include "engine/platform/JavaValue.h"

namespace engine {

// A handle on a Java object, as a global reference: null, or live until Dispose or its
// destruction, and counted in JavaBridge::LiveHandles while live. A copy is a handle of its
// own. Main thread only.
//
// Calls are typed by their result: `Call<int64_t>("uriSize", activity, uri)`. A call raises
// JavaError for the Java side's exception, a member that does not exist with these argument
// types, a result of another type, a null or disposed handle, or a scripted failure.
class JavaObject {
 public:
  JavaObject() = default;
  // A live handle on `peer` (null gives a null handle): how the bridge wraps what the Java side
  // hands back.
  explicit JavaObject(JavaPeerPtr peer);
  JavaObject(const JavaObject& other);
  JavaObject(JavaObject&& other) noexcept;
  JavaObject& operator=(const JavaObject& other);
  JavaObject& operator=(JavaObject&& other) noexcept;
  ~JavaObject();

  bool IsNull() const { return peer_ == nullptr; }
  explicit operator bool() const { return peer_ != nullptr; }
  // Empty for a null handle.
  const std::string& ClassName() const;
  // Releases the reference; the handle reads null afterwards. Again is harmless.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  template <class T = void, class... A>
  T Call(std::string_view method, A&&... args) const {
    const std::array<JavaValue, sizeof...(A)> values{ToJavaValue(std::forward<A>(args))...};
    return JavaResult<T>::From(CallValue(method, values), ClassName(), method);
  }
  template <class T>
  T Get(std::string_view field) const {
    return JavaResult<T>::From(GetValue(field), ClassName(), field);
  }

  const JavaPeerPtr& Peer() const { return peer_; }
  bool IsSameObject(const JavaObject& other) const { return peer_ == other.peer_; }

 private:
  JavaValue CallValue(std::string_view method, std::span<const JavaValue> args) const;
  JavaValue GetValue(std::string_view field) const;

  JavaPeerPtr peer_;
  uint64_t handle_ = 0;
  bool disposed_ = false;
};

inline JavaValue ToJavaValue(const JavaObject& object) {
  return object.IsNull() ? JavaValue() : JavaValue(std::in_place_type<JavaPeerPtr>, object.Peer());
}

template <>
struct JavaResult<JavaObject> {
  static JavaObject From(JavaValue&& value, std::string_view className, std::string_view member);
};

}  // namespace engine
