#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/SystemLanguageId.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace Tolvane::Localization {

// Where the language choice is kept and what the device's language is. The game provides its
// own subclass as the resource "LocalizationProjectSettings" (a JSON record whose "type"
// member names the subclass). The last four operations are hooks of the authoring tools;
// nothing at run time calls them.
class LocalizationProjectSettingsBase : public engine::Object {
 public:
  // True with the stored code text when a choice is stored.
  virtual bool TryGetSavedLanguageCode(std::string& code) = 0;
  virtual engine::SystemLanguageId GetSystemLanguage() = 0;
  virtual void OnSwitchedLanguage(LanguageCode code) = 0;
  virtual bool CanPullSheet(std::string_view sheetTitle);
  virtual bool CanPullText(std::string_view sheetTitle, std::string_view key);
  virtual bool ShouldCheckText(std::string_view sheetTitle, std::string_view key);
  virtual bool IsTextOverflowing(std::string_view sheetTitle, std::string_view text);
};

}  // namespace Tolvane::Localization
