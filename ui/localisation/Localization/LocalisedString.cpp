/*
 * Turns a sheet and key pair into display text through Language, and supplies the pair's
 * reflection and hash. ToString asks Exists first, so a missing key or sheet gives this type's own
 * marker and Language::Get is not reached.
 */
#include "ui/localisation/Localization/LocalisedString.h"

#include <functional>

#include "engine/reflect/Reflect.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_RECORD(Tolvane::Localization::LocalisedString) {
  REFLECT_FIELD(Sheet);
  REFLECT_FIELD(Key);
}

namespace Tolvane::Localization {

namespace {

void ReplaceLineBreaks(std::string& text) {
  static constexpr std::string_view Tag = "<br>";
  size_t at = text.find(Tag);
  // Text without the tag leaves here before a second string is allocated.
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (; at != std::string::npos; at = text.find(Tag, from)) {
    // For "a<br>b" this adds "a", then a line feed, and moves from to 5; the append after the loop
    // adds "b".
    out.append(text, from, at - from);
    out.push_back('\n');
    from = at + Tag.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

// Empty text counts as blank. Only ASCII white space is recognised, so a no-break space counts as
// text.
bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  }
  return true;
}

}  // namespace

bool LocalisedString::Exists() const { return !Sheet.empty() && !Key.empty() && Language::Has(Key, Sheet); }

bool LocalisedString::SheetExists() const { return !Sheet.empty() && Language::HasSheet(Sheet); }

std::string LocalisedString::ToString(bool allowBlankText) const {
  if (!Exists()) return "!!" + Sheet + "/" + Key + "!!";
  std::string text = Language::Get(Key, Sheet);
  // Done before the blank test, so a text of just "<br>" counts as blank.
  ReplaceLineBreaks(text);
  if (allowBlankText || !IsBlank(text)) return text;
  return "BLANK CELL (" + Sheet + "/" + Key + ")";
}

}  // namespace Tolvane::Localization

size_t std::hash<Tolvane::Localization::LocalisedString>::operator()(
    const Tolvane::Localization::LocalisedString& value) const noexcept {
  const size_t sheet = std::hash<std::string>{}(value.Sheet);
  const size_t key = std::hash<std::string>{}(value.Key);
  // The shifts and the sum make the order of the two hashes matter; a plain XOR would give 0
  // whenever Sheet equals Key.
  return sheet ^ (key + 0x9e3779b97f4a7c15ull + (sheet << 6) + (sheet >> 2));
}
