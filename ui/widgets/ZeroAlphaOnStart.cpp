/*
 * Sets the canvas group's alpha to zero at start; without a group it does nothing.
 */
#include "ui/widgets/ZeroAlphaOnStart.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"

REFLECT_TYPE(ZeroAlphaOnStart, engine::Component) {}

void ZeroAlphaOnStart::OnStart() {
  if (engine::UiCanvasGroup* group = Object().Get<engine::UiCanvasGroup>()) group->alpha = 0.0f;
}
