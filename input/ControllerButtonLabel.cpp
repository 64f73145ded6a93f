/*
 * Writes one localised text into the UiText of its own object each time it is enabled. The text
 * comes from a fixed key if one is set, otherwise from the action that the input handler finds for
 * the button. The references are taken at creation, which must come before the first enable.
 */
#include "input/ControllerButtonLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputAction.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"

#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "ui/menus/UIManager.h"
#include "ui/localisation/Localization/Language.h"

void ControllerButtonLabel::OnCreate() {
  if (GameManager* manager = GameManager::UnsafeInstance()) ih = manager->inputHandler;
  ui = engine::Ref<UIManager>(UIManager::instance());
  buttonText = engine::Ref<engine::UiText>(Object().Get<engine::UiText>());
}

void ControllerButtonLabel::OnEnable() {
  engine::UiText* text = buttonText.Get();
  if (text == nullptr) return;
  if (!overrideLabelKey.empty()) {
    text->text = Tolvane::Localization::Language::Get(overrideLabelKey, "MainMenu");
    return;
  }
  ShowCurrentBinding();
}

// Goes from button to action to label key to text. With no button, no handler or no action bound,
// the key stays CTRL_UNMAPPED. It does not look at overrideLabelKey, so a call on a label with a
// fixed key replaces that text.
void ControllerButtonLabel::ShowCurrentBinding() {
  engine::UiText* text = buttonText.Get();
  if (text == nullptr) return;
  std::string key = "CTRL_UNMAPPED";
  const InputHandler* input = ih.Get();
  if (controllerButton != engine::InputControlType::None && input != nullptr) {
    if (const engine::InputAction* action = input->GetActionForMappableControllerButton(controllerButton)) {
      key = input->ActionButtonLocalizedKey(*action);
    }
  }
  text->text = Tolvane::Localization::Language::Get(key, "MainMenu");
}

REFLECT_TYPE(ControllerButtonLabel, engine::Component) {
  REFLECT_FIELD(overrideLabelKey);
  REFLECT_FIELD(controllerButton);
  REFLECT_FIELD_NOSAVE(buttonText);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(ui);
  REFLECT_METHOD(ShowCurrentBinding);
}
