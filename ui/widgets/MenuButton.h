#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/MenuSelectable.h"

// A plain menu press. Its action is bound in scene data to the toolkit's submit event; the
// button only gives the feedback: the flash, the deselect and the submit sound.
class MenuButton : public MenuSelectable {
 public:
  enum class MenuButtonType : int32_t { Proceed = 0, Activate = 1 };

  MenuButtonType buttonType = MenuButtonType::Proceed;
  engine::Ref<engine::StateAnimator> flashEffect;

  static const int _flashId;

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;

  // Only the sound player: buttons never look for an event trigger.
  void OnStart() override;

 protected:
  void Flash();
};
