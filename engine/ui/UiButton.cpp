/*
 * Left clicks and submits both end in Press, which tests the button's state itself, so calls from
 * code or reflection pass the same gate.
 */
#include "engine/ui/UiButton.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::UiButton, engine::UiSelectable) { REFLECT_METHOD(Press); }

namespace engine {

void UiButton::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void UiButton::OnPointerClick(UiPointerEventData& eventData) {
  if (eventData.button != UiPointerButton::Left) return;
  Press();
}

void UiButton::OnSubmit(UiEventData&) { Press(); }

}  // namespace engine
