#pragma once

#include <map>
#include <string>
#include <vector>

#include "persistence/GlobalEnums.Persistence.h"
#include "ui/localisation/FontFallbackBase.h"
#include "ui/localisation/TextFontFallback.h"

// Gives an interface-toolkit font the system fallback font names listed for the current
// language. A language without an entry keeps the names there are.
class UIFontFallback : public FontFallbackBase {
 public:
  struct Fallback {
    GlobalEnums::SupportedLanguages language = GlobalEnums::SupportedLanguages::EN;
    std::vector<std::string> fontNames;
  };

  TextFontFallback::FontHandle font;
  std::vector<Fallback> languageFallbacks;
  bool init = false;
  std::map<GlobalEnums::SupportedLanguages, Fallback> fallbacks;

  void OnChangedLanguage(Tolvane::Localization::LanguageCode newLanguage) override;
};
