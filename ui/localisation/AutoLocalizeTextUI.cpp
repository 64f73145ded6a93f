/*
 * Writes a localised string into a text field, on enable and on each refresh event of the game
 * manager. The subscription lasts from OnEnable to OnDisable, and an aligner found at creation is
 * run after each write.
 */
#include "ui/localisation/AutoLocalizeTextUI.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/TextReplace.h"

REFLECT_TYPE(AutoLocalizeTextUI, engine::Component) {
  REFLECT_FIELD(textField);
  REFLECT_FIELD(sheetTitle);
  REFLECT_FIELD(textKey);
  REFLECT_METHOD(RefreshTextFromLocalization);
}

void AutoLocalizeTextUI::OnCreate() {
  textAligner = engine::Ref<FixVerticalAlign>(Object().Get<FixVerticalAlign>());
  hasTextAligner = static_cast<bool>(textAligner);
}

void AutoLocalizeTextUI::OnEnable() {
  GameManager* manager = GameManager::UnsafeInstance();
  // Remembered so that OnDisable removes the token from the manager that issued it, even if
  // another is current by then.
  gm_ = engine::Ref<GameManager>(manager);
  if (manager != nullptr) {
    refreshToken_ = manager->RefreshLanguageText.Add(*this, [this] { RefreshTextFromLocalization(); });
  }
  // Runs even without a manager, and picks up a language change that happened while this was
  // disabled.
  RefreshTextFromLocalization();
}

void AutoLocalizeTextUI::OnDisable() {
  if (GameManager* manager = gm_.Get()) manager->RefreshLanguageText.Remove(refreshToken_);
  refreshToken_ = 0;
  gm_.Reset();
}

void AutoLocalizeTextUI::RefreshTextFromLocalization() {
  using localisation_detail::ReplaceAll;
  engine::UiText* field = textField.Get();
  if (field == nullptr) return;
  const std::string text = Tolvane::Localization::Language::Get(textKey, sheetTitle);
  // The first pattern is a backslash followed by n, so A\nB<br>C ends up as three lines.
  field->text = ReplaceAll(ReplaceAll(text, "\\n", "\n"), "<br>", "\n");
  if (FixVerticalAlign* aligner = hasTextAligner ? textAligner.Get() : nullptr) aligner->AlignText();
}
