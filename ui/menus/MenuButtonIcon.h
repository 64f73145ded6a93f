#pragma once

#include "input/ActionButtonIconBase.h"
#include "persistence/Platform.h"

// The glyph of the submit or cancel button of the controller in use, which follows the
// platform's accept and reject style.
class MenuButtonIcon : public ActionButtonIconBase {
 public:
  Platform::MenuActions menuAction = Platform::MenuActions::None;

  GlobalEnums::HeroActionButton Action() const override;
};
