/*
 * Gives fixed English answers and ignores language switches, so a choice made while this object
 * serves is not remembered.
 */
#include "ui/localisation/Localization/LocalizationProjectSettingsDefault.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(Tolvane::Localization::LocalizationProjectSettingsDefault,
             Tolvane::Localization::LocalizationProjectSettingsBase) {}

namespace Tolvane::Localization {

bool LocalizationProjectSettingsDefault::TryGetSavedLanguageCode(std::string& code) {
  // Reported as a saved choice, so it comes before the system language when the selection is
  // restored.
  code = "EN";
  return true;
}

engine::SystemLanguageId LocalizationProjectSettingsDefault::GetSystemLanguage() {
  return engine::SystemLanguageId::English;
}

void LocalizationProjectSettingsDefault::OnSwitchedLanguage(LanguageCode) {}

}  // namespace Tolvane::Localization
