/*
 * Passes the end of the logo animation on to the StartManager, and does nothing when none is set.
 */
#include "world/props/TitleLogo.h"

#include "engine/reflect/Reflect.h"
#include "flow/StartManager.h"

REFLECT_TYPE(TitleLogo, engine::Component) {
  REFLECT_FIELD(startManager);
  REFLECT_METHOD(AnimationFinished);
}

void TitleLogo::AnimationFinished() {
  if (StartManager* manager = startManager.Get()) manager->SwitchToMenuScene();
}
