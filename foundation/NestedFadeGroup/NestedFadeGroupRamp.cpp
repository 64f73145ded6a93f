#include "foundation/NestedFadeGroup/NestedFadeGroupRamp.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void NestedFadeGroupRamp::OnCreate() {
  if (!group) group = Object().Get<NestedFadeGroupBase>();
}

void NestedFadeGroupRamp::UpdateValues(float multiplier) {
  if (NestedFadeGroupBase* g = group.Get()) g->SetAlphaSelf(alpha * multiplier);
}

void NestedFadeGroupRamp::ResetValues() {
  NestedFadeGroupBase* g = group.Get();
  if (g == nullptr) return;
  if (startAlpha) {
    g->SetAlphaSelf(*startAlpha);
  } else {
    startAlpha = g->AlphaSelf();
  }
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupRamp, Tolvane::SharedUtils::RampBase) {
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(group);
  REFLECT_PROPERTY(Alpha, Alpha, SetAlpha);
}
