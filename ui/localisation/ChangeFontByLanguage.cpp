/*
 * Switches a text label between its default font and a font for one of five languages, along with
 * the font size. OnCreate captures the label's authored font, material and size, which are the
 * fallbacks for everything later. SetFont then reads the current language, takes the size from
 * GetFontScale and leaves the font to ApplyFont. It runs at start, on enable unless onlyOnStart is
 * set, and on request through reflection.
 */
#include "ui/localisation/ChangeFontByLanguage.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "ui/localisation/Localization/Language.h"

using Tolvane::Localization::LanguageCode;

REFLECT_ENUM(ChangeFontByLanguage::FontScaleLangTypes, "ChangeFontByLanguage.FontScaleLangTypes") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(AreaName);
  REFLECT_ENUM_VALUE(SubAreaName);
  REFLECT_ENUM_VALUE(WideMap);
  REFLECT_ENUM_VALUE(CreditsTitle);
  REFLECT_ENUM_VALUE(ExcerptAuthor);
}

REFLECT_RECORD_NAMED(ChangeFontByLanguage::FontScaleLang, "ChangeFontByLanguage.FontScaleLang") {
  // Saved through accessors because the data holds plain numbers: an unset size is written as 0
  // and read back as unset.
  REFLECT_PROPERTY_SAVED(fontSizeJA, GetJA, SetJA);
  REFLECT_PROPERTY_SAVED(fontSizeRU, GetRU, SetRU);
  REFLECT_PROPERTY_SAVED(fontSizeZH, GetZH, SetZH);
  REFLECT_PROPERTY_SAVED(fontSizeZH_TW, GetZH_TW, SetZH_TW);
  REFLECT_PROPERTY_SAVED(fontSizeKO, GetKO, SetKO);
}

REFLECT_TYPE(ChangeFontByLanguage, engine::Component) {
  REFLECT_FIELD(defaultFont);
  REFLECT_FIELD(fontJA);
  REFLECT_FIELD(fontRU);
  REFLECT_FIELD(fontZH);
  REFLECT_FIELD(fontZH_TW);
  REFLECT_FIELD(fontKO);
  REFLECT_FIELD(onlyOnStart);
  REFLECT_FIELD(fontScaleLangType);
  REFLECT_FIELD(fontScaleAreaName);
  REFLECT_FIELD(fontScaleSubAreaName);
  REFLECT_FIELD(fontScaleWideMap);
  REFLECT_FIELD(fontScaleCreditsTitle);
  REFLECT_FIELD(fontScaleExcerptAuthor);
  REFLECT_METHOD(SetFont);
}

// For example 4.5 is kept, while 0, -1, NaN and infinity all become no size. The finite test is
// needed because NaN would pass the comparison with zero.
std::optional<float> ChangeFontByLanguage::FontScaleLang::FromData(float size) {
  if (!std::isfinite(size) || size <= 0.0f) return std::nullopt;
  return size;
}

void ChangeFontByLanguage::OnCreate() {
  tmpro = engine::Ref<engine::TextLabel>(Object().Get<engine::TextLabel>());
  engine::TextLabel* label = tmpro.Get();
  if (label == nullptr) return;
  // These values must be read before SetFont first changes the label; afterwards they would
  // describe a language font. A default font assigned in data takes precedence over the label's
  // own.
  if (!defaultFont) defaultFont = label->font;
  defaultMaterial = label->SharedMaterial();
  startFontSize = label->fontSize;
  // Stays false without a label, which keeps SetFont from applying a start size of 0 that was
  // never captured.
  hasCreated_ = true;
}

void ChangeFontByLanguage::OnEnable() {
  // With onlyOnStart set, enabling the object again leaves font and size as they are.
  if (!onlyOnStart) SetFont();
}

void ChangeFontByLanguage::OnStart() { SetFont(); }

void ChangeFontByLanguage::SetFont() {
  engine::TextLabel* label = tmpro.Get();
  if (!hasCreated_ || label == nullptr) return;
  const LanguageCode language = Tolvane::Localization::Language::CurrentLanguage();
  // Stays null for languages without a font slot, which is different from a slot that exists but
  // holds no font: the latter still goes through ApplyFont.
  const engine::Asset<engine::FontAsset>* font = nullptr;
  switch (language) {
    case LanguageCode::JA: font = &fontJA; break;
    case LanguageCode::KO: font = &fontKO; break;
    case LanguageCode::RU: font = &fontRU; break;
    case LanguageCode::ZH: font = &fontZH; break;
    case LanguageCode::ZH_TW: font = &fontZH_TW; break;
    default: break;
  }
  if (font != nullptr) {
    // The language's size applies even when its font slot is empty and ApplyFont falls back to the
    // default font.
    label->fontSize = GetFontScale(language);
    ApplyFont(*font);
    return;
  }
  label->fontSize = startFontSize;
  if (defaultFont) label->font = defaultFont;
}

void ChangeFontByLanguage::ApplyFont(const engine::Asset<engine::FontAsset>& font) {
  engine::TextLabel* label = tmpro.Get();
  if (label == nullptr) return;
  if (font) {
    // The label keeps its material: each language font is drawn with the material it has.
    if (font != label->font) label->font = font;
    return;
  }
  // Reached when the language's font slot is empty. The captured material goes back together with
  // the default font, and a label already on that font is left untouched, material included.
  if (label->font != defaultFont) {
    label->font = defaultFont;
    label->SetSharedMaterial(defaultMaterial);
  }
}

// Picks in two steps, first the record for the kind of text, then the language's entry in it. With
// the default records, AreaName in RU gives 2.8, while SubAreaName in JA has no entry and gives
// the authored size.
float ChangeFontByLanguage::GetFontScale(LanguageCode language) const {
  const FontScaleLang* record = nullptr;
  switch (fontScaleLangType) {
    case FontScaleLangTypes::AreaName: record = &fontScaleAreaName; break;
    case FontScaleLangTypes::SubAreaName: record = &fontScaleSubAreaName; break;
    case FontScaleLangTypes::WideMap: record = &fontScaleWideMap; break;
    case FontScaleLangTypes::CreditsTitle: record = &fontScaleCreditsTitle; break;
    case FontScaleLangTypes::ExcerptAuthor: record = &fontScaleExcerptAuthor; break;
    case FontScaleLangTypes::None: break;
  }
  // The None kind has no record, so the authored size holds for every language.
  if (record == nullptr) return startFontSize;
  std::optional<float> size;
  switch (language) {
    case LanguageCode::JA: size = record->fontSizeJA; break;
    case LanguageCode::RU: size = record->fontSizeRU; break;
    case LanguageCode::ZH: size = record->fontSizeZH; break;
    case LanguageCode::ZH_TW: size = record->fontSizeZH_TW; break;
    case LanguageCode::KO: size = record->fontSizeKO; break;
    default: break;
  }
  return size.value_or(startFontSize);
}

// Compares the text with the code text of each of the five languages and hands a match to the
// overload above; the match must be exact, including case.
float ChangeFontByLanguage::GetFontScale(std::string_view languageCode) const {
  for (LanguageCode language : {LanguageCode::JA, LanguageCode::RU, LanguageCode::ZH, LanguageCode::ZH_TW, LanguageCode::KO}) {
    if (languageCode == Tolvane::Localization::LanguageCodeText(language)) return GetFontScale(language);
  }
  return startFontSize;
}
