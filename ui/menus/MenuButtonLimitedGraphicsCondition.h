#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform does not limit the graphics settings.
class MenuButtonLimitedGraphicsCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
