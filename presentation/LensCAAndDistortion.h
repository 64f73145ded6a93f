#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine

// Chromatic aberration, zoom and barrel distortion of a camera's picture, with an optional
// border texture over the trimmed edges.
class LensCAAndDistortion : public engine::Component {
 public:
  // Scene data names it; found in the shader registry when the file is read.
  std::shared_ptr<engine::Shader> LensShader;
  float RedCyan = 0.0f;
  float GreenMagenta = 0.0f;
  float BlueYellow = 0.0f;
  bool TrimExtents = false;
  engine::Asset<engine::Texture> TrimTexture;
  float Zoom = 0.0f;
  float BarrelDistortion = 0.0f;
  // Made from LensShader on first use; dropped whenever the component is disabled.
  std::shared_ptr<engine::Material> curMaterial;

  void OnStart() override;
  void OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) override;
  void OnDisable() override;
};
