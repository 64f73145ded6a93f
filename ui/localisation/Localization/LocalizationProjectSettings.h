#pragma once

#include <string>
#include <string_view>

#include "engine/platform/SystemLanguageId.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace Tolvane::Localization {

class LocalizationProjectSettingsBase;

// Static access to the project's settings object: the resource "LocalizationProjectSettings",
// looked up on every call, or a LocalizationProjectSettingsDefault (made on first need and kept
// until the engine stops) when the resource is missing, with the error
// "Could not load Localisation Project settings asset at path: LocalizationProjectSettings".
class LocalizationProjectSettings final {
 public:
  LocalizationProjectSettings() = delete;

  static constexpr std::string_view ResourcePath = "LocalizationProjectSettings";

  static LocalizationProjectSettingsBase& Get();

  static bool TryGetSavedLanguageCode(std::string& code);
  static engine::SystemLanguageId GetSystemLanguage();
  static void OnSwitchedLanguage(LanguageCode code);
  static bool CanPullSheet(std::string_view sheetTitle);
  static bool CanPullText(std::string_view sheetTitle, std::string_view key);
  static bool ShouldCheckText(std::string_view sheetTitle, std::string_view key);
  static bool IsTextOverflowing(std::string_view sheetTitle, std::string_view text);
};

}  // namespace Tolvane::Localization
