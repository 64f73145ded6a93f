/*
 * Holds the run's localisation state: the settings, the available language codes, the current
 * language and its sheets. The first call that needs the settings goes through EnsureStarted,
 * which loads them and discovers the languages. LoadLanguage picks a code, SwitchLanguage checks
 * it, and DoSwitch stores it, reads the sheets and tells localised assets and scene objects. Text
 * lookups serve the sheets of the last switch, so before the first one they find none. All of this
 * is static and shared, and LanguageState::Reset clears it.
 */
#include "ui/localisation/Localization/Language.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Variant.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TextData.h"
#include "ui/localisation/Localization/LocalizationProjectSettings.h"
#include "ui/localisation/Localization/LocalizationSettings.h"
#include "ui/localisation/Localization/LocalizedAsset.h"

namespace Tolvane::Localization {

// Forgets the settings, the available list and the sheets when the engine stops, so that the
// next engine run (the next test, a restart) discovers afresh.
struct LanguageState {
  // Owns the default settings used when the resource cannot be loaded; `_settings` then points at
  // them, so they must live until Reset.
  static inline std::unique_ptr<LocalizationSettings> missingSettings;

  static void Reset() {
    Language::_settings = nullptr;
    Language::_availableLanguages.clear();
    Language::_currentEntrySheets.clear();
    Language::sheetOrder_.clear();
    Language::lastSheet_ = nullptr;
    Language::_currentLanguage = LanguageCode::N;
    Language::started_ = false;
    missingSettings.reset();
  }
};

namespace {

const bool languageRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"Language", 0, nullptr, &LanguageState::Reset});
  return true;
}();

using engine::SystemLanguageId;

// A row is found by its position, which is the numeric value of SystemLanguageId, so rows must not
// be reordered or left out. Code N marks a platform language that has no code here, such as
// Unknown.
struct SystemLanguageEntry {
  std::string_view name;
  LanguageCode code;
};

// In the platform's order, Afrikaans 0 to Hindi 43.
constexpr std::array<SystemLanguageEntry, 44> SystemLanguages = {{
    {"Afrikaans", LanguageCode::AF},   {"Arabic", LanguageCode::AR},
    {"Basque", LanguageCode::EU},      {"Belarusian", LanguageCode::BE},
    {"Bulgarian", LanguageCode::BG},   {"Catalan", LanguageCode::CA},
    {"Chinese", LanguageCode::ZH},     {"Czech", LanguageCode::CS},
    {"Danish", LanguageCode::DA},      {"Dutch", LanguageCode::NL},
    {"English", LanguageCode::EN},     {"Estonian", LanguageCode::ET},
    {"Faroese", LanguageCode::FO},     {"Finnish", LanguageCode::FI},
    {"French", LanguageCode::FR},      {"German", LanguageCode::DE},
    {"Greek", LanguageCode::EL},       {"Hebrew", LanguageCode::HE},
    {"Hungarian", LanguageCode::HU},   {"Icelandic", LanguageCode::IS},
    {"Indonesian", LanguageCode::ID},  {"Italian", LanguageCode::IT},
    {"Japanese", LanguageCode::JA},    {"Korean", LanguageCode::KO},
    {"Latvian", LanguageCode::LV},     {"Lithuanian", LanguageCode::LT},
    {"Norwegian", LanguageCode::NO},   {"Polish", LanguageCode::PL},
    {"Portuguese", LanguageCode::PT},  {"Romanian", LanguageCode::RO},
    {"Russian", LanguageCode::RU},     {"SerboCroatian", LanguageCode::SH},
    {"Slovak", LanguageCode::SK},      {"Slovenian", LanguageCode::SL},
    {"Spanish", LanguageCode::ES},     {"Swedish", LanguageCode::SV},
    {"Thai", LanguageCode::TH},        {"Turkish", LanguageCode::TR},
    {"Ukrainian", LanguageCode::UK},   {"Vietnamese", LanguageCode::VI},
    {"ChineseSimplified", LanguageCode::ZH}, {"ChineseTraditional", LanguageCode::ZH_TW},
    {"Unknown", LanguageCode::N},      {"Hindi", LanguageCode::N},
}};

