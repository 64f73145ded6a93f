/*
 * Turns the abstract submit or cancel action into the button whose glyph is shown, using the
 * accept and reject style the platform reports for the active gamepad. MENU_CANCEL is the fallback
 * for a missing platform, an unknown style or any other action.
 */
#include "ui/menus/MenuButtonIcon.h"

#include "engine/reflect/Reflect.h"
#include "input/InputHandler.h"

using GlobalEnums::HeroActionButton;

GlobalEnums::HeroActionButton MenuButtonIcon::Action() const {
  const Platform* platform = Platform::Current();
  if (platform == nullptr) return HeroActionButton::MENU_CANCEL;
  const InputHandler* input = InputHandler::Instance;
  const auto style =
      platform->GetAcceptRejectInputStyle(input != nullptr ? input->activeGamepadType : GlobalEnums::GamepadType::NONE);
  const bool japanese = style == Platform::AcceptRejectInputStyles::JapaneseStyle;
  if (style != Platform::AcceptRejectInputStyles::NonJapaneseStyle && !japanese) return HeroActionButton::MENU_CANCEL;
  // The two styles swap the same pair: submit is JUMP normally and CAST in the Japanese style, and
  // cancel takes the other one.
  switch (menuAction) {
    case Platform::MenuActions::Submit: return japanese ? HeroActionButton::CAST : HeroActionButton::JUMP;
    case Platform::MenuActions::Cancel: return japanese ? HeroActionButton::JUMP : HeroActionButton::CAST;
    default: return HeroActionButton::MENU_CANCEL;
  }
}

REFLECT_TYPE(MenuButtonIcon, ActionButtonIconBase) { REFLECT_FIELD(menuAction); }
