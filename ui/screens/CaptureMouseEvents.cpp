/*
 * Logs pointer enter and exit on this element and relays both to forwardTarget.
 */
#include "ui/screens/CaptureMouseEvents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiSelectable.h"

REFLECT_TYPE(CaptureMouseEvents, engine::Component) {
  REFLECT_FIELD(forwardTarget);
}

void CaptureMouseEvents::OnPointerEnter(engine::UiPointerEventData& eventData) {
  engine::Log::Info(Object().name + "pointer enter", &Object());
  // The target receives the same event object, not a copy. With no target set, the notice is only
  // logged.
  if (engine::UiSelectable* target = forwardTarget.Get()) target->OnPointerEnter(eventData);
}

void CaptureMouseEvents::OnPointerExit(engine::UiPointerEventData& eventData) {
  engine::Log::Info(Object().name + "pointer exit", &Object());
  if (engine::UiSelectable* target = forwardTarget.Get()) target->OnPointerExit(eventData);
}