// Null for a value outside the table: with 44 rows, 43 gives Hindi, while -1 and 44 give null.
const SystemLanguageEntry* SystemLanguageOf(SystemLanguageId language) {
  const int index = static_cast<int>(language);
  if (index < 0 || index >= int(SystemLanguages.size())) return nullptr;
  return &SystemLanguages[size_t(index)];
}

std::string CodeText(LanguageCode code) { return std::string(LanguageCodeText(code)); }

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

void Language::EnsureStarted() {
  if (started_) return;
  // Set before the work, so discovery runs once per engine run even when the settings are missing
  // or list no sheets.
  started_ = true;
  if (auto* settings = engine::Assets::Resource<LocalizationSettings>(SettingsPath)) {
    // Cached for the run: the release of unused assets below must not take it.
    settings->flags = settings->flags | engine::ObjectFlags::SurviveAssetRelease;
    _settings = settings;
  } else {
    engine::Log::Error("Could not load the localisation settings at path: " + std::string(SettingsPath));
    // Default settings keep `_settings` non-null, which Settings relies on when it dereferences
    // the pointer.
    LanguageState::missingSettings = std::make_unique<LocalizationSettings>();
    _settings = LanguageState::missingSettings.get();
  }

  _availableLanguages.clear();
  // Without a title there is no file name to test, so no language becomes available.
  if (_settings->sheetTitles.empty()) {
    engine::Log::Info("None available");
    return;
  }
  const std::string& firstTitle = _settings->sheetTitles.front();
  // A language counts as available when its file for the first title exists; its other sheets are
  // not checked. With code "EN" and title "MainMenu" the path is "Languages/EN_MainMenu". The list
  // follows the enum's order, which decides the language SwitchLanguage falls back to.
  for (int i = 0; i < LanguageCodeCount; ++i) {
    const std::string_view code = LanguageCodeText(LanguageCode(i));
    if (HasLanguageFile(code, firstTitle)) _availableLanguages.emplace_back(code);
  }
  engine::Log::Info("Discovered supported languages: " + Joined(_availableLanguages, ", "));
  (void)engine::Assets::ReleaseUnused();
}

const LocalizationSettings& Language::Settings() {
  EnsureStarted();
  return *_settings;
}

bool Language::IsAvailable(std::string_view code) {
  EnsureStarted();
  for (const std::string& available : _availableLanguages) {
    // The comparison is exact, letter case included: "en" does not match "EN".
    if (available == code) return true;
  }
  return false;
}

void Language::LoadLanguage() {
  const std::string code = RestoreLanguageSelection();
  engine::Log::Info(engine::Format("Restored language code '{0}'", code));
  (void)SwitchLanguage(std::string_view(code));
}

// Tries the saved code, then the system language if the settings ask for it, then the configured
// default. The first two are returned just when available; the default is not checked here, since
// SwitchLanguage deals with an unavailable code.
std::string Language::RestoreLanguageSelection() {
  const LocalizationSettings& settings = Settings();
  std::string saved;
  if (LocalizationProjectSettings::TryGetSavedLanguageCode(saved)) {
    engine::Log::Info(engine::Format("Loaded saved language code '{0}'", saved));
    if (IsAvailable(saved)) return saved;
    engine::Log::Error(engine::Format("Loaded saved language code '{0}' is not an available language", saved));
  }
  if (settings.useSystemLanguagePerDefault) {
    const SystemLanguageId system = LocalizationProjectSettings::GetSystemLanguage();
    const SystemLanguageEntry* entry = SystemLanguageOf(system);
    // The name serves the log alone; a value outside the table is shown as its number.
    const std::string name = entry != nullptr ? std::string(entry->name) : std::to_string(static_cast<int>(system));
    engine::Log::Info(engine::Format("Loaded system language '{0}'", name));
    const std::string code = CodeText(LanguageNameToCode(system));
    engine::Log::Info(engine::Format("Loaded system language code '{0}'", code));
    if (IsAvailable(code)) return code;
    engine::Log::Error(engine::Format("System language code '{0}' is not an available language", code));
  }
  engine::Log::Info(engine::Format("Falling back to default language code '{0}'", settings.defaultLangCode));
  // The configured text goes through the enum, so the result has the spelling of LanguageCodeText.
  return CodeText(LocalizationSettings::GetLanguageEnum(settings.defaultLangCode));
}

