/*
 * Sets a button glyph's action and finishes within OnEnter, without waiting for a later update.
 */
#include "ui/menus/SetMenuButtonIconAction.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "ui/menus/MenuButtonIcon.h"

REFLECT_ACTION(SetMenuButtonIconAction, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(menuAction);
}

void SetMenuButtonIconAction::Reset() {
  target = engine::ObjectParam();
  menuAction = engine::EnumParam<Platform::MenuActions>();
}

void SetMenuButtonIconAction::OnEnter() {
  if (engine::SceneObject* object = target.Get()) {
    if (MenuButtonIcon* icon = object->GetInChildren<MenuButtonIcon>(true)) {
      icon->menuAction = menuAction.Value();
      icon->RefreshButtonIcon();
    }
  }
  // Reached even when the target or its glyph is missing, so the action cannot stall.
  Finish();
}
