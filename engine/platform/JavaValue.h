#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaPeer;
using JavaPeerPtr = std::shared_ptr<JavaPeer>;

struct JavaNull {
  bool operator==(const JavaNull&) const = default;
};

// A task handed to the Java side to run later, as a Runnable.
struct JavaRunnable {
  std::function<void()> run;
};

using JavaBytes = std::vector<uint8_t>;

// One argument or result crossing the bridge, typed as Java types it: boolean, int, long, float,
// double, String, an object, String[], long[], byte[], a Runnable, or null.
using JavaValue = std::variant<JavaNull, bool, int32_t, int64_t, float, double, std::string, JavaPeerPtr,
                               std::vector<std::string>, std::vector<int64_t>, JavaBytes, JavaRunnable>;

// The Java name of the value's type ("int", "long", "String", "long[]"; an object's class name;
// "null").
std::string JavaTypeName(const JavaValue& value);

// C++ arguments as the bridge passes them. `int` is a Java int and 64-bit integers are longs;
// unsigned types have no Java form and do not compile.
inline JavaValue ToJavaValue(bool value) { return JavaValue(std::in_place_type<bool>, value); }
inline JavaValue ToJavaValue(int value) { return JavaValue(std::in_place_type<int32_t>, value); }
inline JavaValue ToJavaValue(long value) { return JavaValue(std::in_place_type<int64_t>, value); }
inline JavaValue ToJavaValue(long long value) {
  return JavaValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
}
inline JavaValue ToJavaValue(float value) { return JavaValue(std::in_place_type<float>, value); }
inline JavaValue ToJavaValue(double value) { return JavaValue(std::in_place_type<double>, value); }
inline JavaValue ToJavaValue(std::nullptr_t) { return JavaValue(); }
inline JavaValue ToJavaValue(const char* value) {
  return value == nullptr ? JavaValue() : JavaValue(std::in_place_type<std::string>, value);
}
inline JavaValue ToJavaValue(std::string_view value) { return JavaValue(std::in_place_type<std::string>, value); }
inline JavaValue ToJavaValue(const std::string& value) { return JavaValue(std::in_place_type<std::string>, value); }
inline JavaValue ToJavaValue(std::span<const std::string> values) {
  return JavaValue(std::in_place_type<std::vector<std::string>>, values.begin(), values.end());
}
inline JavaValue ToJavaValue(std::span<const int64_t> values) {
  return JavaValue(std::in_place_type<std::vector<int64_t>>, values.begin(), values.end());
}
inline JavaValue ToJavaValue(std::span<const uint8_t> bytes) {
  return JavaValue(std::in_place_type<JavaBytes>, bytes.begin(), bytes.end());
}
inline JavaValue ToJavaValue(JavaRunnable runnable) {
  return JavaValue(std::in_place_type<JavaRunnable>, std::move(runnable));
}

}  // namespace engine
