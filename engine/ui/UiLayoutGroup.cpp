/*
 * Places child rectangles one after another by rewriting their anchors, size and position, and
 * measures the resulting stack. Both operations use the same child walk, so inactive children and
 * those without a UiRect take no space in either. The group's own rectangle is not resized.
 */
#include "engine/ui/UiLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiRect.h"

REFLECT_ENUM(engine::UiLayoutDirection, "UiLayoutDirection") {
  REFLECT_ENUM_VALUE(Vertical);
  REFLECT_ENUM_VALUE(Horizontal);
}

REFLECT_TYPE(engine::UiLayoutGroup, engine::Component) {
  REFLECT_FIELD(direction);
  REFLECT_FIELD(spacing);
  REFLECT_FIELD(padding);
}

namespace engine {

namespace {

template <class F>
void ForEachChildRect(const engine::Transform& parent, F visit) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    SceneObject& child = parent.Child(i)->Object();
    if (!child.OwnActive()) continue;
    if (UiRect* r = child.Get<UiRect>()) visit(*r);
  }
}

}  // namespace

void UiLayoutGroup::Arrange() {
  const bool vertical = direction == UiLayoutDirection::Vertical;
  float cursor = vertical ? padding.y : padding.x;
  ForEachChildRect(Transform(), [&](UiRect& r) {
    // Read before the anchors change, since a stretched child's size depends on them. Coinciding
    // anchors span nothing, so storing this size in sizeDelta keeps it.
    const Vec2 size = r.Rect().Size();
    r.anchorMin = Vec2(0.0f, 1.0f);
    r.anchorMax = Vec2(0.0f, 1.0f);
    r.sizeDelta = size;
    if (vertical) {
      // Y points up, so moving down is negative. With cursor 10, height 40 and pivot.y 0.5 the
      // pivot lands at -30, covering -10 to -50.
      r.anchoredPosition = Vec2(padding.x + r.pivot.x * size.x, -(cursor + (1.0f - r.pivot.y) * size.y));
      cursor += size.y + spacing;
    } else {
      r.anchoredPosition = Vec2(cursor + r.pivot.x * size.x, -(padding.y + (1.0f - r.pivot.y) * size.y));
      cursor += size.x + spacing;
    }
  });
}

float UiLayoutGroup::ContentLength() const {
  const bool vertical = direction == UiLayoutDirection::Vertical;
  float total = vertical ? padding.y + padding.w : padding.x + padding.z;
  int count = 0;
  ForEachChildRect(Transform(), [&](UiRect& r) {
    const Vec2 size = r.Rect().Size();
    total += vertical ? size.y : size.x;
    ++count;
  });
  if (count > 1) total += spacing * float(count - 1);
  return total;
}

}  // namespace engine
