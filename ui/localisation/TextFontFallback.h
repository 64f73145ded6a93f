#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/text/FontAsset.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "ui/localisation/FontFallbackBase.h"

// Gives a text-renderer font the fallback fonts listed for the current language. A language
// without an entry keeps whatever fallbacks the font has.
class TextFontFallback : public FontFallbackBase {
 public:
  // Fonts as the engine's fallback list holds them.
  using FontList = std::remove_cvref_t<decltype(std::declval<const engine::FontAsset&>().Fallbacks())>;
  using FontHandle = FontList::value_type;

  struct Fallback {
    GlobalEnums::SupportedLanguages language = GlobalEnums::SupportedLanguages::EN;
    FontList fallbackFonts;
  };

  FontHandle font;
  std::vector<Fallback> languageFallbacks;
  bool init = false;
  // Built from languageFallbacks at every change; a later entry for a language wins.
  std::map<GlobalEnums::SupportedLanguages, Fallback> fallbacks;

  void OnChangedLanguage(Tolvane::Localization::LanguageCode newLanguage) override;
};
