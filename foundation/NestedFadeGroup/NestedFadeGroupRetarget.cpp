/*
 * Passes each alpha change on to another fade component, and forces a refresh when the target is
 * swapped.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupRetarget.h"

#include "engine/reflect/Reflect.h"

namespace Tolvane {

void NestedFadeGroupRetarget::SetTarget(NestedFadeGroupBase* value) {
  target = value;
  RefreshAlpha(true);
}

void NestedFadeGroupRetarget::OnAlphaChanged(float alpha) {
  NestedFadeGroupBase* t = target.Get();
  // Targeting itself would set its own alpha from its own alpha callback.
  if (t != nullptr && t != this) t->SetAlphaSelf(range.GetLerpedValue(alpha));
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupRetarget, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(range);
}
