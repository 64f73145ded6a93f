/*
 * Gives a menu entry its selected look, its sounds and its cancel behaviour. A select shows the
 * cursors at once, but a deselect only starts ValidateDeselect, which hides them after it has seen
 * where the selection went. Two flags carry intent across those frames: deselectWasForced marks a
 * loss as deliberate, and dontPlaySelectSound keeps a returned selection silent. OnCancel ties
 * these together by forcing the deselect before it performs the menu action.
 */
#include "ui/widgets/MenuSelectable.h"

#include <string>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiEventTrigger.h"
#include "input/InputHandler.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/CancelActions.h"

const int MenuSelectable::_showPropId = engine::StateAnimator::NameHash("show");
const int MenuSelectable::_hidePropId = engine::StateAnimator::NameHash("hide");

namespace {

constexpr const char* BootSceneName = "Pre_Menu_Intro";

// A missing input handler counts as not accepting, so the deselect check goes on waiting.
bool AcceptingInput() {
  const InputHandler* input = InputHandler::Instance;
  return input != nullptr && input->acceptingInput;
}

}  // namespace

engine::UiEventSystem* MenuSelectable::EventSystem() { return engine::UiEventSystem::Current(); }

void MenuSelectable::ShowTrigger(engine::StateAnimator* animator, bool show) {
  if (animator == nullptr) return;
  // Triggers stay set until a transition uses them, so a pending opposite one is cleared first;
  // otherwise a quick select and deselect could play both.
  animator->ClearTrigger(show ? _hidePropId : _showPropId);
  animator->SetTrigger(show ? _showPropId : _hidePropId);
}

void MenuSelectable::ShowCursors(bool show) {
  ShowTrigger(leftCursor.Get(), show);
  ShowTrigger(rightCursor.Get(), show);
  ShowTrigger(selectHighlight.Get(), show);
  ShowTrigger(descriptionText.Get(), show);
}

void MenuSelectable::OnCreate() {
  UiSelectable::OnCreate();
  transition = engine::UiTransition::None;
  // Links are kept only if the mode is already explicit; a widget in another mode starts with
  // none.
  if (navigation.mode != engine::UiNavigationMode::Explicit) navigation = engine::UiNavigation::Explicit();
}

void MenuSelectable::OnEnable() {
  UiSelectable::OnEnable();
  CacheCancelEvent();
}

void MenuSelectable::OnStart() {
  HookUpAudioPlayer();
  HookUpEventTrigger();
}

void MenuSelectable::HookUpAudioPlayer() {
  if (!engine::App::IsPlaying()) return;
  if (engine::World::ActiveScene().Name() == BootSceneName) {
    uiAudioPlayer = engine::Ref<MenuAudioController>(engine::World::FindFirst<MenuAudioController>());
  } else if (UIManager* ui = UIManager::instance()) {
    // Without a UI manager the player assigned beforehand stays in place.
    uiAudioPlayer = ui->uiAudioPlayer;
  }
}

void MenuSelectable::HookUpEventTrigger() {
  eventTrigger = engine::Ref<engine::UiEventTrigger>(Object().Get<engine::UiEventTrigger>());
  CacheCancelEvent();
}

// Does nothing until HookUpEventTrigger has stored a trigger, which is why that method calls it
// again after OnEnable's call.
void MenuSelectable::CacheCancelEvent() {
  if (const engine::UiEventTrigger* trigger = eventTrigger.Get()) hasCancelEventTrigger = trigger->HasCancelEntry();
}

void MenuSelectable::OnSelect(engine::UiEventData& eventData) {
  UiSelectable::OnSelect(eventData);
  if (!interactable) return;
  OnSelected.Raise(this);
  ShowCursors(true);
  if (dontPlaySelectSound) {
    // Used up here, before the check for a missing player, so a silent select logs no error
    // either.
    dontPlaySelectSound = false;
    return;
  }
  if (uiAudioPlayer.Get() == nullptr) {
    engine::Log::Error(Object().name + " doesn't have a select sound specified. " + "no menu sound player is set",
                       this);
    return;
  }
  PlaySelectSound();
}