bool Language::SwitchLanguage(std::string_view name) {
  return SwitchLanguage(LocalizationSettings::GetLanguageEnum(name));
}

// True means that the requested language was loaded. False does not mean that there is none: a
// current language stays in place, and if there was none, the first available one is loaded
// instead.
bool Language::SwitchLanguage(LanguageCode code) {
  const std::string requested = CodeText(code);
  if (!requested.empty() && IsAvailable(requested)) {
    DoSwitch(code);
    return true;
  }
  engine::Log::Error("Could not switch from language " + CodeText(_currentLanguage) + " to " + requested);
  if (_currentLanguage != LanguageCode::N) return false;
  if (!_availableLanguages.empty()) {
    if (auto first = LanguageCodeFromText(_availableLanguages.front())) DoSwitch(*first);
    engine::Log::Error("Switched to " + CodeText(_currentLanguage) + " instead");
    return false;
  }
  engine::Log::Error("Please verify that you have the file: Resources/Languages/" + requested);
  return false;
}

// The order matters: ReadSheet builds its paths from `_currentLanguage`, so that is set before the
// sheets are read, and the sheets are complete before assets and message receivers run, as these
// may ask for texts in the new language.
void Language::DoSwitch(LanguageCode code) {
  // Stored first, before any sheet is read: a fallback switch is stored too.
  LocalizationProjectSettings::OnSwitchedLanguage(code);
  _currentLanguage = code;
  // Points at an entry of the map cleared next; if kept, FindSheet would read a destroyed entry.
  lastSheet_ = nullptr;
  _currentEntrySheets.clear();
  sheetOrder_.clear();
  for (const std::string& title : Settings().sheetTitles) {
    auto [it, added] = _currentEntrySheets.try_emplace(title);
    // Titles A, B, A give the order A, B, so GetSheets names each title once.
    if (added) sheetOrder_.push_back(title);
    // A title listed twice reads its file again; the later read serves.
    it->second = LanguageSheet();
    ReadSheet(title, it->second);
  }
  LocalizeAssets();
  const std::array<engine::Variant, 1> argument = {engine::Variant(code)};
  SendMessageToAll("ChangedLanguage", argument);
}

void Language::ReadSheet(const std::string& title, LanguageSheet& sheet) {
  const std::string path = "Languages/" + CodeText(_currentLanguage) + "_" + title;
  const engine::TextData* data = engine::Assets::Resource<engine::TextData>(path);
  // A missing file is no error here: the title keeps an empty sheet, and Get then answers with the
  // marked key and not with the missing-sheet error.
  if (data == nullptr) return;
  // A bad sheet stays empty with one error; the switch goes on with the next one.
  if (const LanguageSheetResult read = sheet.Read(data->Text()); !read) {
    engine::Log::Error(engine::Format("Language sheet \"{0}\" could not be read: {1}", path, read.reason));
  }
}

void Language::LocalizeAssets() {
  for (LocalizedAsset* asset : engine::World::FindAll<LocalizedAsset>()) asset->LocalizeAsset(asset->localizeTarget);
}

void Language::SendMessageToAll(std::string_view message, std::span<const engine::Variant> arguments) {
  // The message still goes out after this error, with the first argument alone.
  if (arguments.size() > 1) engine::Log::Error("We cannot pass more than one argument currently!");
  const engine::Variant* argument = arguments.empty() ? nullptr : &arguments.front();
  // The roots of all scenes are collected before the first send, so handlers may change the root
  // lists without disturbing the loop. Roots they add get no message.
  std::vector<engine::Ref<engine::SceneObject>> roots;
  for (int i = 0; i < engine::Scenes::Count(); ++i) {
    engine::Scene* scene = engine::Scenes::At(i);
    if (scene == nullptr) continue;
    for (engine::SceneObject* root : scene->RootObjects()) roots.emplace_back(root);
  }
  // Objects kept across loads (the menu canvas, the camera hub with the HUD) show texts too.
  for (engine::SceneObject* root : engine::World::PersistentScene().RootObjects()) roots.emplace_back(root);
  // A receiver may deactivate or destroy other roots; those are skipped.
  for (const auto& root : roots) {
    engine::SceneObject* object = root.Get();
    if (object == nullptr || !object->ActiveInTree()) continue;
    (void)engine::MessageDownwards(*object, message, argument, false);
  }
}

