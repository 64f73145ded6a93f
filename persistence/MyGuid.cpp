/*
 * Keeps an identifier as text and as 16 bytes, with the text as the reflected form and the bytes
 * filled in by parsing.
 */
#include "persistence/MyGuid.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/platform/Guid.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(MyGuid, engine::Component) {
  REFLECT_FIELD(guidAsString);
  REFLECT_METHOD(Generate);
  REFLECT_METHOD(GetGuid);
}

namespace {

// Exactly 8-4-4-4-12 hexadecimal digits with hyphens between the groups.
std::optional<MyGuid::Identifier> Parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  MyGuid::Identifier id{};
  std::size_t digit = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenPlace) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int value = engine::HexDigitValue(text[i]);
    if (value < 0) return std::nullopt;
    // Two digits share a byte, high half first: "3f" gives 3 << 4 = 48, then 48 | 15 = 63. Hyphens
    // do not advance the digit count, so 32 digits fill exactly 16 bytes.
    id[digit / 2] = uint8_t(id[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
    ++digit;
  }
  return id;
}

}  // namespace

bool MyGuid::IsEmpty(const Identifier& id) {
  for (uint8_t b : id) {
    if (b != 0) return false;
  }
  return true;
}

const MyGuid::Identifier& MyGuid::guid() {
  // Once parsed, the bytes are kept, so a later change to the text alone is not picked up.
  if (IsEmpty(_guid) && !guidAsString.empty()) {
    if (auto parsed = Parse(guidAsString)) _guid = *parsed;
  }
  return _guid;
}

void MyGuid::Generate() {
  guidAsString = engine::Guid::NewText();
  _guid = Parse(guidAsString).value_or(Identifier{});
}
