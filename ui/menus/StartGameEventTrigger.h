#pragma once

#include "engine/ui/UiHandlers.h"
#include "ui/menus/MenuButtonListCondition.h"

// A play-mode button: starts a new game in its mode, and exists in its list only once that
// mode is unlocked.
class StartGameEventTrigger : public MenuButtonListCondition, public engine::IUiSubmitHandler,
                              public engine::IUiPointerClickHandler {
 public:
  bool permaDeath = false;
  bool bossRush = false;

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  bool IsFulfilled() override;
};
