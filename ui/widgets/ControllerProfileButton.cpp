/*
 * Drives the two side cursors from select and deselect events and refuses to leave the menu
 * without a selection. A deselect is judged only at the end of the frame: if something else is
 * selected by then the cursors hide, otherwise the remembered object is selected again without
 * sound.
 */
#include "ui/widgets/ControllerProfileButton.h"

#include "engine/anim/StateAnimator.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "presentation/audio/MenuAudioController.h"

REFLECT_TYPE(ControllerProfileButton, engine::Component) {
  REFLECT_FIELD(leftCursor);
  REFLECT_FIELD(rightCursor);
  REFLECT_FIELD(highlightCursor);
  REFLECT_FIELD(uiAudioPlayer);
}

void ControllerProfileButton::OnSelect(engine::UiEventData&) {
  for (engine::StateAnimator* cursor : {leftCursor.Get(), rightCursor.Get()}) {
    if (cursor == nullptr) continue;
    // The opposite trigger is cleared first, so a hide still pending from a quick deselect cannot
    // play after the show.
    cursor->ClearTrigger("hide");
    cursor->SetTrigger("show");
  }
  if (dontPlaySelectSound) {
    // The switch covers one select only; the next one sounds again.
    dontPlaySelectSound = false;
    return;
  }
  if (MenuAudioController* audio = uiAudioPlayer.Get()) audio->PlaySelect();
}

void ControllerProfileButton::OnDeselect(engine::UiEventData&) {
  if (Object().ActiveInTree()) StartRoutine(ValidateDeselect());
}

engine::Routine ControllerProfileButton::ValidateDeselect() {
  engine::UiEventSystem* es = engine::UiEventSystem::Current();
  // Read before the wait, because by the end of the frame the event system may hold another object
  // or none.
  prevSelectedObject = engine::Ref<engine::SceneObject>(es != nullptr ? es->Selected() : nullptr);
  co_await engine::WaitEndOfFrame{};
  es = engine::UiEventSystem::Current();
  if (es == nullptr) co_return;
  if (es->Selected() != nullptr) {
    for (engine::StateAnimator* cursor : {leftCursor.Get(), rightCursor.Get()}) {
      if (cursor == nullptr) continue;
      cursor->ClearTrigger("show");
      cursor->SetTrigger("hide");
    }
    co_return;
  }
  // Straight back, without waiting for input.
  dontPlaySelectSound = true;
  // The silent switch has to be set before this call, since the select it causes is what reads and
  // clears it.
  es->SetSelected(prevSelectedObject.Get());
}

void ControllerProfileButton::OnSubmit(engine::UiEventData&) {
  if (engine::UiImage* highlight = highlightCursor.Get()) highlight->Object().SetActive(true);
}

void ControllerProfileButton::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }
