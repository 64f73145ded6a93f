#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"
#include "ui/GlobalEnums.UI.h"

// A focusable entry of the game's menus: the toolkit's selectable with a selection event for the
// button lists, a cancel action and a one-shot switch that keeps the next select silent.
class MenuSelectable : public engine::UiSelectable {
 public:
  using OnSelectedEvent = engine::Event<MenuSelectable*>;

  // Raised with the widget each time it is selected while interactable.
  OnSelectedEvent OnSelected;
  GlobalEnums::CancelAction cancelAction = GlobalEnums::CancelAction::DoNothing;
  // One-shot: suppresses the select sound of the next select, then clears itself.
  bool dontPlaySelectSound = false;

  bool DontPlaySelectSound() const { return dontPlaySelectSound; }
  void DontPlaySelectSound(bool value) { dontPlaySelectSound = value; }

  void OnSelect(engine::UiEventData& eventData) override;
};
