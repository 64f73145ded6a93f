/*
 * Fetches the text of convName in sheetName, converts its break marks and writes it to the
 * object's TextLabel. OnCreate must find the label first, because UpdateText, reached from OnStart
 * and ChangedLanguage, does nothing without it.
 */
#include "ui/localisation/SetTextGameText.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/TextReplace.h"

REFLECT_TYPE(SetTextGameText, engine::Component) {
  REFLECT_FIELD(sheetName);
  REFLECT_FIELD(convName);
  REFLECT_METHOD(UpdateText);
  REFLECT_METHOD(ChangedLanguage);
}

void SetTextGameText::OnCreate() { textMesh = engine::Ref<engine::TextLabel>(Object().Get<engine::TextLabel>()); }

void SetTextGameText::OnStart() { UpdateText(); }

// The code passed in is not needed, since Language::Get takes only the key and the sheet.
void SetTextGameText::ChangedLanguage(Tolvane::Localization::LanguageCode) { UpdateText(); }

void SetTextGameText::UpdateText() {
  engine::TextLabel* label = textMesh.Get();
  if (label == nullptr) return;
  label->text = localisation_detail::BreakLines(Tolvane::Localization::Language::Get(convName, sheetName));
}
