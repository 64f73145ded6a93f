#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace Tolvane::Localization {

// One text named by sheet and key, turned into the current language's text on demand.
struct LocalisedString {
  // Marks a field whose string may stay empty; the authoring tools read it, nothing else.
  struct NotRequiredAttribute {};
  // Marks a field whose key the authoring tools do not check; nothing else reads it.
  struct NoKeyValidation {};

  std::string Sheet;
  std::string Key;

  LocalisedString() = default;
  LocalisedString(std::string sheet, std::string key) : Sheet(std::move(sheet)), Key(std::move(key)) {}

  // Both texts set and the current language holds the key in the sheet.
  bool Exists() const;
  bool SheetExists() const;
  bool IsEmpty() const { return Sheet.empty() && Key.empty(); }

  // The text with every "<br>" as a line feed. A key that does not exist gives
  // "!!" + Sheet + "/" + Key + "!!"; a blank text, when blank text is not allowed, gives
  // "BLANK CELL (" + Sheet + "/" + Key + ")".
  std::string ToString(bool allowBlankText = true) const;
  operator std::string() const { return ToString(true); }  // NOLINT: converts like a text

  friend bool operator==(const LocalisedString&, const LocalisedString&) = default;
};

}  // namespace Tolvane::Localization

template <>
struct std::hash<Tolvane::Localization::LocalisedString> {
  size_t operator()(const Tolvane::Localization::LocalisedString& value) const noexcept;
};
