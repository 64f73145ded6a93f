#pragma once

#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class Texture;
}

// `texture` as a material holds it: a texture made in code is shared with its owner. The asset
// store owns its textures alone, so the material gets a handle that does not own the texture,
// and the texture is kept for the run: the handle stays valid after the store's releases of
// unused assets. Null without a texture.
std::shared_ptr<engine::Texture> MaterialTexture(const engine::Asset<engine::Texture>& texture);
