/*
 * Restores a selection that vanished without being asked to, and drives two cursors and the sounds
 * around it. A deselect starts a routine that waits, checks whether anything is selected, and then
 * either puts the old object back or hides the cursors. ForceDeselect sets deselectWasForced to
 * tell the routine that the loss was intended. Cancel and simulated submit both go through it.
 */
#include "ui/widgets/MenuPreventDeselect.h"

#include "engine/anim/StateAnimator.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "input/InputHandler.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/CancelActions.h"

const int MenuPreventDeselect::_showProp = engine::StateAnimator::NameHash("show");
const int MenuPreventDeselect::_hideProp = engine::StateAnimator::NameHash("hide");

REFLECT_TYPE(MenuPreventDeselect, engine::Component) {
  REFLECT_FIELD(cancelAction);
  REFLECT_FIELD(leftCursor);
  REFLECT_FIELD(rightCursor);
  REFLECT_FIELD(playSelectSound);
  REFLECT_FIELD(uiAudioPlayer);
  REFLECT_METHOD(ForceDeselect);
  REFLECT_METHOD(SimulateSubmit);
}

namespace {

// With no input handler this is false, so the waiting loop in ValidateDeselect goes on until one
// exists and accepts input.
bool HandlerAcceptsInput() {
  const InputHandler* input = InputHandler::Instance;
  return input != nullptr && input->acceptingInput;
}

engine::SceneObject* CurrentSelection() {
  const engine::UiEventSystem* es = engine::UiEventSystem::Current();
  return es != nullptr ? es->Selected() : nullptr;
}

}  // namespace

void MenuPreventDeselect::OnStart() { HookUpAudioPlayer(); }

void MenuPreventDeselect::HookUpAudioPlayer() {
  if (uiAudioPlayer.Get() != nullptr) return;
  if (UIManager* ui = UIManager::instance()) uiAudioPlayer = ui->uiAudioPlayer;
}

void MenuPreventDeselect::OnSelect(engine::UiEventData&) {
  for (engine::StateAnimator* cursor : {leftCursor.Get(), rightCursor.Get()}) {
    if (cursor == nullptr) continue;
    cursor->SetTrigger(_showProp);
    // The opposite trigger is cleared so that a hide still pending cannot play after the show.
    cursor->ClearTrigger(_hideProp);
  }
  if (!playSelectSound || dontPlaySelectSound) {
    // The mute lasts for one selection: it is used up here, and the next select sounds again if
    // playSelectSound allows it.
    dontPlaySelectSound = false;
    return;
  }
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlaySelect();
}

void MenuPreventDeselect::OnDeselect(engine::UiEventData&) {
  if (Object().ActiveInTree()) StartRoutine(ValidateDeselect());
}

void MenuPreventDeselect::HideCursors() {
  for (engine::StateAnimator* cursor : {leftCursor.Get(), rightCursor.Get()}) {
    if (cursor == nullptr) continue;
    cursor->ClearTrigger(_showProp);
    cursor->SetTrigger(_hideProp);
  }
}

engine::Routine MenuPreventDeselect::ValidateDeselect() {
  // Read before the first wait, because by the end of the frame the selection may be empty or
  // another object.
  prevSelectedObject = engine::Ref<engine::SceneObject>(CurrentSelection());
  co_await engine::WaitEndOfFrame{};
  if (CurrentSelection() == nullptr && !deselectWasForced) {
    while (!HandlerAcceptsInput()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Checked again after the waits, since something else may have been selected meanwhile; in
    // that case the cursors are hidden instead.
    if (CurrentSelection() == nullptr && !deselectWasForced) {
      engine::SceneObject* previous = prevSelectedObject.Get();
      engine::UiEventSystem* es = engine::UiEventSystem::Current();
      if (es != nullptr && previous != nullptr && previous->ActiveInTree()) {
        // Set before SetSelected so that the restored selection makes no select sound.
        dontPlaySelectSound = true;
        deselectWasForced = false;
        es->SetSelected(previous);
      }
      co_return;
    }
  }
  // Unlike the selectables, the forced mark stays set here.
  HideCursors();
}

void MenuPreventDeselect::OnCancel(engine::UiEventData&) {
  if (cancelAction == GlobalEnums::CancelAction::DoNothing) return;
  // Comes before the action, so a selection made by the action is not cleared again.
  ForceDeselect();
  if (!CancelActions::Perform(cancelAction, CancelActions::Control::PreventDeselect)) return;
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlayCancel();
}

void MenuPreventDeselect::ForceDeselect() {
  engine::UiEventSystem* es = engine::UiEventSystem::Current();
  if (es == nullptr || es->Selected() == nullptr) return;
  // Marked before the selection is cleared, because clearing it can start ValidateDeselect, which
  // reads the mark.
  deselectWasForced = true;
  es->SetSelected(nullptr);
}

void MenuPreventDeselect::SimulateSubmit() {
  ForceDeselect();
  const UIManager* ui = UIManager::instance();
  // Uses the UI manager's player rather than this component's own, and plays even if nothing was
  // selected.
  if (MenuAudioController* audio = ui != nullptr ? ui->uiAudioPlayer.Get() : nullptr) audio->PlaySubmit();
}
