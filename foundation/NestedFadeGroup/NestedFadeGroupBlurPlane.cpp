/*
 * Turns the total alpha into a blur width: the curve shapes it, maxBlurSpacing scales it, and the
 * result goes into the renderer's property overrides. The renderer is looked up on the object only
 * while the reference is empty, so an assigned one is kept.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupBlurPlane.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"

namespace Tolvane {

NestedFadeGroupBlurPlane::NestedFadeGroupBlurPlane() : curve(engine::Curve::Linear()) {}

int NestedFadeGroupBlurPlane::Size() {
  static const int id = engine::Shader::PropertyId("_Size");
  return id;
}

void NestedFadeGroupBlurPlane::GetMissingReferences() {
  if (!renderer) renderer = Object().Get<engine::MeshDraw>();
}

void NestedFadeGroupBlurPlane::OnAlphaChanged(float alpha) {
  engine::MeshDraw* r = renderer.Get();
  if (!HasTarget(r != nullptr, "mesh renderer")) return;
  if (alpha <= engine::Math::Epsilon) {
    r->SetEnabled(false);
    return;
  }
  r->SetEnabled(true);
  r->GetOverrides(block);
  // The clamp keeps the width within maxBlurSpacing: with a spacing of 8, a curve value of 0.5
  // gives 4 and 1.5 gives 8.
  block.SetFloat(Size(), maxBlurSpacing * engine::Math::Clamp01(curve.Evaluate(alpha)));
  r->SetOverrides(block);
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupBlurPlane, Tolvane::NestedFadeGroupBase) {
  REFLECT_FIELD(maxBlurSpacing);
  REFLECT_FIELD(curve);
  REFLECT_FIELD(renderer);
}
