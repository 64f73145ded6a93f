#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform lets another user engage.
class MenuButtonSwitchUserListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
