/*
 * Registers the settings' fields with reflection and turns a language name into its code, with
 * English as the fallback.
 */
#include "ui/localisation/Localization/LocalizationSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD(Tolvane::Localization::LocalizationSettings::CharListRef) {
  REFLECT_FIELD(LangCode);
  REFLECT_FIELD(TextAsset);
}

REFLECT_TYPE(Tolvane::Localization::LocalizationSettings, engine::Object) {
  REFLECT_FIELD(sheetTitles);
  REFLECT_FIELD(useSystemLanguagePerDefault);
  REFLECT_FIELD(defaultLangCode);
  REFLECT_FIELD(gDocsId);
  REFLECT_FIELD(charListRefs);
}

namespace Tolvane::Localization {

LanguageCode LocalizationSettings::GetLanguageEnum(std::string_view name) {
  // The code table is upper case and matched exactly: "pt_br" becomes "PT_BR" and is found, while
  // "pt-br" becomes "PT-BR", is logged and gives EN.
  const std::string upper = engine::ToUpperInvariant(name);
  if (auto code = LanguageCodeFromText(upper)) return *code;
  // Kept as spelt: readers of the log match this exact line.
  engine::Log::Error("ERORR: There is no language: [" + upper + "]");
  // The result alone does not tell an unknown name from a real "EN"; only the log does.
  return LanguageCode::EN;
}

}  // namespace Tolvane::Localization
