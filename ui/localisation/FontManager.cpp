/*
 * Keeps the fonts' fallbacks in step with the language. At start SetLanguage copies the language
 * from Language; later switches arrive as the "ChangedLanguage" message that Language::DoSwitch
 * sends to the scene objects. Both paths end in ChangedLanguage, which updates the shared static
 * value, raises the event on a change and then refreshes the assets.
 */
#include "ui/localisation/FontManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(FontManager, engine::Component) {
  REFLECT_FIELD(fallbacks);
  REFLECT_FIELD_NOSAVE(started);
  REFLECT_FIELD_NOSAVE(hasSetLanguage);
  REFLECT_METHOD(ChangedLanguage);
  REFLECT_METHOD(ForceUpdate);
}

namespace {

// A fresh engine run starts with no manager, no handlers and no language.
const bool fontManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"FontManager", 0, nullptr, [] {
                                                        FontManager::instance.Reset();
                                                        FontManager::OnLanguageChanged.Clear();
                                                        FontManager::_currentLanguage =
                                                            Tolvane::Localization::LanguageCode::N;
                                                      }});
  return true;
}();

}  // namespace

void FontManager::CurrentLanguage(LanguageCode value) {
  if (value == _currentLanguage) return;
  _currentLanguage = value;
  OnLanguageChanged.Raise(value);
}

void FontManager::ChangedLanguage(LanguageCode newLanguage) {
  CurrentLanguage(newLanguage);
  for (const auto& fallback : fallbacks) {
    // Empty list entries are skipped.
    if (FontFallbackBase* asset = fallback.Get()) asset->OnChangedLanguage(newLanguage);
  }
}

void FontManager::ForceUpdateLanguage() {
  // Does nothing while no manager exists.
  if (FontManager* manager = instance.Get()) manager->ForceUpdate();
}

void FontManager::OnCreate() { instance = engine::Ref<FontManager>(this); }

void FontManager::OnStart() {
  started = true;
  SetLanguage();
}

void FontManager::OnEnable() {
  // The first enable comes before start, which sets the language itself.
  if (started && !hasSetLanguage) SetLanguage();
}

void FontManager::OnDestroy() {
  // A manager created later may have taken `instance` over, so the older one must not clear it.
  if (instance.Get() == this) instance.Reset();
}

void FontManager::SetLanguage() {
  const LanguageCode current = Tolvane::Localization::Language::_currentLanguage;
  CurrentLanguage(current);
  // The value is already set by now, so this call raises no second event and just refreshes the
  // fallback assets.
  ChangedLanguage(current);
  hasSetLanguage = true;
}
