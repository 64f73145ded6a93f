#pragma once

#include <string>
#include <string_view>

#include "ui/localisation/Localization/LocalizationProjectSettingsBase.h"

// The game's localisation settings (the resource "LocalizationProjectSettings"): the language
// choice lives in the platform's local shared data under "D2I_lastLanguage".
class LocalizationProjectSettings : public Tolvane::Localization::LocalizationProjectSettingsBase {
 public:
  static constexpr std::string_view LanguageSettingsKey = "D2I_lastLanguage";

  // The stored text when a platform exists and holds the key; otherwise "EN" and false.
  bool TryGetSavedLanguageCode(std::string& code) override;
  // The platform's system language, or the engine's without a platform.
  engine::SystemLanguageId GetSystemLanguage() override;
  // Stores the code's text and saves the local store, when a platform exists.
  void OnSwitchedLanguage(Tolvane::Localization::LanguageCode code) override;
};
