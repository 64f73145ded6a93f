#pragma once

#include "engine/core/Asset.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
}

// The deband pass of the gameplay camera, used with the stronger dithering setting.
class DebandEffect : public engine::ImageEffect {
 public:
  // Without a material the picture passes through unchanged.
  void OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) override;

  engine::Asset<engine::Material> material;
};
