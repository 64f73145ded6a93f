#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine {

// One argument of Format, captured by value (strings by view: they must outlive the call).
struct FormatArg {
  // Integers keep their width so negative hex prints in two's complement of that width.
  struct Signed {
    std::int64_t value;
    int bits;
  };
  struct Unsigned {
    std::uint64_t value;
    int bits;
  };
  std::variant<bool, Signed, Unsigned, float, double, std::string_view, Vec2, Vec3, Vec4, DateTime> value;
};

template <typename T>
FormatArg MakeFormatArg(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return {v};
  } else if constexpr (std::is_same_v<U, char>) {
    return {std::string_view(&v, 1)};
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return {FormatArg::Signed{static_cast<std::int64_t>(v), static_cast<int>(sizeof(U) * 8)}};
  } else if constexpr (std::is_integral_v<U>) {
    return {FormatArg::Unsigned{static_cast<std::uint64_t>(v), static_cast<int>(sizeof(U) * 8)}};
  } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
    return {v};
  } else if constexpr (std::is_enum_v<U>) {
    return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    return {std::string_view(v)};
  } else {
    static_assert(std::is_same_v<U, Vec2> || std::is_same_v<U, Vec3> || std::is_same_v<U, Vec4> ||
                      std::is_same_v<U, DateTime>,
                  "Format has no text form for this type");
    return {v};
  }
}

// Composite formatting with numbered placeholders, in the invariant culture:
//   "{0}", "{1,5}" (right-aligned in 5), "{0,-5}", "{0:F2}", "{{" and "}}" for braces.
// Numbers: F/f, N/n (grouped), D/d, X/x, E/e, G/g, R and custom patterns ("00", "0.##", "#,##0").
// Fixed and grouped forms round the exact binary value half to even; custom patterns first
// take 15 significant digits (7 for float) and round those halves away from zero.
// "{0}" of a float or double is the shortest text that reads back to the same value at its own
// precision. Booleans read "True"/"False"; vectors "(x, y, z)" with "F2" per component unless a
// format is given; DateTime takes custom date patterns ("d MMM HH:mm").
// A malformed pattern or a missing argument logs an error; the faulty placeholder is copied as text.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, {});
  } else {
    const FormatArg list[] = {MakeFormatArg(args)...};
    return FormatArgs(pattern, list);
  }
}

// One value with one format (the part after ':' in a placeholder), e.g. FormatValue(2.5, "0.#").
std::string FormatArgValue(const FormatArg& arg, std::string_view format);

template <typename T>
std::string FormatNumber(const T& value, std::string_view format = {}) {
  return FormatArgValue(MakeFormatArg(value), format);
}

}  // namespace engine