void MenuSelectable::OnDeselect(engine::UiEventData& eventData) {
  UiSelectable::OnDeselect(eventData);
  // A widget switched off while selected has nothing left to check.
  if (Object().ActiveInTree()) StartRoutine(ValidateDeselect(eventData));
}

// The event data is taken by value because the routine runs on after the caller's event is gone.
engine::Routine MenuSelectable::ValidateDeselect(engine::UiEventData eventData) {
  // During a deselect notice the selection still answers the widget being left.
  engine::UiEventSystem* es = EventSystem();
  prevSelectedObject = engine::Ref<engine::SceneObject>(es != nullptr ? es->Selected() : nullptr);
  // By the end of the frame a move to another widget has set its new selection, so an empty one
  // now means a real loss.
  co_await engine::WaitEndOfFrame{};
  es = EventSystem();
  if ((es == nullptr || es->Selected() == nullptr) && !deselectWasForced) {
    // Lost without a new selection, as by a click on empty space.
    while (!AcceptingInput()) co_await engine::NextFrame{};
    // Input has just been accepted again; one more frame lets a new selection arrive before the
    // old one is given back.
    co_await engine::NextFrame{};
    es = EventSystem();
    if ((es == nullptr || es->Selected() == nullptr) && !deselectWasForced) {
      engine::SceneObject* previous = prevSelectedObject.Get();
      if (es != nullptr && previous != nullptr && previous->ActiveInTree()) {
        // Set before SetSelected, since the select that follows reads it. The cursors were not
        // hidden on this path, so nothing else needs undoing.
        dontPlaySelectSound = true;
        deselectWasForced = false;
        es->SetSelected(previous);
      }
      co_return;
    }
  }
  ShowCursors(false);
  OnDeselected(eventData);
  deselectWasForced = false;
}

// Hook for derived widgets. It runs after the cursors are told to hide, and not at all when the
// selection was found lost and given back.
void MenuSelectable::OnDeselected(engine::UiEventData&) {}

void MenuSelectable::OnCancel(engine::UiEventData&) {
  if (!interactable) return;
  const bool doesSomething = cancelAction != GlobalEnums::CancelAction::DoNothing;
  // Deselecting before the action marks the loss as deliberate; otherwise ValidateDeselect could
  // pull the selection back to this entry while the menu changes.
  if (doesSomething || hasCancelEventTrigger) ForceDeselect();
  if (parentList.Get() == nullptr) parentList = engine::Ref<MenuButtonList>(Object().GetInParents<MenuButtonList>());
  if (MenuButtonList* list = parentList.Get()) list->ClearLastSelected();
  CancelActions::Perform(cancelAction, CancelActions::Control::Selectable);
  // A DoNothing entry with a cancel entry of its own: the scene's entry does the work.
  if (doesSomething || hasCancelEventTrigger) PlayCancelSound();
}

void MenuSelectable::ForceDeselect() {
  engine::UiEventSystem* es = EventSystem();
  // The flag is set only when this widget really is selected. Left over from a call that
  // deselected nothing, it would make a later accidental loss look deliberate.
  if (es == nullptr || es->Selected() != &Object()) return;
  deselectWasForced = true;
  es->SetSelected(nullptr);
}

void MenuSelectable::PlaySubmitSound() {
  if (!playSubmitSound) return;
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlaySubmit();
}

void MenuSelectable::PlayCancelSound() {
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlayCancel();
}

void MenuSelectable::PlaySelectSound() {
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlaySelect();
}

REFLECT_TYPE(MenuSelectable, engine::UiSelectable) {
  REFLECT_FIELD(cancelAction);
  REFLECT_FIELD(leftCursor);
  REFLECT_FIELD(rightCursor);
  REFLECT_FIELD(selectHighlight);
  REFLECT_FIELD(playSubmitSound);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD(uiAudioPlayer);
  REFLECT_FIELD(dontPlaySelectSound);
  REFLECT_METHOD(HookUpAudioPlayer);
  REFLECT_METHOD(ForceDeselect);
  REFLECT_METHOD(PlaySubmitSound);
  REFLECT_METHOD(PlayCancelSound);
  REFLECT_METHOD(PlaySelectSound);
}
