/*
 * Replaces a material's main texture with the asset that Language finds under the texture's own
 * name. OnCreate hands the configured target to LocalizeAsset, which tells a material from a mesh
 * renderer by dynamic_cast and passes the material on to the local Localize. A null target or
 * another type is logged as an error and left unchanged.
 */
#include "ui/localisation/Localization/LocalizedAsset.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Texture.h"
#include "foundation/TypeNameText.h"
#include "presentation/MaterialTexture.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(Tolvane::Localization::LocalizedAsset, engine::Component) {
  REFLECT_FIELD(localizeTarget);
  REFLECT_METHOD(LocalizeAsset);
}

namespace Tolvane::Localization {

namespace {

void Localize(engine::Material& material) {
  const std::shared_ptr<engine::Texture> current = material.MainTexture();
  if (!current) return;
  // The key is the name of the texture now in place, so a repeated call looks up whatever name the
  // previous swap left there.
  engine::Texture* localized = Language::GetAsset<engine::Texture>(current->name);
  // With no asset under that name the current texture stays.
  if (localized == nullptr || localized == current.get()) return;
  material.SetMainTexture(MaterialTexture(localized));
}

}  // namespace

void LocalizedAsset::OnCreate() { LocalizeAsset(localizeTarget); }

void LocalizedAsset::LocalizeAsset(const engine::Ref<engine::Object>& target) {
  engine::Object* object = target.Get();
  if (object == nullptr) {
    engine::Log::Error("LocalizedAsset target is null", &Object());
    return;
  }
  if (auto* material = dynamic_cast<engine::Material*>(object)) {
    Localize(*material);
  } else if (auto* renderer = dynamic_cast<engine::MeshDraw*>(object)) {
    // The renderer's own material, so that other renderers sharing the original keep theirs.
    if (const engine::Asset<engine::Material> material = renderer->OwnMaterial()) Localize(*material);
  } else {
    engine::Log::Error("Could not localize this object type: " + TypeNameText(typeid(*object)), &Object());
  }
}

}  // namespace Tolvane::Localization
