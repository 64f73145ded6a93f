#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled on the desktop players and editors (macOS, Windows, Linux), inverted by `flip`.
class MenuButtonAdvancedControllerListCondition : public MenuButtonListCondition {
 public:
  bool flip = false;
  bool IsFulfilled() override;
};
