#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaValue.h"

namespace engine {

// The typed result of a call or field read: `JavaResult<T>::From` gives the value as T or
// throws JavaError "<class>.<member> gives long, not int". Null reads as "" for String, empty
// for arrays and none for std::optional<std::string>; JavaObject's form is in JavaObject.h.
template <class T>
struct JavaResult;

namespace java_detail {
[[noreturn]] void WrongResult(std::string_view className, std::string_view member, const JavaValue& value,
                              std::string_view wanted);
}  // namespace java_detail

template <>
struct JavaResult<void> {
  static void From(JavaValue&&, std::string_view, std::string_view) {}
};

template <class T, const char* Name>
struct JavaPlainResult {
  static T From(JavaValue&& value, std::string_view className, std::string_view member) {
    if (auto* held = std::get_if<T>(&value)) return std::move(*held);
    java_detail::WrongResult(className, member, value, Name);
  }
};

namespace java_detail {
inline constexpr char BooleanName[] = "boolean";
inline constexpr char IntName[] = "int";
inline constexpr char LongName[] = "long";
inline constexpr char FloatName[] = "float";
inline constexpr char DoubleName[] = "double";
}  // namespace java_detail

template <>
struct JavaResult<bool> : JavaPlainResult<bool, java_detail::BooleanName> {};
template <>
struct JavaResult<int32_t> : JavaPlainResult<int32_t, java_detail::IntName> {};
template <>
struct JavaResult<int64_t> : JavaPlainResult<int64_t, java_detail::LongName> {};
template <>
struct JavaResult<float> : JavaPlainResult<float, java_detail::FloatName> {};
template <>
struct JavaResult<double> : JavaPlainResult<double, java_detail::DoubleName> {};

template <class T, const char* Name>
struct JavaNullableResult {
  static T From(JavaValue&& value, std::string_view className, std::string_view member) {
    if (std::holds_alternative<JavaNull>(value)) return T{};
    if (auto* held = std::get_if<T>(&value)) return std::move(*held);
    java_detail::WrongResult(className, member, value, Name);
  }
};

namespace java_detail {
inline constexpr char StringName[] = "String";
inline constexpr char StringArrayName[] = "String[]";
inline constexpr char LongArrayName[] = "long[]";
inline constexpr char ByteArrayName[] = "byte[]";
}  // namespace java_detail

template <>
struct JavaResult<std::string> : JavaNullableResult<std::string, java_detail::StringName> {};
template <>
struct JavaResult<std::vector<std::string>> : JavaNullableResult<std::vector<std::string>, java_detail::StringArrayName> {
};
template <>
struct JavaResult<std::vector<int64_t>> : JavaNullableResult<std::vector<int64_t>, java_detail::LongArrayName> {};
template <>
struct JavaResult<JavaBytes> : JavaNullableResult<JavaBytes, java_detail::ByteArrayName> {};

template <>
struct JavaResult<std::optional<std::string>> {
  static std::optional<std::string> From(JavaValue&& value, std::string_view className, std::string_view member) {
    if (std::holds_alternative<JavaNull>(value)) return std::nullopt;
    return JavaResult<std::string>::From(std::move(value), className, member);
  }
};

}  // namespace engine
