/*
 * On entry passes a sheet text through BreakLines and then the font's substitutions into
 * `storeValue`, and finishes in the same call.
 */
#include "ui/localisation/GetLanguageStringProcessed.h"

#include "engine/reflect/Reflect.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/TextReplace.h"

REFLECT_ACTION(GetLanguageStringProcessed, engine::Action) {
  REFLECT_FIELD(sheetName);
  REFLECT_FIELD(convName);
  REFLECT_FIELD(storeValue);
  REFLECT_FIELD(fontSource);
}

void GetLanguageStringProcessed::Reset() {
  sheetName = engine::StringParam();
  convName = engine::StringParam();
  storeValue = engine::StringParam();
  fontSource = engine::EnumParam<LocalisationHelper::FontSource>();
}

void GetLanguageStringProcessed::OnEnter() {
  // A missing key does not stop the action: Get returns the key between "#!#" marks, and that text
  // is processed and stored.
  const std::string text =
      localisation_detail::BreakLines(Tolvane::Localization::Language::Get(convName.Value(), sheetName.Value()));
  storeValue.SetValue(LocalisationHelper::GetProcessed(text, fontSource.Value()));
  Finish();
}
