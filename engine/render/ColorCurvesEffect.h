#pragma once

#include <memory>

#include "engine/core/Curve.h"
#include "engine/render/ImageEffect.h"

namespace engine {

class Material;
class Texture;

// Colour grading by three channel curves over [0, 1] and a saturation. UpdateParameters bakes
// the curves into a 256x4 ramp texture (rows red, green, blue, spare), which the effect's
// material samples; it runs when the next image passes after a change was flagged.
class ColorCurvesEffect final : public ImageEffect {
 public:
  float saturation = 1.0f;
  Curve redChannel = Curve::Linear();
  Curve greenChannel = Curve::Linear();
  Curve blueChannel = Curve::Linear();
  // Set after changing a curve; the next image pass bakes the ramp.
  bool updateTexture = true;

  static constexpr int RampWidth = 256;

  void UpdateParameters();
  bool CheckResources() override;
  void OnImagePass(RenderTarget* source, RenderTarget* destination) override;

  const std::shared_ptr<Texture>& Ramp() const noexcept { return ramp_; }
  const std::shared_ptr<Material>& EffectMaterial() const noexcept { return material_; }

 private:
  std::shared_ptr<Texture> ramp_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
