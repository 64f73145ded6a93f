#include "foundation/NestedFadeGroup/NestedFadeGroupCurveAnimator.h"

#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

float NestedFadeGroupCurveAnimator::Value() const {
  const NestedFadeGroupBase* g = group.Get();
  return g != nullptr ? g->AlphaSelf() : 0.0f;
}

void NestedFadeGroupCurveAnimator::SetValue(float value) {
  if (NestedFadeGroupBase* g = group.Get()) g->SetAlphaSelf(value);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupCurveAnimator, Tolvane::SharedUtils::FloatCurveAnimator) {
  REFLECT_FIELD(group);
}
