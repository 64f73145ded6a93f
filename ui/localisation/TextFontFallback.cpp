/*
 * Rebuilds the map from the authored list on each language change, then gives the font the entry
 * for the new language. Without an entry or a font, the map and init are still updated but the
 * font is not touched.
 */
#include "ui/localisation/TextFontFallback.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(TextFontFallback::Fallback) {
  REFLECT_FIELD(language);
  REFLECT_FIELD(fallbackFonts);
}

REFLECT_TYPE(TextFontFallback, FontFallbackBase) {
  REFLECT_FIELD(font);
  REFLECT_FIELD(languageFallbacks);
  REFLECT_FIELD_NOSAVE(init);
}

void TextFontFallback::OnChangedLanguage(Tolvane::Localization::LanguageCode newLanguage) {
  fallbacks.clear();
  for (const Fallback& entry : languageFallbacks) fallbacks.insert_or_assign(entry.language, entry);
  init = true;
  // The game's languages carry the numbers of their language codes.
  const auto found = fallbacks.find(static_cast<GlobalEnums::SupportedLanguages>(static_cast<int>(newLanguage)));
  if (found == fallbacks.end() || !font) return;
  font->SetFallbacks(found->second.fallbackFonts);
}
