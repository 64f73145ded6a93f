/*
 * Forwards static calls to a settings object that Get chooses anew each time: the loaded resource,
 * or a default object when there is none. The default object sits behind a function-local pointer,
 * which a module registered at static initialisation clears.
 */
#include "ui/localisation/Localization/LocalizationProjectSettings.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "ui/localisation/Localization/LocalizationProjectSettingsBase.h"
#include "ui/localisation/Localization/LocalizationProjectSettingsDefault.h"

namespace Tolvane::Localization {

namespace {

// Being local to the function, the pointer is constructed on first use and does not depend on the
// order in which source files are initialised.
std::unique_ptr<LocalizationProjectSettingsDefault>& Fallback() {
  static std::unique_ptr<LocalizationProjectSettingsDefault> fallback;
  return fallback;
}

// The constant exists only so that its initialiser runs and registers the module. Once the
// module's callback has reset the pointer, a reference to the fallback obtained earlier from Get
// dangles; a later Get makes a new object.
const bool localizationProjectSettingsRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"LocalizationProjectSettings", 0, nullptr, [] { Fallback().reset(); }});
  return true;
}();

}  // namespace

LocalizationProjectSettingsBase& LocalizationProjectSettings::Get() {
  // The store keeps one object per path, so the lookup on every call costs a table search.
  if (auto* settings = engine::Assets::Resource<LocalizationProjectSettingsBase>(ResourcePath)) return *settings;
  // Logged on every call that misses the resource, not just on the first, and each forwarder below
  // makes such a call.
  engine::Log::Error("Could not load Localisation Project settings asset at path: " + std::string(ResourcePath));
  auto& fallback = Fallback();
  // Later misses share this one object. The resource is still tried first, so once it can be
  // loaded it takes over from the fallback.
  if (!fallback) fallback = std::make_unique<LocalizationProjectSettingsDefault>();
  return *fallback;
}

bool LocalizationProjectSettings::TryGetSavedLanguageCode(std::string& code) {
  return Get().TryGetSavedLanguageCode(code);
}
engine::SystemLanguageId LocalizationProjectSettings::GetSystemLanguage() { return Get().GetSystemLanguage(); }
void LocalizationProjectSettings::OnSwitchedLanguage(LanguageCode code) { Get().OnSwitchedLanguage(code); }
bool LocalizationProjectSettings::CanPullSheet(std::string_view sheetTitle) { return Get().CanPullSheet(sheetTitle); }
bool LocalizationProjectSettings::CanPullText(std::string_view sheetTitle, std::string_view key) {
  return Get().CanPullText(sheetTitle, key);
}
bool LocalizationProjectSettings::ShouldCheckText(std::string_view sheetTitle, std::string_view key) {
  return Get().ShouldCheckText(sheetTitle, key);
}
bool LocalizationProjectSettings::IsTextOverflowing(std::string_view sheetTitle, std::string_view text) {
  return Get().IsTextOverflowing(sheetTitle, text);
}

}  // namespace Tolvane::Localization
