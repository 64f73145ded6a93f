/*
 * OnStart swaps one copied material into the group, and OnFrame then writes the flash amount to
 * that copy alone. The group is gathered once, so renderers added later keep their own material.
 */
#include "presentation/FlashMaterialGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "presentation/SpriteFlash.h"

void FlashMaterialGroup::OnCreate() { renderer = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>()); }

void FlashMaterialGroup::OnStart() {
  engine::Renderer* own = renderer.Get();
  // Without a renderer or a shared material no copy is made, `material` is not set here and
  // OnFrame has nothing to write to.
  if (own == nullptr) return;
  const engine::Asset<engine::Material> shared = own->SharedMaterial();
  if (!shared) return;
  std::vector<engine::Renderer*> group;
  for (engine::Renderer* r : Object().GetAllInChildren<engine::Renderer>()) {
    if (r != own && r->SharedMaterial() == shared) group.push_back(r);
  }
  material = engine::Material::Copy(*shared, shared->name);
  own->SetSharedMaterial(material);
  for (engine::Renderer* r : group) r->SetSharedMaterial(material);
}

void FlashMaterialGroup::OnFrame() {
  if (engine::Material* m = material.Get()) m->SetFloat(SpriteFlash::FlashAmountProp(), flashAmount);
}

REFLECT_TYPE(FlashMaterialGroup, engine::Component) {
  REFLECT_FIELD(flashAmount);
  REFLECT_FIELD(renderer);
}
