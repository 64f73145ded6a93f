/*
 * Converts language codes to their text forms and back, with one table as the source for both
 * directions. LanguageCodeText indexes the table by the code's number, LanguageCodeFromText
 * searches a map built from it on first use, and the enumeration's reflection registers the same
 * pairs, so the three agree as long as the table keeps the enumeration's order.
 */
#include "ui/localisation/Localization/LanguageCode.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/reflect/Reflect.h"

namespace Tolvane::Localization {

namespace {

// Position is meaning here: EN is 44 in the enumeration, so "EN" must stand at index 44. An entry
// put in the wrong place shifts the codes after it, and too few entries still compile, leaving
// empty texts at the end.
constexpr std::array<std::string_view, LanguageCodeCount> Names = {
    "N", "AA", "AB", "AF", "AM", "AR", "AR_SA", "AR_EG", "AR_DZ", "AR_YE", "AR_JO", "AR_KW",
    "AR_BH", "AR_IQ", "AR_MA", "AR_LY", "AR_OM", "AR_SY", "AR_LB", "AR_AE", "AR_QA", "AS", "AY",
    "AZ", "BA", "BE", "BG", "BH", "BI", "BN", "BO", "BR", "CA", "CO", "CS", "CY", "DA", "DE",
    "DE_AT", "DE_LI", "DE_CH", "DE_LU", "DZ", "EL", "EN", "EN_US", "EN_AU", "EN_NZ", "EN_ZA",
    "EN_CB", "EN_TT", "EN_GB", "EN_CA", "EN_IE", "EN_JM", "EN_BZ", "EO", "ES", "ES_MX", "ES_CR",
    "ES_DO", "ES_CO", "ES_AR", "ES_CL", "ES_PY", "ES_SV", "ES_NI", "ES_GT", "ES_PA", "ES_VE",
    "ES_PE", "ES_EC", "ES_UY", "ES_BO", "ES_HN", "ES_PR", "ET", "EU", "FA", "FI", "FJ", "FO", "FR",
    "FR_BE", "FR_CH", "FR_CA", "FR_LU", "FY", "GA", "GD", "GL", "GN", "GU", "HA", "HI", "HE", "HR",
    "HU", "HY", "IA", "ID", "IE", "IK", "IN", "IS", "IT", "IT_CH", "IU", "IW", "JA", "JI", "JW",
    "KA", "KK", "KL", "KM", "KN", "KO", "KS", "KU", "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI",
    "MK", "ML", "MN", "MO", "MR", "MS", "MT", "MY", "NA", "NE", "NL", "NL_BE", "NO", "OC", "OM",
    "OR", "PA", "PL", "PS", "PT", "PT_BR", "QU", "RM", "RN", "RO", "RO_MO", "RU", "RU_MO", "RW",
    "SA", "SD", "SG", "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SQ", "SR", "SS", "ST", "SU", "SV",
    "SV_FI", "SW", "TA", "TE", "TG", "TH", "TI", "TK", "TL", "TN", "TO", "TR", "TS", "TT", "TW",
    "UG", "UK", "UR", "UZ", "VI", "VO", "WO", "XH", "YI", "YO", "ZA", "ZH", "ZH_TW", "ZH_HK",
    "ZH_CN", "ZH_SG", "ZU",
};

// Built once, on the first call. The keys are views of the string literals in Names, which live as
// long as the program, so the map holds no copies of the texts.
const std::unordered_map<std::string_view, LanguageCode>& ByText() {
  static const std::unordered_map<std::string_view, LanguageCode> table = [] {
    std::unordered_map<std::string_view, LanguageCode> made;
    for (int i = 0; i < LanguageCodeCount; ++i) made.emplace(Names[size_t(i)], LanguageCode(i));
    return made;
  }();
  return table;
}

}  // namespace

std::string_view LanguageCodeText(LanguageCode code) {
  const int index = static_cast<int>(code);
  // The enumeration has int beneath it, so a cast can bring in a number such as -1 or 205; this
  // check keeps those from indexing outside the table.
  if (index < 0 || index >= LanguageCodeCount) return {};
  return Names[size_t(index)];
}

std::optional<LanguageCode> LanguageCodeFromText(std::string_view text) {
  const auto& table = ByText();
  // "N" is an entry like the others, so it gives LanguageCode::N and not an empty optional.
  if (auto it = table.find(text); it != table.end()) return it->second;
  return std::nullopt;
}

}  // namespace Tolvane::Localization

REFLECT_ENUM(Tolvane::Localization::LanguageCode, "Tolvane.Localization.LanguageCode") {
  for (int i = 0; i < Tolvane::Localization::LanguageCodeCount; ++i) {
    reflect.Value(Tolvane::Localization::Names[size_t(i)], Tolvane::Localization::LanguageCode(i));
  }
}
