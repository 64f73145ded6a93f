/*
 * Picks the logo sprite in two steps: first a sprite set by style index and platform, then a
 * sprite of that set by language. Each step has a fallback, so a style needs only the sprites that
 * differ.
 */
#include "ui/widgets/MenuStyleTitle.h"

#include <algorithm>

#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Sprite.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_RECORD(MenuStyleTitle::TitleSpriteCollection) {
  REFLECT_FIELD(PlatformWhitelist);
  REFLECT_FIELD(Default);
  REFLECT_FIELD(Chinese);
  REFLECT_FIELD(ChineseTraditional);
  REFLECT_FIELD(Russian);
  REFLECT_FIELD(Italian);
  REFLECT_FIELD(Japanese);
  REFLECT_FIELD(Spanish);
  REFLECT_FIELD(Korean);
  REFLECT_FIELD(French);
  REFLECT_FIELD(BrazilianPT);
}

REFLECT_TYPE(MenuStyleTitle, engine::Component) {
  REFLECT_FIELD(Title);
  REFLECT_FIELD(DefaultTitleSprite);
  REFLECT_FIELD(TitleSprites);
  REFLECT_METHOD(SetTitle);
}

void MenuStyleTitle::SetTitle(int index) {
  const TitleSpriteCollection* collection = &DefaultTitleSprite;
  // An index outside the list keeps the default set; with three sets, both -1 and 3 do.
  if (index >= 0 && index < static_cast<int>(TitleSprites.size())) collection = &TitleSprites[static_cast<size_t>(index)];
  const std::vector<engine::PlatformId>& allowed = collection->PlatformWhitelist;
  // An empty whitelist matches no platform, so such a set is never used and the default set takes
  // its place. The default set's own whitelist has no effect.
  if (std::find(allowed.begin(), allowed.end(), engine::App::Platform()) == allowed.end()) {
    collection = &DefaultTitleSprite;
  }
  engine::SpriteDraw* logo = Title.Get();
  if (logo == nullptr) return;
  using Tolvane::Localization::LanguageCode;
  const engine::Asset<engine::Sprite>* chosen = &collection->Default;
  switch (Tolvane::Localization::Language::CurrentLanguage()) {
    case LanguageCode::ES: chosen = &collection->Spanish; break;
    case LanguageCode::FR: chosen = &collection->French; break;
    case LanguageCode::IT: chosen = &collection->Italian; break;
    case LanguageCode::JA: chosen = &collection->Japanese; break;
    case LanguageCode::KO: chosen = &collection->Korean; break;
    // Both Portuguese codes share the Brazilian sprite.
    case LanguageCode::PT:
    case LanguageCode::PT_BR: chosen = &collection->BrazilianPT; break;
    case LanguageCode::RU: chosen = &collection->Russian; break;
    case LanguageCode::ZH: chosen = &collection->Chinese; break;
    case LanguageCode::ZH_TW: chosen = &collection->ChineseTraditional; break;
    default: break;
  }
  // A language without a sprite falls back to the default of the chosen set, not to
  // DefaultTitleSprite.
  logo->sprite = *chosen ? *chosen : collection->Default;
}
