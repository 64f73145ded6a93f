/*
 * Forwards the fade total to a property-block setter found on the same object, always as colour
 * alpha and optionally as float alpha too.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupSetMaterialPropertyBlocks.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"
#include "foundation/SharedUtils/SetMaterialPropertyBlocks.h"

namespace Tolvane {

namespace {
// The constant exists to run Mark during static initialisation, which ties this class to the
// setter type.
const bool bridgedBlocks = NestedFadeGroupBridgeAttribute::Mark<NestedFadeGroupSetMaterialPropertyBlocks,
                                                          SharedUtils::SetMaterialPropertyBlocks>();
}  // namespace

void NestedFadeGroupSetMaterialPropertyBlocks::GetMissingReferences() {
  // A reference assigned in scene data wins over the search.
  if (!setMatBlocks) setMatBlocks = Object().Get<SharedUtils::SetMaterialPropertyBlocks>();
}

void NestedFadeGroupSetMaterialPropertyBlocks::OnAlphaChanged(float alpha) {
  SharedUtils::SetMaterialPropertyBlocks* s = setMatBlocks.Get();
  // Returns before the pointer is used when there is no setter.
  if (!HasTarget(s != nullptr, "property-block setter")) return;
  s->SetColorAlpha(alpha);
  if (affectFloats) s->SetFloatAlpha(alpha);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupSetMaterialPropertyBlocks, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(affectFloats);
  REFLECT_FIELD(setMatBlocks);
}
