/*
 * Flips an on/off state on a left click or a submit, both through Flip, which ignores them while
 * the widget is inactive or not interactable. SetIsOn called from code bypasses that check.
 */
#include "engine/ui/UiToggle.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::UiToggle, engine::UiSelectable) {
  REFLECT_PROPERTY(isOn, IsOn, SetIsOn);
  REFLECT_METHOD(SetIsOn);
  REFLECT_METHOD(SetIsOnQuiet);
}

namespace engine {

void UiToggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (notify) changed.Invoke(isOn_);
}

void UiToggle::Flip() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void UiToggle::OnPointerClick(UiPointerEventData& eventData) {
  if (eventData.button == UiPointerButton::Left) Flip();
}

void UiToggle::OnSubmit(UiEventData&) { Flip(); }

}  // namespace engine
