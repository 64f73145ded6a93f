#pragma once

#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

// The cheap blur of the background camera: pairs of separable passes of one two-pass shader.
class LightBlur : public engine::ImageEffect {
 public:
  static constexpr const char* BlurShaderName = "Vantry Ostrel/Light Blur";
  static constexpr int BlurMaterialPassCount = 2;
  static constexpr const char* BlurInfoPropertyName = "_BlurInfo";

  int PassGroupCount() const noexcept { return passGroupCount; }
  void PassGroupCount(int value) noexcept { passGroupCount = value; }
  int BlurPassCount() const noexcept { return 2 * passGroupCount; }

  // Finds the shader by name when none is set and makes the material; false (with an error
  // for a missing shader) when the blur cannot run.
  bool CheckResources() override;
  void OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) override;

  int passGroupCount = 2;
  int blurInfoId = 0;
  std::shared_ptr<engine::Shader> blurShader;
  std::shared_ptr<engine::Material> blurMaterial;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool isSupported_ = false;
};
