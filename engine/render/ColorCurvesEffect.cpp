/*
 * Applies the curves and saturation by drawing the image through the Hidden/ColorCurves material,
 * or copies it while there is no material. The curves are baked into the ramp only when flagged,
 * while saturation is set on each pass and needs no flag.
 */
#include "engine/render/ColorCurvesEffect.h"

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

bool ColorCurvesEffect::CheckResources() {
  if (!CheckSupport()) return false;
  material_ = MaterialFor(Shader::Find("Hidden/ColorCurves"), material_);
  return material_ != nullptr;
}

void ColorCurvesEffect::UpdateParameters() {
  if (!ramp_) {
    ramp_ = Texture::Create(RampWidth, 4, TextureFormat::ARGB32, false, true);
    ramp_->name = "ColorCurvesRamp";
    // Keeps samples at either end from blending with the opposite one.
    ramp_->wrapMode = WrapMode::Clamp;
  }
  for (int i = 0; i < RampWidth; ++i) {
    // Dividing by 255 puts both ends of the curve in the ramp: column 0 is t = 0, column 51 is
    // 0.2, column 255 is 1.
    const float t = float(i) / float(RampWidth - 1);
    const float r = Math::Clamp01(redChannel.Evaluate(t));
    const float g = Math::Clamp01(greenChannel.Evaluate(t));
    const float b = Math::Clamp01(blueChannel.Evaluate(t));
    ramp_->SetPixel(i, 0, Color(r, r, r, r));
    ramp_->SetPixel(i, 1, Color(g, g, g, g));
    ramp_->SetPixel(i, 2, Color(b, b, b, b));
  }
  ramp_->Upload(false);
  if (material_) {
    material_->SetTexture("_RgbTex", ramp_);
    material_->SetFloat("_Saturation", saturation);
  }
  updateTexture = false;
}

void ColorCurvesEffect::OnImagePass(RenderTarget* source, RenderTarget* destination) {
  if (!material_ && !CheckResources()) {
    RenderTarget::Blit(source, destination);
    return;
  }
  if (updateTexture) UpdateParameters();
  material_->SetFloat("_Saturation", saturation);
  RenderTarget::Blit(source, destination, *material_, 0);
}

}  // namespace engine
