/*
 * Scrolls a content rect under a viewport by writing the content's anchoredPosition.y. The
 * normalised position is not stored but derived from that offset and the two heights. Scrollbar
 * moves, reflected writes and ScrollToTop share SetVerticalNormalizedPosition, which updates the
 * bar quietly so that the bar does not call back into the view.
 */
#include "engine/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollbar.h"

REFLECT_TYPE(engine::UiScrollView, engine::Component) {
  REFLECT_FIELD(content);
  REFLECT_FIELD(viewport);
  REFLECT_FIELD(verticalScrollbar);
  REFLECT_PROPERTY(verticalNormalizedPosition, VerticalNormalizedPosition, SetVerticalNormalizedPosition);
  REFLECT_METHOD(ScrollToTop);
}

namespace engine {

UiRect* UiScrollView::Viewport() const {
  if (UiRect* v = viewport.Get()) return v;
  return Object().Get<UiRect>();
}

float UiScrollView::ViewportHeight() const {
  const UiRect* v = Viewport();
  return v != nullptr ? v->Rect().height : 0.0f;
}

float UiScrollView::ContentHeight() const {
  const UiRect* c = content.Get();
  return c != nullptr ? c->Rect().height : 0.0f;
}

float UiScrollView::Range() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float UiScrollView::VerticalNormalizedPosition() const {
  const UiRect* c = content.Get();
  const float range = Range();
  if (c == nullptr || range <= 0.0f) return 1.0f;
  // anchoredPosition.y is how far the content's top has moved up past the viewport's top.
  return std::clamp(1.0f - c->anchoredPosition.y / range, 0.0f, 1.0f);
}

void UiScrollView::SetVerticalNormalizedPosition(float position) {
  UiRect* c = content.Get();
  if (c == nullptr || !std::isfinite(position)) return;
  const float p = std::clamp(position, 0.0f, 1.0f);
  const float before = VerticalNormalizedPosition();
  // Read before the anchors are rewritten, so that SetSize below can restore the same height.
  const float height = ContentHeight();
  c->anchorMin = Vec2(c->anchorMin.x, 1.0f);
  c->anchorMax = Vec2(c->anchorMax.x, 1.0f);
  c->pivot = Vec2(c->pivot.x, 1.0f);
  c->SetSize(Vec2(c->Rect().width, height));
  // With content 500 high and a viewport of 200 the range is 300: position 0.25 puts y at 225 and
  // reads back as 1 - 225 / 300 = 0.25.
  c->anchoredPosition = Vec2(c->anchoredPosition.x, (1.0f - p) * Range());
  if (UiScrollbar* bar = verticalScrollbar.Get()) bar->SetValueQuiet(VerticalNormalizedPosition());
  if (VerticalNormalizedPosition() != before) changed.Invoke(VerticalNormalizedPosition());
}

void UiScrollView::OnEnable() {
  if (UiScrollbar* bar = verticalScrollbar.Get()) {
    // Remembers the bar actually subscribed to, so OnDisable removes the listener from it even if
    // verticalScrollbar has been reassigned since.
    linked_ = bar;
    linkToken_ = bar->changed.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
  }
}

void UiScrollView::OnDisable() {
  if (UiScrollbar* bar = linked_.Get()) bar->changed.RemoveListener(linkToken_);
  linked_ = nullptr;
  linkToken_ = 0;
}

}  // namespace engine
