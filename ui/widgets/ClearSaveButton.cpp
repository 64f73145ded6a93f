/*
 * Turns a press into a deselect and passes a selection on when the entry's canvas group is not
 * interactable. The hand-off goes through a routine, so the event system's selection changes at
 * the end of the frame and not inside the select event.
 */
#include "ui/widgets/ClearSaveButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "ui/SaveSlotButton.h"

REFLECT_TYPE(ClearSaveButton, MenuButton) { REFLECT_FIELD(saveSlotButton); }

void ClearSaveButton::OnSubmit(engine::UiEventData&) { ForceDeselect(); }

void ClearSaveButton::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }

void ClearSaveButton::OnSelect(engine::UiEventData& eventData) {
  MenuButton::OnSelect(eventData);
  const engine::UiCanvasGroup* group = Object().Get<engine::UiCanvasGroup>();
  // Without a group of its own the button counts as visible and keeps the selection.
  if (group == nullptr || group->interactable) return;
  engine::UiSelectable* left = navigation.selectOnLeft.Get();
  StartRoutine(SelectAfterFrame(engine::Ref<engine::SceneObject>(left != nullptr ? &left->Object() : nullptr)));
}

// The target is held by reference because it may be destroyed before the frame ends; it is looked
// up again after the wait.
engine::Routine ClearSaveButton::SelectAfterFrame(engine::Ref<engine::SceneObject> target) {
  co_await engine::WaitEndOfFrame{};
  // No neighbour to hand to: the selection stays rather than being cleared.
  engine::SceneObject* object = target.Get();
  engine::UiEventSystem* es = engine::UiEventSystem::Current();
  if (object != nullptr && es != nullptr) es->SetSelected(object);
}
