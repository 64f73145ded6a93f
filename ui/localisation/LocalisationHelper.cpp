/*
 * Rewrites a text for a font by running it through that font's list of substitutions, taken from
 * one constant table.
 */
#include "ui/localisation/LocalisationHelper.h"

#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "ui/localisation/TextReplace.h"

REFLECT_ENUM(LocalisationHelper::FontSource, "LocalisationHelper.FontSource") {
  REFLECT_ENUM_VALUE(Trajan);
  REFLECT_ENUM_VALUE(Perpetua);
}

namespace {

using SubstitutionList = std::vector<std::pair<std::string, std::string>>;

// Built on first use, so a call during another file's static initialisation finds it ready.
const std::map<LocalisationHelper::FontSource, SubstitutionList>& Table() {
  // The title font has no sharp s.
  static const std::map<LocalisationHelper::FontSource, SubstitutionList> table{
      {LocalisationHelper::FontSource::Trajan, {{"\xC3\x9F", "ss"}}},
  };
  return table;
}

}  // namespace

const SubstitutionList& LocalisationHelper::Substitutions(FontSource fontSource) {
  // Static because the function returns a reference, which must outlive the call.
  static const SubstitutionList none;
  const auto& table = Table();
  const auto found = table.find(fontSource);
  return found != table.end() ? found->second : none;
}

std::string LocalisationHelper::GetProcessed(std::string_view text, FontSource fontSource) {
  std::string result(text);
  // Each substitution works on the result of the one before, so list order counts. For Trajan
  // "Straße" becomes "Strasse"; Perpetua has no entry and keeps the text.
  for (const auto& [from, to] : Substitutions(fontSource)) result = localisation_detail::ReplaceAll(result, from, to);
  if (result != text) {
    engine::Log::Info(engine::Format("LocalisationHelper processed string \"<b>{0}</b>\" into \"<b>{1}</b>\"", text, result));
  }
  return result;
}
