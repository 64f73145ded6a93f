/*
 * Pushes the modifier lists into the renderers' property blocks. The setters store their value and
 * then run UpdateRenderers, which resolves the names to ids and rewrites every live renderer's
 * block from the stored values. Creation ends with the same pass, after the renderer list has been
 * settled.
 */
#include "foundation/SharedUtils/SetMaterialPropertyBlocks.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Tolvane::SharedUtils {

template <class T>
void SetMaterialPropertyBlocks::PropertyModifier<T>::Init() {
  propertyId_ = engine::Shader::PropertyId(PropertyName);
}

// Init is defined in this source file, so other files can link to it only for the types
// instantiated here; a new modifier type needs its own line.
template struct SetMaterialPropertyBlocks::PropertyModifier<float>;
template struct SetMaterialPropertyBlocks::PropertyModifier<engine::Vec4>;
template struct SetMaterialPropertyBlocks::PropertyModifier<engine::Color>;

void SetMaterialPropertyBlocks::OnCreate() {
  if (getChildren) {
    renderers.clear();
    for (engine::Renderer* r : Object().GetAllInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
  }
  // Runs without getChildren too, so a list filled in beforehand is applied at creation.
  UpdateRenderers();
}

void SetMaterialPropertyBlocks::SetFloatAlpha(float value) {
  floatAlpha = value;
  UpdateRenderers();
}

void SetMaterialPropertyBlocks::SetColorAlpha(float value) {
  colorAlpha = value;
  UpdateRenderers();
}

void SetMaterialPropertyBlocks::SetVertexColor(engine::Color color) {
  tintColor = color;
  UpdateRenderers();
}

void SetMaterialPropertyBlocks::UpdateRenderers() {
  // Names may have been edited since the last pass.
  for (auto& m : floats) m.Init();
  for (auto& m : vectors) m.Init();
  for (auto& m : colors) m.Init();
  for (const auto& ref : renderers) {
    engine::Renderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    // One block serves all renderers in turn, so the previous renderer's values are dropped first.
    block.Clear();
    // Starts from the renderer's present overrides, so that properties not named in the lists
    // survive SetOverrides.
    renderer->GetOverrides(block);
    for (const auto& m : floats) block.SetFloat(m.PropertyId(), floatAlpha * m.Value);
    for (const auto& m : vectors) block.SetVector(m.PropertyId(), m.Value);
    for (const auto& m : colors) {
      const engine::Color& v = m.Value;
      // The product goes only into the block and m.Value stays unscaled, so repeated passes do not
      // compound. An alpha of 0.8 with colorAlpha 0.5 and tint alpha 0.5 gives 0.2.
      block.SetColor(m.PropertyId(), engine::Color(v.r * tintColor.r, v.g * tintColor.g, v.b * tintColor.b,
                                                   v.a * colorAlpha * tintColor.a));
    }
    renderer->SetOverrides(block);
  }
}

}  // namespace Tolvane::SharedUtils

using Tolvane::SharedUtils::SetMaterialPropertyBlocks;

// The modifier types are aliases of template instantiations, so their registered names are spelled
// out.
REFLECT_RECORD_NAMED(SetMaterialPropertyBlocks::FloatModifier, "Tolvane.SharedUtils.SetMaterialPropertyBlocks.FloatModifier") {
  REFLECT_FIELD(PropertyName);
  REFLECT_FIELD(Value);
}
REFLECT_RECORD_NAMED(SetMaterialPropertyBlocks::VectorModifier, "Tolvane.SharedUtils.SetMaterialPropertyBlocks.VectorModifier") {
  REFLECT_FIELD(PropertyName);
  REFLECT_FIELD(Value);
}
REFLECT_RECORD_NAMED(SetMaterialPropertyBlocks::ColorModifier, "Tolvane.SharedUtils.SetMaterialPropertyBlocks.ColorModifier") {
  REFLECT_FIELD(PropertyName);
  REFLECT_FIELD(Value);
}

REFLECT_TYPE(Tolvane::SharedUtils::SetMaterialPropertyBlocks, engine::Component) {
  REFLECT_FIELD(renderers);
  REFLECT_FIELD(getChildren);
  REFLECT_FIELD(floats);
  REFLECT_FIELD(vectors);
  REFLECT_FIELD(colors);
  REFLECT_FIELD(floatAlpha);
  REFLECT_FIELD(colorAlpha);
  REFLECT_FIELD(tintColor);
  // The properties go through the setters and so re-apply the blocks, unlike the plain fields
  // above.
  REFLECT_PROPERTY(FloatAlpha, FloatAlpha, SetFloatAlpha);
  REFLECT_PROPERTY(ColorAlpha, ColorAlpha, SetColorAlpha);
  REFLECT_METHOD(UpdateRenderers);
}
