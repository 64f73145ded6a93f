#pragma once

#include "engine/core/Object.h"
#include "ui/localisation/Localization/LanguageCode.h"

// A data asset that swaps the fallback fonts of one font for a language. Asset files name
// their type (see DerivedAsset).
class FontFallbackBase : public engine::Object {
 public:
  virtual void OnChangedLanguage(Tolvane::Localization::LanguageCode newLanguage) = 0;
};
