#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tolvane::Localization {

enum class LanguageSheetError {
  None,
  NotBase64,    // the stored text is not strict Base64 (surrounding white space aside)
  NotDeciphered,  // the bytes do not decipher with the data key
  NotUtf8,      // the deciphered bytes are not UTF-8
  NotXml,       // the deciphered text is not a well-formed XML document
};

// What reading one stored sheet gave: None, or the kind of failure and a reason for the log.
struct LanguageSheetResult {
  LanguageSheetError error = LanguageSheetError::None;
  std::string reason;
  explicit operator bool() const noexcept { return error == LanguageSheetError::None; }
};

// One sheet of one language: texts by key, and the keys in the order they first appeared.
// Lookups take a string_view without making a string.
class LanguageSheet {
 public:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  using Entries = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

  LanguageSheet() = default;
  // Moves keep the nodes the key order points at; copies would not.
  LanguageSheet(LanguageSheet&&) noexcept = default;
  LanguageSheet& operator=(LanguageSheet&&) noexcept = default;
  LanguageSheet(const LanguageSheet&) = delete;
  LanguageSheet& operator=(const LanguageSheet&) = delete;

  // Null when the key is not in the sheet.
  const std::string* Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }
  std::vector<std::string> Keys() const;
  size_t Size() const noexcept { return entries_.size(); }

  // A later text for a key replaces the earlier one and keeps the key's place.
  void Put(std::string key, std::string text);

  // Fills the sheet from its stored form: Base64 of the data cipher's output of UTF-8 XML.
  // Every element named "entry", at any depth, gives one pair: the value of its first attribute
  // (whatever its name) is the key, its text content (the text below it joined, entities
  // decoded once by the reader) trimmed of surrounding white space and unescaped once more is
  // the text. Blank stored text is an empty sheet. On a failure the sheet is left as it was.
  // On success the sheet holds just what was read. The reader expands no entity beyond the
  // five predefined ones and character references.
  LanguageSheetResult Read(std::string_view stored);

 private:
  Entries entries_;
  // The map's own keys: its nodes never move, so these stay valid while the sheet lives.
  std::vector<const std::string*> keys_;
};

}  // namespace Tolvane::Localization
