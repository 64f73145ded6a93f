#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled unless the entry is wanted only in the Chinese build.
class MenuButtonChineseListCondition : public MenuButtonListCondition {
 public:
  bool isChineseBuildDesired = false;
  bool IsFulfilled() override;
};
