/*
 * Holds console service strings as a list of entries found by id, and fills their texts by walking
 * the game's languages. Searches, additions and merges share a map from id to list position,
 * brought up to date by the next search once the asset is marked stale. The language walk first
 * audits the language list, then switches to one language at a time and stores the text of each
 * linked entry under that language's locale. The reflection blocks at the top register the fields
 * of the asset and of the records nested in it.
 */
#include "services/XboxLocalizationData.h"

#include <cstdint>
#include <exception>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_RECORD(Tolvane::Localization::Platform::LocalizedValue) {
  REFLECT_FIELD(locale);
  REFLECT_FIELD(text);
}

REFLECT_RECORD(Tolvane::Localization::Platform::LocalizedStringEntry) {
  REFLECT_FIELD(localisedString);
  REFLECT_FIELD(id);
  REFLECT_FIELD(values);
}

REFLECT_RECORD(Tolvane::Localization::Platform::XboxLocalizationData::LocaleLink) {
  REFLECT_FIELD(language);
  REFLECT_FIELD(locale);
}

// The id lookup and its valid flag are not registered, being derived from localizedStrings:
// UpdateLookup fills them again from the list.
REFLECT_TYPE(Tolvane::Localization::Platform::XboxLocalizationData, engine::Object) {
  REFLECT_FIELD(devDisplayLocale);
  REFLECT_FIELD(localizedStrings);
  REFLECT_FIELD(languages);
}

namespace Tolvane::Localization::Platform {

namespace {

std::string LanguageName(GlobalEnums::SupportedLanguages language) {
  const auto number = static_cast<int64_t>(language);
  if (const engine::EnumInfo* names = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::SupportedLanguages>()) {
    return names->NameOrNumber(number);
  }
  return std::to_string(number);
}

// Switches back to the language of its creation however the walk ends.
class LanguageRestore {
 public:
  LanguageRestore() : code_(Language::CurrentLanguage()) {}
  ~LanguageRestore() { Language::SwitchLanguage(code_); }
  // A copy would hold the same code and switch the language back a second time when it is
  // destroyed.
  LanguageRestore(const LanguageRestore&) = delete;
  LanguageRestore& operator=(const LanguageRestore&) = delete;

 private:
  LanguageCode code_;
};

}  // namespace

void LocalizedStringEntry::AddOrUpdate(const LocalizedValue& value) {
  for (LocalizedValue& existing : values) {
    if (existing.locale == value.locale) {
      existing.text = value.text;
      return;
    }
  }
  values.push_back(value);
}

void LocalizedStringEntry::MergeValues(const LocalizedStringEntry* other) {
  if (other == nullptr) return;
  if (!other->localisedString.IsEmpty()) localisedString = other->localisedString;
  // A copy: `other` may be this entry.
  const std::vector<LocalizedValue> incoming = other->values;
  MergeValues(incoming);
}

void LocalizedStringEntry::MergeValues(const std::vector<LocalizedValue>& other) {
  for (const LocalizedValue& value : other) AddOrUpdate(value);
}

std::string LocalizedStringEntry::GetElementName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= values.size()) {
    engine::Log::Error(engine::Format("Localised string {0} has no value {1}", id, index));
    return engine::Format("Element {0}", index);
  }
  const LocalizedValue& value = values[static_cast<size_t>(index)];
  return engine::Format("{0}: {1} : {2}", index, value.locale, value.text);
}

// Sheet "Achievements" and key "A_TITLE" give "!!Achievements/A_TITLE!!", the form
// XboxLocalizationData::GetElementName also shows.
std::string LocalizedStringEntry::PrintLocalisedString(std::string_view sheet, std::string_view key) {
  return "!!" + std::string(sheet) + "/" + std::string(key) + "!!";
}

void XboxLocalizationData::UpdateLookup() {
  if (isValid) return;
  // Later positions overwrite earlier ones, so of a repeated id the last entry wins: ids A, B, A
  // leave A at 2 and B at 1.
  for (size_t i = 0; i < localizedStrings.size(); ++i) localizedStringsLookup[localizedStrings[i].id] = i;
  isValid = true;
}

