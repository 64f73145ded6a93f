#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform has no native achievements dialog.
class MenuButtonAchievementListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
