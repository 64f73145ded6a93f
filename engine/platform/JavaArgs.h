#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/platform/JavaValue.h"

namespace engine {

// The arguments of one call as the Java side receives them, with the member they were passed
// to, so that a stand-in can refuse a signature it does not have as Java would.
class JavaArgs {
 public:
  JavaArgs(std::string_view className, std::string_view member, std::span<const JavaValue> values)
      : className_(className), member_(member), values_(values) {}

  size_t Size() const { return values_.size(); }
  const JavaValue& operator[](size_t i) const { return values_[i]; }

  // The values as exactly these types, or JavaError "no method pick(long) in <class>" when the
  // count or a type differs. Null fits an object, a String (as "") or an array (as empty).
  template <class... T>
  std::tuple<T...> As() const {
    if (sizeof...(T) != values_.size()) NoSuchMethod();
    return AsTuple<T...>(std::index_sequence_for<T...>{});
  }
  // Whether the arguments would unpack as these types.
  template <class... T>
  bool Fit() const {
    if (sizeof...(T) != values_.size()) return false;
    size_t i = 0;
    return (Fits<T>(values_[i++]) && ...);
  }

  [[noreturn]] void NoSuchMethod() const;
  // "pick(android.app.Activity, String)".
  std::string Signature() const;

 private:
  template <class T>
  static constexpr bool Nullable = std::is_same_v<T, std::string> || std::is_same_v<T, JavaPeerPtr> ||
                                   std::is_same_v<T, std::vector<std::string>> ||
                                   std::is_same_v<T, std::vector<int64_t>> || std::is_same_v<T, JavaBytes>;

  template <class T>
  static bool Fits(const JavaValue& value) {
    if constexpr (Nullable<T>) {
      if (std::holds_alternative<JavaNull>(value)) return true;
    }
    return std::holds_alternative<T>(value);
  }
  template <class T>
  T One(size_t i) const {
    const JavaValue& value = values_[i];
    if constexpr (Nullable<T>) {
      if (std::holds_alternative<JavaNull>(value)) return T{};
    }
    if (!std::holds_alternative<T>(value)) NoSuchMethod();
    return std::get<T>(value);
  }
  template <class... T, size_t... I>
  std::tuple<T...> AsTuple(std::index_sequence<I...>) const {
    return std::tuple<T...>(One<T>(I)...);
  }

  std::string_view className_;
  std::string_view member_;
  std::span<const JavaValue> values_;
};

}  // namespace engine
