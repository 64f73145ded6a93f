/*
 * Turns a texture asset into a shared pointer fit for a material, sharing ownership where an owner
 * exists.
 */
#include "presentation/MaterialTexture.h"

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

std::shared_ptr<engine::Texture> MaterialTexture(const engine::Asset<engine::Texture>& texture) {
  if (texture.Owner()) return texture.Owner();
  engine::Texture* stored = texture.Get();
  if (stored == nullptr) return nullptr;
  stored->flags = stored->flags | engine::ObjectFlags::SurviveAssetRelease;
  // The aliasing constructor with an empty owner: this pointer never deletes the texture.
  return std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(), stored);
}
