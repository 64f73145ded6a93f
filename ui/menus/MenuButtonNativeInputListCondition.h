#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Never fulfilled: the native-input row is not offered.
class MenuButtonNativeInputListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
