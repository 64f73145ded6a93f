/*
 * Fills a text field with the current language's name each time the component is enabled, looking
 * it up under a key built from the language code.
 */
#include "ui/localisation/DisplayCurrentLanguage.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"

REFLECT_TYPE(DisplayCurrentLanguage, engine::Component) {
  REFLECT_FIELD(textObject);
  REFLECT_FIELD(replaceText);
}

void DisplayCurrentLanguage::OnCreate() {
  if (!textObject) textObject = engine::Ref<engine::UiText>(Object().Get<engine::UiText>());
}

void DisplayCurrentLanguage::OnEnable() {
  using namespace Tolvane::Localization;
  engine::UiText* field = textObject.Get();
  if (field == nullptr) return;
  const std::string key = "LANG_" + std::string(LanguageCodeText(Language::CurrentLanguage()));
  // With the code text "EN" the key is "LANG_EN"; a text "English" then shows as "(English)" under
  // the default format.
  field->text = engine::Format(replaceText, Language::Get(key, "MainMenu"));
}