std::vector<std::string> Language::GetLanguages() {
  EnsureStarted();
  return _availableLanguages;
}

std::string Language::Get(std::string_view key) {
  const auto& titles = Settings().sheetTitles;
  // Without titles the empty title is looked up, no sheet matches, and the result is an empty text
  // with an error logged.
  return Get(key, titles.empty() ? std::string_view() : std::string_view(titles.front()));
}

const LanguageSheet* Language::FindSheet(std::string_view sheetTitle) {
  EnsureStarted();
  // Lookups tend to repeat a sheet, so the last one found is tried first and costs one string
  // comparison.
  if (lastSheet_ != nullptr && lastSheet_->first == sheetTitle) return &lastSheet_->second;
  const auto sheet = _currentEntrySheets.find(sheetTitle);
  if (sheet == _currentEntrySheets.end()) return nullptr;
  // The pointer refers to the entry inside the map, so code that clears the map must null it too,
  // as DoSwitch and Reset do.
  lastSheet_ = &*sheet;
  return &sheet->second;
}

// The two failures differ: an unknown sheet logs an error and gives an empty text, while an
// unknown key gives a visible marker without a log line.
std::string Language::Get(std::string_view key, std::string_view sheetTitle) {
  const LanguageSheet* sheet = FindSheet(sheetTitle);
  if (sheet == nullptr) {
    engine::Log::Error("The sheet with title \"" + std::string(sheetTitle) + "\" does not exist!");
    return {};
  }
  if (const std::string* text = sheet->Find(key)) return *text;
  std::string missing;
  // The 6 extra characters are the two "#!#" marks: the key "PLAY" gives "#!#PLAY#!#", 10
  // characters.
  missing.reserve(key.size() + 6);
  missing.append("#!#").append(key).append("#!#");
  return missing;
}

bool Language::Has(std::string_view key) {
  const auto& titles = Settings().sheetTitles;
  // Unlike Get, a missing title or sheet is just false here, with no error logged.
  return !titles.empty() && Has(key, titles.front());
}

bool Language::Has(std::string_view key, std::string_view sheetTitle) {
  const LanguageSheet* sheet = FindSheet(sheetTitle);
  return sheet != nullptr && sheet->Contains(key);
}

bool Language::HasSheet(std::string_view sheetTitle) {
  EnsureStarted();
  // True also for a title whose file was missing or unreadable, because DoSwitch makes an entry
  // for every title in the settings.
  return _currentEntrySheets.find(sheetTitle) != _currentEntrySheets.end();
}

std::vector<std::string> Language::GetSheets() {
  EnsureStarted();
  // The titles in the order of the settings, without repeats; empty before the first switch.
  return sheetOrder_;
}

std::vector<std::string> Language::GetKeys(std::string_view sheetTitle) {
  EnsureStarted();
  const auto sheet = _currentEntrySheets.find(sheetTitle);
  // An unknown sheet gives an empty list, the same answer as a sheet without keys.
  if (sheet == _currentEntrySheets.end()) return {};
  return sheet->second.Keys();
}

std::string Language::AssetPath(std::string_view name) {
  EnsureStarted();
  // Builds the path without checking that the asset exists: with code "EN" the name "logo" gives
  // "Languages/Assets/EN/logo".
  return "Languages/Assets/" + CodeText(_currentLanguage) + "/" + std::string(name);
}

bool Language::HasLanguageFile(std::string_view code, std::string_view sheetTitle) {
  // An empty resolved path means that there is no such file. The content plays no part, so a
  // malformed sheet still makes its language available.
  return !engine::Assets::ResolveResource("Languages/" + std::string(code) + "_" + std::string(sheetTitle)).empty();
}

LanguageCode Language::LanguageNameToCode(SystemLanguageId language) {
  const SystemLanguageEntry* entry = SystemLanguageOf(language);
  // N stands both for a value outside the table and for a row without a code.
  return entry != nullptr ? entry->code : LanguageCode::N;
}

}  // namespace Tolvane::Localization
