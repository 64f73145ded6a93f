#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSelectable.h"
#include "ui/GlobalEnums.UI.h"
#include "ui/widgets/IPlaySelectSound.h"

class MenuAudioController;
class MenuButtonList;
namespace engine {
class StateAnimator;
class UiEventSystem;
class UiEventTrigger;
}  // namespace engine

// A focusable entry of the game's menus: the toolkit's selectable with explicit navigation,
// cursor animators shown while it is selected, menu sounds, and a cancel press that runs a
// fixed menu change of the UI manager. A selection lost to a click on empty space is given
// back once input is accepted again.
class MenuSelectable : public engine::UiSelectable, public IPlaySelectSound {
 public:
  // Called with the widget that was selected.
  using OnSelectedEvent = engine::Event<MenuSelectable*>;

  // Raised with the widget each time it is selected while interactable.
  OnSelectedEvent OnSelected;
  GlobalEnums::CancelAction cancelAction = GlobalEnums::CancelAction::DoNothing;
  engine::Ref<engine::StateAnimator> leftCursor;
  engine::Ref<engine::StateAnimator> rightCursor;
  engine::Ref<engine::StateAnimator> selectHighlight;
  bool playSubmitSound = true;
  engine::Ref<engine::StateAnimator> descriptionText;
  engine::Ref<MenuAudioController> uiAudioPlayer;
  // The selection when the last deselect began.
  engine::Ref<engine::SceneObject> prevSelectedObject;
  // One-shot: suppresses the select sound of the next select, then clears itself.
  bool dontPlaySelectSound = false;
  // Set by ForceDeselect, consumed by the deselect check.
  bool deselectWasForced = false;
  // Found lazily among the ancestors.
  engine::Ref<MenuButtonList> parentList;
  engine::Ref<engine::UiEventTrigger> eventTrigger;
  bool hasCancelEventTrigger = false;

  static const int _showPropId;
  static const int _hidePropId;

  void OnCancel(engine::UiEventData& eventData) override;
  bool DontPlaySelectSound() const override { return dontPlaySelectSound; }
  void DontPlaySelectSound(bool value) override { dontPlaySelectSound = value; }
  // Called once a deselect has been confirmed.
  virtual void OnDeselected(engine::UiEventData& eventData);

  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;

  // Takes the menu sound player: the boot scene's own, else the UI manager's.
  void HookUpAudioPlayer();
  void HookUpEventTrigger();
  void CacheCancelEvent();
  // Clears the selection when it is this widget, marking the deselect as wanted.
  void ForceDeselect();
  void PlaySubmitSound();
  void PlayCancelSound();
  void PlaySelectSound();

  // The deselect check: hides the cursors once the selection has moved on, or gives the
  // selection back when it was lost without a new one.
  engine::Routine ValidateDeselect(engine::UiEventData eventData);

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 protected:
  // Shows or hides the four animators of the selected look.
  void ShowCursors(bool show);
  static void ShowTrigger(engine::StateAnimator* animator, bool show);
  static engine::UiEventSystem* EventSystem();
};