// The pointer aims into localizedStrings and is good only until the list grows or is reordered, so
// use it before adding another entry.
bool XboxLocalizationData::TryGetLocalizedStringEntry(const std::string& id, LocalizedStringEntry*& entry) {
  UpdateLookup();
  entry = nullptr;
  const auto found = localizedStringsLookup.find(id);
  if (found == localizedStringsLookup.end()) return false;
  // Entries are held by value: an id that left the list keeps its place in the lookup, but a
  // place that no longer holds that id has no entry to give.
  if (found->second >= localizedStrings.size() || localizedStrings[found->second].id != id) return false;
  entry = &localizedStrings[found->second];
  return true;
}

LocalizedStringEntry& XboxLocalizationData::GetById(const std::string& id) {
  LocalizedStringEntry* entry = nullptr;
  if (TryGetLocalizedStringEntry(id, entry)) return *entry;
  LocalizedStringEntry added;
  added.id = id;
  localizedStrings.push_back(std::move(added));
  // The search above has already refreshed the lookup, so adding this one position keeps it in
  // step without a rebuild. An outdated position kept for the same id is overwritten here.
  localizedStringsLookup[id] = localizedStrings.size() - 1;
  return localizedStrings.back();
}

void XboxLocalizationData::MergeEntry(const LocalizedStringEntry& incoming) {
  LocalizedStringEntry* existing = nullptr;
  if (TryGetLocalizedStringEntry(incoming.id, existing)) {
    existing->MergeValues(&incoming);
    return;
  }
  localizedStrings.push_back(incoming);
  localizedStringsLookup[incoming.id] = localizedStrings.size() - 1;
}

std::string XboxLocalizationData::GetElementName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= localizedStrings.size()) {
    engine::Log::Error(engine::Format("Xbox localisation data {0} has no string {1}", name, index), this);
    return engine::Format("Element {0}", index);
  }
  const LocalizedStringEntry& entry = localizedStrings[static_cast<size_t>(index)];
  return engine::Format("{0}: !!{1}/{2}!! : {3}", index, entry.localisedString.Sheet, entry.localisedString.Key, entry.id);
}

// The walk goes on past a repeat so that one run reports them all. Links EN/en-US and EN/en-GB log
// a language error for #1. Two languages sharing a locale are refused too: AddOrUpdate matches by
// locale, so the later text would replace the earlier.
bool XboxLocalizationData::AuditLanguages() const {
  std::set<GlobalEnums::SupportedLanguages> seenLanguages;
  std::set<std::string> seenLocales;
  bool clean = true;
  for (size_t i = 0; i < languages.size(); ++i) {
    const LocaleLink& link = languages[i];
    if (!seenLanguages.insert(link.language).second) {
      engine::Log::Error(engine::Format("#{0} contains duplicated language code {1}", i, LanguageName(link.language)), this);
      clean = false;
    }
    if (!seenLocales.insert(link.locale).second) {
      engine::Log::Error(engine::Format("#{0} contains duplicated locale {1}", i, link.locale), this);
      clean = false;
    }
  }
  return clean;
}

void XboxLocalizationData::UpdateLocalisedStrings() {
  if (!AuditLanguages()) {
    engine::Log::Error("Languages list contains errors, Please fix before trying again.", this);
    return;
  }
  // Stands outside the loop, so the starting language returns once, after the last link, and not
  // between links.
  const LanguageRestore restore;
  for (const LocaleLink& link : languages) {
    try {
      // The two language enums are matched by number, so their values must stay in step.
      if (!Language::SwitchLanguage(static_cast<LanguageCode>(static_cast<int>(link.language)))) {
        engine::Log::Error(engine::Format("Failed to switch language to {0}. Skipping.", LanguageName(link.language)), this);
        continue;
      }
      for (size_t i = 0; i < localizedStrings.size(); ++i) {
        LocalizedStringEntry& entry = localizedStrings[i];
        // Checked inside the language loop, so an entry without a localised string is reported
        // once per language switched to.
        if (entry.localisedString.IsEmpty()) {
          engine::Log::Error(engine::Format("#{0} Unable to update {1} missing localised string", i, entry.id), this);
          continue;
        }
        entry.AddOrUpdate(LocalizedValue{link.locale, entry.localisedString.ToString()});
      }
    } catch (const std::exception& error) {
      // An exception costs only the rest of this link: entries already written keep their new
      // text, and the next language is still tried.
      engine::Log::Error(engine::Format("Encountered error while updating localisation for {0} - {1} : {2}",
                                        LanguageName(link.language), link.locale, error.what()),
                         this);
    }
  }
}

}  // namespace Tolvane::Localization::Platform
