#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/widgets/MenuSelectable.h"

namespace engine {
class UiText;
}

// A row that steps left and right through a list of values.
class MenuOptionHorizontal : public MenuSelectable {
 public:
  // Where the value shown is written.
  engine::Ref<engine::UiText> optionText;
  // The values, in order.
  std::vector<std::string> optionList;
  // Index of the value shown; -1 when the current state matches no value.
  int selectedOptionIndex = 0;

  // Shows the value at `index`; an index outside the list is logged and changes nothing.
  virtual void SetOptionTo(int index);
  // Writes the value shown into the value text.
  virtual void UpdateText();
  void SetOptionList(std::vector<std::string> list) { optionList = std::move(list); }
};
