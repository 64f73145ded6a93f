/*
 * Keeps a rectangle at the height of a scrollbar's value. OnCreate finds the rectangle and, if
 * none was assigned, a scrollbar among the parents; OnStart then subscribes UpdatePosition to its
 * change event.
 */
#include "ui/widgets/ScrollBarHandle.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"

REFLECT_TYPE(ScrollBarHandle, engine::Component) {
  REFLECT_FIELD(scrollBar);
  REFLECT_METHOD(UpdatePosition);
}

void ScrollBarHandle::OnCreate() {
  trans = engine::Ref<engine::UiRect>(Object().Get<engine::UiRect>());
  if (scrollBar.Get() == nullptr) scrollBar = engine::Ref<engine::UiScrollbar>(Object().GetInParents<engine::UiScrollbar>());
}

void ScrollBarHandle::OnStart() {
  engine::UiScrollbar* bar = scrollBar.Get();
  if (bar == nullptr) return;
  const engine::Ref<ScrollBarHandle> self(this);
  // The listener captures a Ref, not a bare pointer, so a change reported after this component is
  // gone finds null and does nothing.
  bar->changed.AddListener([self](float value) {
    if (ScrollBarHandle* handle = self.Get()) handle->UpdatePosition(value);
  });
}

void ScrollBarHandle::UpdatePosition(float value) {
  engine::UiRect* rect = trans.Get();
  if (rect == nullptr) return;
  // Pivot and anchors share one point: at value 0.25 the point a quarter up the rectangle is tied
  // to the point a quarter up its parent.
  const engine::Vec2 place(0.5f, value);
  rect->pivot = place;
  rect->anchorMin = place;
  rect->anchorMax = place;
}
