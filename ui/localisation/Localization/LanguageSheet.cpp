#include "ui/localisation/Localization/LanguageSheet.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/platform/Xml.h"
#include "foundation/SharedUtils/Encryption.h"
#include "ui/localisation/Localization/StringExtensions.h"

namespace Tolvane::Localization {

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimAscii(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// One code point starting at `at` of valid UTF-8: its value and length; none when the bytes
// there are not a well-formed sequence (overlong forms, surrogates and values past U+10FFFF
// included).
std::optional<std::pair<char32_t, size_t>> DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return std::pair<char32_t, size_t>{lead, 1};
  size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, size_t>{value, length};
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    // ASCII runs are the bulk of every sheet.
    if (static_cast<uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    auto decoded = DecodeAt(text, at);
    if (!decoded) return false;
    at += decoded->second;
  }
  return true;
}

// The white space that the content's trim removes: the ASCII controls and space, next line,
// the no-break spaces and the typographic and ideographic spaces.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// `text` is valid UTF-8 (checked before parsing).
std::string_view TrimWhiteSpace(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    auto decoded = DecodeAt(text, begin);
    if (!decoded || !IsWhiteSpace(decoded->first)) break;
    begin += decoded->second;
  }
  size_t end = text.size();
  while (end > begin) {
    // Back up to the lead byte of the last code point.
    size_t lead = end - 1;
    while (lead > begin && (static_cast<uint8_t>(text[lead]) & 0xC0) == 0x80) --lead;
    auto decoded = DecodeAt(text, lead);
    if (!decoded || !IsWhiteSpace(decoded->first)) break;
    end = lead;
  }
  return text.substr(begin, end - begin);
}

LanguageSheetResult Fail(LanguageSheetError error, std::string reason) { return {error, std::move(reason)}; }

}  // namespace

void LanguageSheet::Put(std::string key, std::string text) {
  auto [it, added] = entries_.try_emplace(std::move(key));
  it->second = std::move(text);
  if (added) keys_.push_back(&it->first);
}

std::vector<std::string> LanguageSheet::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(keys_.size());
  for (const std::string* key : keys_) keys.push_back(*key);
  return keys;
}

LanguageSheetResult LanguageSheet::Read(std::string_view stored) {
  // Stored files may end with a line break; Base64 itself has no white space.
  stored = TrimAscii(stored);
  if (stored.empty()) return {};
  const auto bytes = engine::Crypto::Base64Decode(stored);
  if (!bytes) return Fail(LanguageSheetError::NotBase64, "its text is not Base64");
  const auto plain = Tolvane::SharedUtils::Encryption::Decrypt(std::span<const uint8_t>(*bytes.value));
  if (!plain) return Fail(LanguageSheetError::NotDeciphered, "it does not decipher");
  std::string_view text(reinterpret_cast<const char*>(plain.value->data()), plain.value->size());
  if (!IsUtf8(text)) return Fail(LanguageSheetError::NotUtf8, "its deciphered text is not UTF-8");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (TrimAscii(text).empty()) return {};

  engine::Xml reader(text);
  if (!reader.Ok()) return Fail(LanguageSheetError::NotXml, "its XML is not well-formed: " + reader.Error());
  LanguageSheet read;
  // One table of the right size instead of a rehash every time it fills.
  size_t expected = 0;
  for (size_t at = text.find("<entry"); at != std::string_view::npos; at = text.find("<entry", at + 6)) ++expected;
  read.entries_.reserve(expected);
  read.keys_.reserve(expected);
  while (reader.NextNamed("entry")) {
    const auto& attributes = reader.Attributes();
    std::string key = attributes.empty() ? std::string() : attributes.front().value;
    const std::string content = reader.Text();
    read.Put(std::move(key), StringExtensions::UnescapeXml(TrimWhiteSpace(content)));
  }
  *this = std::move(read);
  return {};
}

}  // namespace Tolvane::Localization
