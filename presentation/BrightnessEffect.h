#pragma once

#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

// Brightness and contrast of the gameplay camera's image, set from the brightness option.
// One material made from the shader of the scene data.
class BrightnessEffect : public engine::ImageEffect {
 public:
  static const int BRIGHTNESS;
  static const int CONTRAST;

  void SetBrightness(float value) { _Brightness = value; }
  void SetContrast(float value) { _Contrast = value; }
  float Brightness() const { return _Brightness; }

  // The support check, then the material from `shader`; false without one.
  bool CheckResources() override;
  // Without support or a shader the effect switches itself off.
  void OnStart() override;
  void OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) override;

  float _Brightness = 1.0f;
  float _Contrast = 1.0f;
  // Scene data names it; found in the shader registry when the file is read.
  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> material;

 protected:
  void OnDisable() override;
};
