#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when a platform exists and it offers save-data import.
class MenuButtonSaveImportCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
