/*
 * Derives array lengths from an enum's registered members, by largest value for the attribute
 * itself and by number of names for resizing.
 */
#include "foundation/ArrayForEnumAttribute.h"

#include <algorithm>

#include "engine/reflect/TypeInfo.h"

ArrayForEnumAttribute::ArrayForEnumAttribute(const engine::TypeInfo* enumType) : EnumType(enumType) {
  const engine::EnumInfo* names = enumType != nullptr ? enumType->Enum() : nullptr;
  if (names == nullptr) return;
  // Starting at -1 makes an enum without non-negative values come out as 0; values 0, 1 and 5 give
  // 6, while NameCount gives 3.
  int64_t largest = -1;
  for (const engine::EnumInfo::Member& member : names->Members()) largest = std::max(largest, member.value);
  EnumLength = static_cast<int32_t>(largest + 1);
}

bool ArrayForEnumAttribute::IsValid() const {
  return EnumType != nullptr && EnumType->Enum() != nullptr && EnumLength > 0;
}

std::optional<std::size_t> ArrayForEnumAttribute::NameCount(const engine::TypeInfo* enumType) {
  const engine::EnumInfo* names = enumType != nullptr ? enumType->Enum() : nullptr;
  if (names == nullptr) return std::nullopt;
  return names->Members().size();
}
