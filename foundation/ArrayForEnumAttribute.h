#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class TypeInfo;
}

// An array kept one entry per value of an enumeration (a registered enum type).
class ArrayForEnumAttribute {
 public:
  // `EnumLength` is one more than the largest non-negative value; 0 without a type, for a type
  // that is not an enum, or for an enum without non-negative values.
  explicit ArrayForEnumAttribute(const engine::TypeInfo* enumType);

  bool IsValid() const;

  // Makes `array` exactly as long as `enumType` has names (names, not distinct values), keeping
  // the leading elements and filling with defaults; a missing array becomes one of defaults.
  // False, with the array untouched, when `enumType` is missing or not an enum.
  template <class T>
  static bool EnsureArraySize(std::optional<std::vector<T>>& array, const engine::TypeInfo* enumType) {
    const std::optional<std::size_t> names = NameCount(enumType);
    if (!names) return false;
    if (!array) array.emplace();
    array->resize(*names);
    return true;
  }
  template <class T>
  static bool EnsureArraySize(std::vector<T>& array, const engine::TypeInfo* enumType) {
    const std::optional<std::size_t> names = NameCount(enumType);
    if (!names) return false;
    array.resize(*names);
    return true;
  }

  const engine::TypeInfo* EnumType = nullptr;
  int32_t EnumLength = 0;

 private:
  static std::optional<std::size_t> NameCount(const engine::TypeInfo* enumType);
};
