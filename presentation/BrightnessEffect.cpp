/*
 * Draws the camera image through a material that carries the brightness and contrast values. The
 * material is made on demand by CheckResources and dropped by OnDisable, so the first pass after a
 * disable makes it again. Both values are handed over on every pass, so the setters only need to
 * store them.
 */
#include "presentation/BrightnessEffect.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderFieldReader.h"
#include "ui/hud/GameCameraTextureDisplay.h"

const int BrightnessEffect::BRIGHTNESS = engine::Shader::PropertyId("_Brightness");
const int BrightnessEffect::CONTRAST = engine::Shader::PropertyId("_Contrast");

bool BrightnessEffect::CheckResources() {
  if (!CheckSupport()) return false;
  // The present material goes in with the shader, and the result replaces it.
  if (shader) material = MaterialFor(shader, material);
  return material != nullptr;
}

void BrightnessEffect::OnStart() {
  if (!IsSupported()) return;
  if (!shader) {
    engine::Log::Error("BrightnessEffect: no shader for the effect's material", this);
    SetEnabled(false);
  }
}

void BrightnessEffect::OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) {
  // When no material can be made, the image is copied unchanged, so the destination still receives
  // a picture.
  if (!material && !CheckResources()) {
    engine::RenderTarget::Blit(source, destination);
    return;
  }
  material->SetFloat(BRIGHTNESS, _Brightness);
  material->SetFloat(CONTRAST, _Contrast);
  engine::RenderTarget::Blit(source, destination, *material);
  // The interface may show the same adjusted picture elsewhere.
  if (GameCameraTextureDisplay* display = GameCameraTextureDisplay::Instance.Get()) {
    // The display gets the unadjusted source together with the material, whose two values are
    // already set for this frame.
    display->UpdateDisplay(source, material.get());
  }
}

void BrightnessEffect::OnDisable() { material.reset(); }

REFLECT_TYPE(BrightnessEffect, engine::ImageEffect) {
  REFLECT_FIELD(_Brightness);
  REFLECT_FIELD(_Contrast);
  REFLECT_PROPERTY(Brightness, Brightness, SetBrightness);
}

namespace {

// Scene data names the shader by its name in the shader registry.
const bool brightnessReaderRegistered =
    engine::RegisterShaderFieldReader<BrightnessEffect, &BrightnessEffect::shader>("BrightnessEffect", "shader");

}  // namespace
