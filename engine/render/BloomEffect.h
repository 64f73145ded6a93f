#pragma once

#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {

class Material;

// Bloom as state: its enabled flag and settings; headless it passes the image through its
// material.
class BloomEffect final : public ImageEffect {
 public:
  float intensity = 1.0f;
  float threshold = 0.5f;

  bool CheckResources() override;
  void OnImagePass(RenderTarget* source, RenderTarget* destination) override;

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
