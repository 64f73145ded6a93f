/*
 * Gathers tint targets from the object tree into four lists and writes one colour to all of them.
 * OnEnable collects, tints and then switches the component off; SetColor later reuses the same
 * lists. Objects added below the group afterwards are picked up only when it is enabled again.
 */
#include "foundation/SharedUtils/TintRendererGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/SharedUtils/IVertexColor.h"

namespace Tolvane::SharedUtils {

namespace {

// Tints closer than this count as the same colour.
constexpr float SameColorThreshold = 9.9999994e-11f;

}  // namespace

int TintRendererGroup::TintColorProp() {
  static const int id = engine::Shader::PropertyId("_TintColor");
  return id;
}

void TintRendererGroup::OnEnable() {
  // Enabling can happen more than once, and without clearing each target would be listed again.
  sprites.clear();
  others.clear();
  particles.clear();
  meshRenderers.clear();
  Collect(Object(), true);
  // Has to precede UpdateTint, which skips mesh renderers while there is no block.
  if (!meshRenderers.empty()) block.emplace();
  UpdateTint();
  SetEnabled(false);
}

void TintRendererGroup::Collect(engine::SceneObject& object, bool isRoot) {
  // A nested group owns its object and everything below it. The root is exempt, since it carries
  // this very group and would otherwise end the walk at once.
  if (!isRoot && object.Get<TintRendererGroup>() != nullptr) return;
  for (engine::SpriteDraw* s : object.GetAll<engine::SpriteDraw>()) sprites.emplace_back(s);
  for (IVertexColor* v : object.GetAll<IVertexColor>()) {
    // The list holds component references, so that destroyed targets can be detected; UpdateTint
    // casts back to the interface.
    if (auto* c = dynamic_cast<engine::Component*>(v)) others.emplace_back(c);
  }
  for (engine::ParticleEmitter* p : object.GetAll<engine::ParticleEmitter>()) particles.emplace_back(p);
  for (engine::MeshDraw* m : object.GetAll<engine::MeshDraw>()) meshRenderers.emplace_back(m);
  engine::Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) Collect(t.Child(i)->Object(), false);
}

void TintRendererGroup::SetColor(engine::Color value) {
  color = value;
  const engine::Color d = color - oldColor;
  // Compares the squared distance: a change of 0.1 in one channel gives 0.01 and is applied, one
  // of 0.000001 gives about 1e-12 and is not. oldColor moves only in UpdateTint, so tiny steps add
  // up until they count.
  if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= SameColorThreshold) UpdateTint();
}

void TintRendererGroup::UpdateTint() {
  oldColor = color;
  for (const auto& s : sprites) {
    if (engine::SpriteDraw* sprite = s.Get()) sprite->color = color;
  }
  for (const auto& o : others) {
    if (auto* v = dynamic_cast<IVertexColor*>(o.Get())) v->SetVertexColor(color);
  }
  for (const auto& p : particles) {
    if (engine::ParticleEmitter* system = p.Get()) system->main.startColor = engine::RangeGradient(color);
  }
  for (const auto& m : meshRenderers) {
    engine::MeshDraw* renderer = m.Get();
    if (renderer == nullptr || !block) continue;
    const auto material = renderer->SharedMaterial();
    // Materials without the property are left alone, and their renderers get no override.
    if (material == nullptr || !material->HasProperty(TintColorProp())) continue;
    block->Clear();
    // Keeps the renderer's other overrides, since SetOverrides writes the whole block back.
    renderer->GetOverrides(*block);
    block->SetColor(TintColorProp(), color);
    renderer->SetOverrides(*block);
  }
}

}  // namespace Tolvane::SharedUtils

REFLECT_TYPE(Tolvane::SharedUtils::TintRendererGroup, engine::Component) {
  REFLECT_FIELD(color);
  REFLECT_PROPERTY(Color, Color, SetColor);
  REFLECT_METHOD(UpdateTint);
}
