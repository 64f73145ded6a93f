#pragma once

#include "ui/widgets/MenuSelectable.h"

// A row that steps left and right through a list of values.
class MenuOptionHorizontal : public MenuSelectable {
 public:
  // Index of the value shown; -1 when the current state matches no value.
  int selectedOptionIndex = 0;
};
