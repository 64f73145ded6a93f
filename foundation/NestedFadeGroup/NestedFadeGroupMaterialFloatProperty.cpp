/*
 * Writes the mapped total alpha into one float property of a renderer, using the object's own
 * renderer when none is assigned.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupMaterialFloatProperty.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Tolvane {

void NestedFadeGroupMaterialFloatProperty::GetMissingReferences() {
  if (!renderer) renderer = Object().Get<engine::Renderer>();
}

void NestedFadeGroupMaterialFloatProperty::OnAlphaChanged(float alpha) {
  engine::Renderer* r = renderer.Get();
  if (!HasTarget(r != nullptr, "renderer")) return;
  // The id is kept after the first push, so a later change of propertyName has no effect unless
  // propertyId is set back to 0.
  if (propertyId == 0) propertyId = engine::Shader::PropertyId(propertyName);
  r->GetOverrides(block);
  block.SetFloat(propertyId, range.GetLerpedValue(alpha));
  r->SetOverrides(block);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupMaterialFloatProperty, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(propertyName);
  REFLECT_FIELD(range);
  REFLECT_FIELD(renderer);
}
