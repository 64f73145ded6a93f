/*
 * Ends the prompt's routine and registers the popup for reflection.
 */
#include "ui/CinematicSkipPopup.h"

#include "engine/reflect/Reflect.h"

void CinematicSkipPopup::Hide() {
  if (showRoutine.IsRunning()) StopRoutine(showRoutine);
  // The handle is reset even when the routine had already ended.
  showRoutine = engine::RoutineHandle();
  isShowing = false;
}

REFLECT_TYPE(CinematicSkipPopup, engine::Component) {
  REFLECT_FIELD_NOSAVE(isShowing);
  REFLECT_METHOD(Hide);
}
