#include "input/MappableKey.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAction.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include "flow/GameManager.h"
#include "input/UIButtonSkins.h"
#include "ui/UIManager.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/Localization/Language.h"

namespace {

// The text box keeps its vertical place and takes the layout's position and width.
void PlaceText(engine::UiText& text, float x, float width) {
  if (engine::UiRect* rect = text.Object().Get<engine::UiRect>()) {
    rect->anchoredPosition.x = x;
    rect->sizeDelta.x = width;
  }
}

}  // namespace

void MappableKey::Setup() {
  active = true;
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) ih = manager->inputHandler;
  if (UIManager* menus = UIManager::instance()) uibs = menus->uiButtonSkins;
}

void MappableKey::OnStart() {
  if (!active) Setup();
}

void MappableKey::OnEnable() {
  if (!active) Setup();
  GetBinding();
}

engine::InputAction* MappableKey::playerAction() const {
  const InputHandler* input = ih.Get();
  return input != nullptr ? input->ActionButtonToPlayerAction(actionButtonType) : nullptr;
}

void MappableKey::GetBinding() {
  const InputHandler* input = ih.Get();
  const engine::InputAction* action = playerAction();
  currentBinding = input != nullptr && action != nullptr ? input->GetKeyBindingForAction(*action)
                                                         : InputHandler::KeyOrMouseBinding{};
}

void MappableKey::ShowCurrentBinding() {
  if (!active) Setup();
  UIButtonSkins* skins = uibs.Get();
  engine::UiImage* image = keymapSprite.Get();
  engine::UiText* text = keymapText.Get();
  if (skins == nullptr) return;
  FixVerticalAlign* align = text != nullptr ? text->Object().Get<FixVerticalAlign>() : nullptr;
  const engine::InputAction* action = playerAction();
  if (currentBinding.IsNone() || action == nullptr) {
    if (image != nullptr) image->sprite = skins->blankKey;
    if (text != nullptr) {
      text->text = Tolvane::Localization::Language::Get("KEYBOARD_UNMAPPED", "MainMenu");
      text->fontSize = static_cast<float>(blankFontSize);
      text->alignment = blankAlignment;
      text->bestFit = blankBestFit;
      text->horizontalOverflow = blankOverflow;
    }
    if (align != nullptr) align->AlignText();
    return;
  }
  const std::optional<ButtonSkin> skin = skins->GetKeyboardSkinFor(*action);
  if (image != nullptr) image->sprite = skin ? skin->sprite : nullptr;
  if (text != nullptr && skin) {
    text->text = skin->symbol;
    switch (skin->skinType) {
      case GlobalEnums::ButtonSkinType::WIDE:
        text->fontSize = static_cast<float>(wideFontSize);
        text->alignment = wideAlignment;
        PlaceText(*text, wideX, wideWidth);
        text->bestFit = wideBestFit;
        text->horizontalOverflow = wideHOverflow;
        break;
      case GlobalEnums::ButtonSkinType::SQUARE:
        text->fontSize = static_cast<float>(sqrFontSize);
        text->alignment = sqrAlignment;
        PlaceText(*text, sqrX, sqrWidth);
        text->bestFit = sqrBestFit;
        text->bestFitMin = static_cast<float>(sqrMinFont);
        text->bestFitMax = static_cast<float>(sqrMaxFont);
        text->horizontalOverflow = sqrHOverflow;
        break;
      default:
        text->alignment = skins->labelAlignment;
        break;
    }
  }
  if (image != nullptr && !image->sprite) {
    engine::Log::Error("Could not find a suitable skin for the new button map: " + currentBinding.ToString());
    image->sprite = skins->blankKey;
  }
  if (align != nullptr) align->AlignTextKeymap();
}

void MappableKey::AbortRebind() {
  if (isListening) isListening = false;
}

void MappableKey::StopActionListening() {
  if (engine::InputAction* action = playerAction()) action->StopListening();
}

REFLECT_TYPE(MappableKey, engine::Component) {
  REFLECT_FIELD(sqrX);
  REFLECT_FIELD(sqrWidth);
  REFLECT_FIELD(sqrBestFit);
  REFLECT_FIELD(sqrFontSize);
  REFLECT_FIELD(sqrMinFont);
  REFLECT_FIELD(sqrMaxFont);
  REFLECT_FIELD(sqrHOverflow);
  REFLECT_FIELD(sqrAlignment);
  REFLECT_FIELD(wideX);
  REFLECT_FIELD(wideWidth);
  REFLECT_FIELD(wideBestFit);
  REFLECT_FIELD(wideFontSize);
  REFLECT_FIELD(wideHOverflow);
  REFLECT_FIELD(wideAlignment);
  REFLECT_FIELD(blankX);
  REFLECT_FIELD(blankWidth);
  REFLECT_FIELD(blankBestFit);
  REFLECT_FIELD(blankFontSize);
  REFLECT_FIELD(blankOverflow);
  REFLECT_FIELD(blankAlignment);
  REFLECT_FIELD(actionButtonType);
  REFLECT_FIELD(keymapText);
  REFLECT_FIELD(keymapSprite);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(uibs);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD_NOSAVE(isListening);
  REFLECT_METHOD(ShowCurrentBinding);
  REFLECT_METHOD(AbortRebind);
  REFLECT_METHOD(StopActionListening);
}
