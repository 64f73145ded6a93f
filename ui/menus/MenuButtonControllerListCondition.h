#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform shows controller settings.
class MenuButtonControllerListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
