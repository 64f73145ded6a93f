/*
 * Shows a localised string in a text field and realigns the field afterwards. OnCreate settles the
 * references and the two flags that UpdateText relies on, while OnEnable and OnDisable add and
 * remove the subscription that repeats UpdateText when the game manager refreshes its language
 * texts.
 */
#include "ui/localisation/VibrationLocalisation.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/localisation/FixVerticalAlign.h"

REFLECT_TYPE(VibrationLocalisation, engine::Component) {
  REFLECT_FIELD(textField);
  REFLECT_FIELD(vibrationLocalisation);
  REFLECT_METHOD(UpdateText);
}

void VibrationLocalisation::OnCreate() {
  if (!textField) textField = engine::Ref<engine::UiText>(Object().Get<engine::UiText>());
  // The flags are set once here, so a field or aligner assigned after creation is not used.
  hasTextField = static_cast<bool>(textField);
  textAligner = engine::Ref<FixVerticalAlign>(Object().Get<FixVerticalAlign>());
  hasTextAligner = static_cast<bool>(textAligner);
  if (!hasTextField) SetEnabled(false);
}

void VibrationLocalisation::OnEnable() {
  GameManager* manager = GameManager::UnsafeInstance();
  gm_ = engine::Ref<GameManager>(manager);
  if (manager != nullptr) refreshToken_ = manager->RefreshLanguageText.Add(*this, [this] { UpdateText(); });
  UpdateText();
}

void VibrationLocalisation::OnDisable() {
  // A manager that no longer exists needs no removal; the token and reference are cleared either
  // way.
  if (GameManager* manager = gm_.Get()) manager->RefreshLanguageText.Remove(refreshToken_);
  refreshToken_ = 0;
  gm_.Reset();
}

void VibrationLocalisation::UpdateText() {
  engine::UiText* field = hasTextField ? textField.Get() : nullptr;
  if (field == nullptr) return;
  field->text = vibrationLocalisation.ToString();
  // Alignment comes after the assignment so that it works on the new text.
  if (FixVerticalAlign* aligner = hasTextAligner ? textAligner.Get() : nullptr) aligner->AlignText();
}
