#include "ui/widgets/MenuSelectable.h"

#include "engine/reflect/Reflect.h"

void MenuSelectable::OnSelect(engine::UiEventData& eventData) {
  UiSelectable::OnSelect(eventData);
  if (interactable) OnSelected.Raise(this);
  dontPlaySelectSound = false;
}

REFLECT_TYPE(MenuSelectable, engine::UiSelectable) {
  REFLECT_FIELD(cancelAction);
  REFLECT_FIELD(dontPlaySelectSound);
}
