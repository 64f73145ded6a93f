#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/SystemLanguageId.h"
#include "engine/reflect/Variant.h"
#include "engine/scene/Assets.h"
#include "ui/localisation/Localization/LanguageCode.h"
#include "ui/localisation/Localization/LanguageSheet.h"

namespace Tolvane::Localization {

class LocalizationSettings;

// The language service: which language is current, its sheets in memory, lookups, localised
// assets, and the "ChangedLanguage" message to every object after a switch.
//
// The first use in an engine run loads the settings resource "Languages/LocalizationSettings"
// and finds the available languages: those whose first sheet "Languages/<code>_<title>"
// exists. Both hold for the run; the engine's shutdown forgets them with the sheets. A switch
// reads every sheet of the new language and replaces the sheets whole, so lookups between
// switches never touch the resources. Main thread only; nothing throws.
class Language final {
 public:
  Language() = delete;

  static constexpr std::string_view SettingsPath = "Languages/LocalizationSettings";

  // Restores the choice (RestoreLanguageSelection), logs "Restored language code '<code>'" and
  // switches to it by name.
  static void LoadLanguage();
  // The first of: the saved code when available; the system language's code when the settings
  // ask for it and it is available; the default code of the settings.
  static std::string RestoreLanguageSelection();
  static bool SwitchLanguage(std::string_view name);
  // True when the code was available and is now current. Otherwise the current language stays;
  // with none current yet the first available code becomes current (and false is returned).
  static bool SwitchLanguage(LanguageCode code);

  static std::vector<std::string> GetLanguages();
  static LanguageCode CurrentLanguage() { return _currentLanguage; }

  // The key's text in the first sheet of the settings.
  static std::string Get(std::string_view key);
  // A sheet that is not loaded logs "The sheet with title \"<title>\" does not exist!" and
  // gives an empty text; a key the sheet lacks gives "#!#" + key + "#!#".
  static std::string Get(std::string_view key, std::string_view sheetTitle);
  static bool Has(std::string_view key);
  static bool Has(std::string_view key, std::string_view sheetTitle);
  // A sheet whose file is missing counts as loaded and empty.
  static bool HasSheet(std::string_view sheetTitle);
  // In load order.
  static std::vector<std::string> GetSheets();
  // In the order the keys first appeared; empty for an unknown sheet.
  static std::vector<std::string> GetKeys(std::string_view sheetTitle);

  // The resource "Languages/Assets/<current code>/<name>" as a T, or null.
  template <class T>
  static T* GetAsset(std::string_view name) {
    return engine::Assets::Resource<T>(AssetPath(name));
  }
  static std::string AssetPath(std::string_view name);

  static bool HasLanguageFile(std::string_view code, std::string_view sheetTitle);
  // The code of a system language; N for Unknown, Hindi and any value outside the list.
  static LanguageCode LanguageNameToCode(engine::SystemLanguageId language);

  // Read directly by components of the game; N until the first switch.
  static inline LanguageCode _currentLanguage = LanguageCode::N;

 private:
  friend struct LanguageState;

  static void EnsureStarted();
  static const LocalizationSettings& Settings();
  static bool IsAvailable(std::string_view code);
  static void DoSwitch(LanguageCode code);
  static void ReadSheet(const std::string& title, LanguageSheet& sheet);
  static void LocalizeAssets();
  // The loaded sheet of that title, or null.
  static const LanguageSheet* FindSheet(std::string_view sheetTitle);
  static void SendMessageToAll(std::string_view message, std::span<const engine::Variant> arguments);

  struct SheetTitleHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  using SheetMap = std::unordered_map<std::string, LanguageSheet, SheetTitleHash, std::equal_to<>>;

  static inline const LocalizationSettings* _settings = nullptr;
  static inline std::vector<std::string> _availableLanguages;
  static inline SheetMap _currentEntrySheets;
  static inline std::vector<std::string> sheetOrder_;
  static inline bool started_ = false;
  // The sheet of the last lookup: callers ask one sheet many times in a row. Cleared whenever
  // the sheets are replaced.
  static inline const std::pair<const std::string, LanguageSheet>* lastSheet_ = nullptr;
};

}  // namespace Tolvane::Localization
