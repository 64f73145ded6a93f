#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/MenuSelectable.h"

class GameManager;
class InputHandler;
class UIManager;

// One of the three entries of the pause menu. A press (and, while pausing is allowed, a cancel)
// acts and then flashes, deselects and plays the submit sound.
class PauseMenuButton : public MenuSelectable {
 public:
  enum class PauseButtonType : int32_t { Continue = 0, Options = 1, Quit = 2 };

  engine::Ref<engine::StateAnimator> flashEffect;
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> ui;
  engine::Ref<InputHandler> ih;
  // Stored only; the pause entries' cancel is their own (OnCancel), never the table's.
  GlobalEnums::CancelAction cancelAction = GlobalEnums::CancelAction::DoNothing;
  PauseButtonType pauseButtonType = PauseButtonType::Continue;

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;

  void OnStart() override;

 private:
  bool PauseAllowed() const;
  // The flash, the deselect and the submit sound that follow every action.
  void Feedback();
};
