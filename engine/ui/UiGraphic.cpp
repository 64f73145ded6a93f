#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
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

float UiGraphic::DrawnAlpha() const { return color.a * UiCanvasGroup::EffectiveAlpha(Object()); }

bool UiGraphic::IsHitCandidate() const {
  return IsActiveAndEnabled() && raycastTarget && RectOf() != nullptr && Canvas() != nullptr;
}

}  // namespace engine
