#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextData.h"
#include "ui/localisation/Localization/LanguageCode.h"

namespace Tolvane::Localization {

// The localisation settings asset, the resource "Languages/LocalizationSettings". The sheet
// titles are the load order of every language; the first is the default sheet. `gDocsId` and
// `charListRefs` belong to the authoring tools and are not read at run time.
class LocalizationSettings : public engine::Object {
 public:
  struct CharListRef {
    LanguageCode LangCode = LanguageCode::N;
    engine::Ref<engine::TextData> TextAsset;
  };

  std::vector<std::string> sheetTitles;
  bool useSystemLanguagePerDefault = true;
  std::string defaultLangCode = "EN";
  std::string gDocsId;
  std::vector<CharListRef> charListRefs;

  // The code whose text form is the upper-cased name. A name that is no code logs the error
  // "ERORR: There is no language: [" + upper-cased name + "]" and gives EN.
  static LanguageCode GetLanguageEnum(std::string_view name);
};

}  // namespace Tolvane::Localization
