/*
 * Answers what drawing and hit testing ask of a graphic, and lists a tree's graphics in the order
 * that UiHitTester walks backwards.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiRect.h"

REFLECT_TYPE(engine::UiGraphic, engine::Component) {
  REFLECT_FIELD(color);
  REFLECT_FIELD(raycastTarget);
  REFLECT_NO_FACTORY();
}

namespace engine {

UiRect* UiGraphic::RectOf() const { return Object().Get<UiRect>(); }

UiCanvas* UiGraphic::Canvas() const { return Object().GetInParents<UiCanvas>(true); }

// Alphas multiply: colour alpha 0.5 under groups giving 0.5 draws at 0.25.
float UiGraphic::DrawnAlpha() const { return color.a * UiCanvasGroup::EffectiveAlpha(Object()); }

bool UiGraphic::IsHitCandidate() const {
  return IsActiveAndEnabled() && raycastTarget && RectOf() != nullptr && Canvas() != nullptr;
}

void CollectGraphicsInDrawOrder(const Transform& root, std::vector<UiGraphic*>& out) {
  // An inactive object ends its whole branch, as nothing below it can be active.
  if (!root.Object().ActiveInTree()) return;
  for (UiGraphic* g : root.Object().GetAll<UiGraphic>()) out.push_back(g);
  // Depth first: children A (holding A1) and B give root, A, A1, B.
  for (int i = 0; i < root.ChildCount(); ++i) CollectGraphicsInDrawOrder(*root.Child(i), out);
}

}  // namespace engine
