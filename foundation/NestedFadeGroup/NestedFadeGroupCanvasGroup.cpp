/*
 * Copies the total alpha into a canvas group, and marks the binding during static initialisation
 * for objects that have a canvas group or a canvas.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupCanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

namespace Tolvane {

namespace {
const bool bridged =
    NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupCanvasGroup, engine::UiCanvasGroup, engine::UiCanvas>();
}  // namespace

void NestedFadeGroupCanvasGroup::OnCreate() {
  // The base step is still needed, as it turns exclude into a parent override.
  NestedFadeGroupBase::OnCreate();
  // Done at creation so that GetMissingReferences finds the group when the first alpha is pushed.
  if (Object().Get<engine::UiCanvasGroup>() == nullptr) Object().AddComponent<engine::UiCanvasGroup>();
}

void NestedFadeGroupCanvasGroup::GetMissingReferences() {
  if (!canvasGroup) canvasGroup = Object().Get<engine::UiCanvasGroup>();
}

void NestedFadeGroupCanvasGroup::OnAlphaChanged(float alpha) {
  engine::UiCanvasGroup* g = canvasGroup.Get();
  if (!HasTarget(g != nullptr, "canvas group")) return;
  g->alpha = alpha;
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupCanvasGroup, Tolvane::NestedFadeGroupBase) { REFLECT_FIELD(canvasGroup); }
