#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFriend.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "ui/localisation/Localization/LocalisedString.h"

namespace Tolvane::Localization::Platform {

// One locale's text of a console service string.
struct LocalizedValue {
  std::string locale;
  std::string text;
};

// One console service string: the game's sheet and key for it and its text per locale.
struct LocalizedStringEntry {
  LocalisedString localisedString;
  std::string id;
  std::vector<LocalizedValue> values;

  // The first value of the same locale (exact text) takes the text; otherwise appended.
  void AddOrUpdate(const LocalizedValue& value);
  // A non-empty localised string of `other` replaces this one's; its values go in as AddOrUpdate.
  void MergeValues(const LocalizedStringEntry* other);
  void MergeValues(const std::vector<LocalizedValue>& other);
  // "<index>: <locale> : <text>"; for an index outside the values an error is logged and
  // "Element <index>" returned.
  std::string GetElementName(int index) const;
  static std::string PrintLocalisedString(std::string_view sheet, std::string_view key);
};

// The console service's localised strings (a data asset of the authoring tools). The id lookup
// is built from the list on use and never emptied: ids that left the list stay in it.
class XboxLocalizationData : public engine::Object {
 public:
  // A game language paired with the service's locale text.
  struct LocaleLink {
    GlobalEnums::SupportedLanguages language = GlobalEnums::SupportedLanguages::EN;
    std::string locale;
  };

  std::string devDisplayLocale;
  std::vector<LocalizedStringEntry> localizedStrings;
  std::vector<LocaleLink> languages;

  // Called when the asset is enabled or edited: the lookup is rebuilt on next use.
  void OnEnable() { isValid = false; }
  void OnValidate() { isValid = false; }

  void UpdateLookup();
  // False, and `entry` null, when the id is not known.
  bool TryGetLocalizedStringEntry(const std::string& id, LocalizedStringEntry*& entry);
  // The entry of `id`, appended with only its id when there is none.
  LocalizedStringEntry& GetById(const std::string& id);
  void MergeEntry(const LocalizedStringEntry& incoming);
  // "<index>: !!<sheet>/<key>!! : <id>"; "Element <index>" (after an error) outside the list.
  std::string GetElementName(int index) const;
  // False, after an error per repeat, when a language or a locale is listed twice.
  bool AuditLanguages() const;
  // Fills each entry's value of every linked locale with its text in that language, switching
  // the game's language for each link and back afterwards.
  void UpdateLocalisedStrings();

 private:
  REFLECT_FRIEND;

  // Positions in localizedStrings.
  std::unordered_map<std::string, size_t> localizedStringsLookup;
  bool isValid = false;
};

}  // namespace Tolvane::Localization::Platform
