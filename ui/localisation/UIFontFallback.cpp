/*
 * Rebuilds the language map on each change and passes the matching entry's names to the font, if
 * both exist.
 */
#include "ui/localisation/UIFontFallback.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/FontAsset.h"

REFLECT_RECORD(UIFontFallback::Fallback) {
  REFLECT_FIELD(language);
  REFLECT_FIELD(fontNames);
}

REFLECT_TYPE(UIFontFallback, FontFallbackBase) {
  REFLECT_FIELD(font);
  REFLECT_FIELD(languageFallbacks);
  REFLECT_FIELD_NOSAVE(init);
}

void UIFontFallback::OnChangedLanguage(Tolvane::Localization::LanguageCode newLanguage) {
  fallbacks.clear();
  for (const Fallback& entry : languageFallbacks) fallbacks.insert_or_assign(entry.language, entry);
  init = true;
  // The lookup goes by number: both enums must number a language alike, or the wrong entry or none
  // is found.
  const auto found = fallbacks.find(static_cast<GlobalEnums::SupportedLanguages>(static_cast<int>(newLanguage)));
  if (found == fallbacks.end() || !font) return;
  font->SetSystemFallbackNames(found->second.fontNames);
}
