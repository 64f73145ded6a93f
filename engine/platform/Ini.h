#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/FileStatus.h"

namespace engine {

// An INI document: named sections of key = value lines, both kept in first-seen order.
// Reading follows the usual dialect ("[section]", "key = value" or "key: value", comments from
// a ";" or "#" at the start of a line, of a value or after a blank, surrounding blanks
// trimmed), with no limit on line length and no continuation lines; writing produces
// "[section]" and "key = value" lines, which read back as written. Keys before any section
// belong to the section "". Numbers are read and written with a point whatever the locale.
class Ini final {
 public:
  // Never fails: lines that do not parse are skipped, and ErrorLine() names the first one.
  static Ini Parse(std::string_view text);
  // None when the file cannot be read (a missing file included).
  [[nodiscard]] static std::optional<Ini> Load(const std::string& path);

  // First line (from 1) that did not parse, 0 when none.
  int ErrorLine() const { return errorLine_; }

  bool HasSection(std::string_view section) const;
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // None when the key is missing or its text is not a finite number.
  std::optional<double> GetNumber(std::string_view section, std::string_view key) const;

  // False (nothing stored) for texts that would not read back as written: a control character
  // other than a tab anywhere (line breaks, form feeds included), blanks around a section, key
  // or value, "]" in a section, an empty key or one with "=", ":", ";", "#" or "[", a value
  // that starts with ";" or "#" or has one after a blank.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // False for a value that is not finite.
  bool SetNumber(std::string_view section, std::string_view key, double value);
  bool Remove(std::string_view section, std::string_view key);

  std::string ToText() const;

  // `text` with the key set as Set would, changing nothing else: every line that is not one of
  // the key's lines in the section stays byte for byte, and on the key's lines only the value
  // is replaced (a comment after it stays). A missing key goes after the section's last entry,
  // a missing section at the end, in the text's own line breaks. None for what Set refuses.
  [[nodiscard]] static std::optional<std::string> Edit(std::string_view text, std::string_view section,
                                                       std::string_view key, std::string_view value);
  // Written atomically.
  [[nodiscard]] FileStatus Save(const std::string& path) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
  int errorLine_ = 0;
};

}  // namespace engine
