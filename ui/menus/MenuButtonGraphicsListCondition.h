#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform shows graphics settings.
class MenuButtonGraphicsListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
