#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/widgets/MenuOptionHorizontal.h"

class MenuStyles;

// The extras row that picks among the available menu styles.
class MenuStyleSetting : public MenuOptionHorizontal {
 public:
  engine::Ref<MenuStyles> styles;
  // For each option shown, the index of its style.
  std::vector<int> indexList;

  void OnEnable() override;
  void OnMove(engine::UiAxisEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;

  void UpdateStyle();
};
