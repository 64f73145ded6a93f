#pragma once

#include <string>

#include "ui/localisation/Localization/LocalizationProjectSettingsBase.h"

namespace Tolvane::Localization {

// What serves when the project gives no settings: English, stored nowhere.
class LocalizationProjectSettingsDefault : public LocalizationProjectSettingsBase {
 public:
  bool TryGetSavedLanguageCode(std::string& code) override;
  engine::SystemLanguageId GetSystemLanguage() override;
  void OnSwitchedLanguage(LanguageCode code) override;
};

}  // namespace Tolvane::Localization
