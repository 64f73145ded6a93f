/*
 * Keeps the chosen language as text under one key of the platform's local shared data.
 * OnSwitchedLanguage writes the value that TryGetSavedLanguageCode reads back, and without a
 * platform the choice is not stored.
 */
#include "ui/localisation/LocalizationProjectSettings.h"

#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

REFLECT_TYPE(LocalizationProjectSettings, Tolvane::Localization::LocalizationProjectSettingsBase) {}

bool LocalizationProjectSettings::TryGetSavedLanguageCode(std::string& code) {
  Platform* platform = Platform::Current();
  if (platform != nullptr && platform->LocalSharedData().HasKey(LanguageSettingsKey)) {
    code = platform->LocalSharedData().GetString(LanguageSettingsKey, "EN");
    return true;
  }
  // The caller gets a usable code here too, so only the return value tells a stored "EN" from no
  // stored choice.
  code = "EN";
  return false;
}

engine::SystemLanguageId LocalizationProjectSettings::GetSystemLanguage() {
  if (Platform* platform = Platform::Current()) return platform->GetSystemLanguage();
  return engine::App::SystemLanguage();
}

void LocalizationProjectSettings::OnSwitchedLanguage(Tolvane::Localization::LanguageCode code) {
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  ISharedData& store = platform->LocalSharedData();
  store.SetString(LanguageSettingsKey, Tolvane::Localization::LanguageCodeText(code));
  store.Save();
}
