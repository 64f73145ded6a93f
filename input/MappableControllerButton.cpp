#include "input/MappableControllerButton.h"

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "ui/UIManager.h"
#include "ui/localisation/Localization/Language.h"

void MappableControllerButton::Setup() {
  active = true;
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  if (UIManager* menus = UIManager::instance()) uibs = menus->uiButtonSkins;
}

void MappableControllerButton::OnStart() {
  if (!active) Setup();
}

void MappableControllerButton::OnEnable() {
  if (!active) Setup();
  GetBinding();
}

engine::InputAction* MappableControllerButton::playerAction() const {
  const InputHandler* input = ih.Get();
  return input != nullptr ? input->ActionButtonToPlayerAction(actionButtonType) : nullptr;
}

void MappableControllerButton::GetBinding() {
  const InputHandler* input = ih.Get();
  const engine::InputAction* action = playerAction();
  currentBinding = input != nullptr && action != nullptr ? input->GetButtonBindingForAction(*action)
                                                         : engine::InputControlType::None;
}

void MappableControllerButton::ShowCurrentBinding() {
  if (!active) Setup();
  GetBinding();
  UIButtonSkins* skins = uibs.Get();
  engine::UiImage* image = buttonmapSprite.Get();
  engine::UiText* text = buttonmapText.Get();
  if (skins == nullptr) return;
  const engine::InputAction* action = playerAction();
  if (currentBinding != engine::InputControlType::None && action != nullptr) {
    const std::optional<ButtonSkin> skin = skins->GetControllerButtonSkinFor(*action);
    if (image != nullptr) {
      image->sprite = skin ? skin->sprite : nullptr;
      if (!image->sprite) {
        engine::Log::Error("Could not find a suitable skin for the new button map: " +
                           engine::ControlTypeName(currentBinding));
        image->sprite = skins->blankKey;
      }
    }
    if (text != nullptr) text->text.clear();
  } else {
    if (image != nullptr) image->sprite = skins->blankKey;
    if (text != nullptr) text->text = Tolvane::Localization::Language::Get("CTRL_UNMAPPED", "MainMenu");
  }
}

void MappableControllerButton::AbortRebind() {
  if (isListening) isListening = false;
}

void MappableControllerButton::StopActionListening() {
  if (engine::InputAction* action = playerAction()) action->StopListening();
}

REFLECT_TYPE(MappableControllerButton, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(actionButtonType);
  REFLECT_FIELD(buttonmapText);
  REFLECT_FIELD(buttonmapSprite);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(uibs);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD_NOSAVE(isListening);
  REFLECT_FIELD_NOSAVE(currentBinding);
  REFLECT_METHOD(ShowCurrentBinding);
  REFLECT_METHOD(AbortRebind);
  REFLECT_METHOD(StopActionListening);
}
