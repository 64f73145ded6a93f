/*
 * Steps through the supported languages and switches the game to the one reached. langs, built
 * from the reflected enum, and the option labels share one order, so selectedOptionIndex points
 * into both. Input goes through the base row first and then to UpdateLanguageSetting, which makes
 * the switch, records it and has the game manager refresh the localisation. The text shown is
 * looked up in the active language rather than taken from the option list.
 */
#include "ui/widgets/MenuLanguageSetting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"

using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

REFLECT_TYPE(MenuLanguageSetting, MenuOptionHorizontal) {
  REFLECT_FIELD(textAligner);
  REFLECT_METHOD(RefreshControls);
  REFLECT_METHOD(UpdateAlpha);
  REFLECT_METHOD(UpdateLanguageSetting);
}

// Null while there is no game manager; once found, the settings stay cached in gs.
GameSettings* MenuLanguageSetting::Settings() {
  if (!gs) {
    GameManager* manager = gm ? gm.Get() : GameManager::instance();
    if (manager != nullptr) gs = manager->gameSettings;
  }
  return gs.get();
}

void MenuLanguageSetting::OnEnable() {
  UiSelectable::OnEnable();
  CacheCancelEvent();
  RefreshControls();
  UpdateAlpha();
}

// langs has to be filled first, since both the index search and the labels are made from it.
void MenuLanguageSetting::RefreshControls() {
  RefreshAvailableLanguages();
  RefreshCurrentLanguageIndex();
  PushUpdateOptionList();
  UpdateText();
}

// Clearing first keeps repeated enables from doubling the list. Without enum information it stays
// empty, and the range check in UpdateLanguageSetting then turns down every index.
void MenuLanguageSetting::RefreshAvailableLanguages() {
  langs.clear();
  const engine::EnumInfo* names = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::SupportedLanguages>();
  if (names == nullptr) return;
  for (const engine::EnumInfo::Member& member : names->Members()) {
    langs.push_back(static_cast<GlobalEnums::SupportedLanguages>(member.value));
  }
}

void MenuLanguageSetting::RefreshCurrentLanguageIndex() {
  const std::string_view current = Tolvane::Localization::LanguageCodeText(Language::CurrentLanguage());
  for (size_t i = 0; i < langs.size(); ++i) {
    // The cast through int relies on both enums giving a language the same number. Renumbering
    // only one of them would pair rows with the wrong language.
    if (Tolvane::Localization::LanguageCodeText(static_cast<LanguageCode>(static_cast<int>(langs[i]))) == current) {
      selectedOptionIndex = static_cast<int>(i);
      return;
    }
  }
  engine::Log::Error("Couldn't find currently active language", this);
}

void MenuLanguageSetting::PushUpdateOptionList() {
  std::vector<std::string> labels;
  labels.reserve(langs.size());
  for (GlobalEnums::SupportedLanguages lang : langs) {
    labels.emplace_back(Tolvane::Localization::LanguageCodeText(static_cast<LanguageCode>(static_cast<int>(lang))));
  }
  SetOptionList(std::move(labels));
}

// Steps made by the base row land here through the virtual call. No index is read, so an unmatched
// one cannot cause a failure.
void MenuLanguageSetting::UpdateText() {
  engine::UiText* text = optionText.Get();
  if (text == nullptr) return;
  text->text = Language::Get("LANG_CURRENT", sheetTitle);
  if (FixVerticalAlign* aligner = text->Object().Get<FixVerticalAlign>()) aligner->AlignText();
}

// interactable is read only at this moment, so code that changes it has to call this again.
void MenuLanguageSetting::UpdateAlpha() {
  if (engine::UiCanvasGroup* group = Object().Get<engine::UiCanvasGroup>()) group->alpha = interactable ? 1.0f : 0.5f;
}

void MenuLanguageSetting::OnMove(engine::UiAxisEventData& eventData) {
  // This step already calls UpdateText, but the switch has not happened yet, so the text is
  // written again afterwards.
  BaseOnMove(eventData);
  UpdateLanguageSetting();
}

void MenuLanguageSetting::OnPointerClick(engine::UiPointerEventData& eventData) {
  MenuOptionHorizontal::OnPointerClick(eventData);
  UpdateLanguageSetting();
}

void MenuLanguageSetting::OnSubmit(engine::UiEventData& eventData) {
  MenuOptionHorizontal::OnSubmit(eventData);
  UpdateLanguageSetting();
}

void MenuLanguageSetting::UpdateLanguageSetting() {
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(langs.size())) return;
  const GlobalEnums::SupportedLanguages chosen = langs[static_cast<size_t>(selectedOptionIndex)];
  if (!Language::SwitchLanguage(static_cast<LanguageCode>(static_cast<int>(chosen)))) {
    // A language that cannot be switched to is not kept: the row shows the one in use.
    RefreshCurrentLanguageIndex();
    UpdateText();
    return;
  }
  // Stored before the refresh below, so anything that reads the settings during it finds the new
  // language.
  if (GameSettings* settings = Settings()) settings->gameLanguage = chosen;
  if (GameManager* manager = gm ? gm.Get() : GameManager::instance()) manager->RefreshLocalization();
  UpdateText();
}
