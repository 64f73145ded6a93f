/*
 * Draws the camera picture through the lens shader, with its settings taken from the component's
 * fields. The shader arrives through a reader registered at static initialization, the material is
 * built from it on the first image pass, and disabling the component drops that material. Without
 * a shader the picture is copied unchanged.
 */
#include "presentation/LensCAAndDistortion.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderFieldReader.h"
#include "presentation/MaterialTexture.h"

namespace {

// Looked up once at static initialization, so the image pass needn't resolve names each time.
const int redCyanId = engine::Shader::PropertyId("_RedCyan");
const int greenMagentaId = engine::Shader::PropertyId("_GreenMagenta");
const int blueYellowId = engine::Shader::PropertyId("_BlueYellow");
const int zoomId = engine::Shader::PropertyId("_Zoom");
const int barrelDistortionId = engine::Shader::PropertyId("_BarrelDistortion");
const int borderTexId = engine::Shader::PropertyId("_BorderTex");
const int borderOnOffId = engine::Shader::PropertyId("_BorderOnOff");

// Scene data names the shader by its name in the shader registry.
const bool lensReaderRegistered =
    engine::RegisterShaderFieldReader<LensCAAndDistortion, &LensCAAndDistortion::LensShader>("LensCAAndDistortion",
                                                                                             "LensShader");

}  // namespace

void LensCAAndDistortion::OnStart() {
  if (!engine::Render::SupportsImageEffects()) SetEnabled(false);
}

void LensCAAndDistortion::OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) {
  // The destination must still be filled, or the picture would be lost at this step.
  if (!LensShader) {
    engine::RenderTarget::Blit(source, destination);
    return;
  }
  // Also rebuilt when LensShader has been swapped since the last pass.
  if (!curMaterial || curMaterial->GetShader() != LensShader) curMaterial = engine::Material::Create(LensShader);
  engine::Material& material = *curMaterial;
  // The three colour shifts are scaled by ten: a field value of 0.05 reaches the shader as 0.5.
  // They are set on each pass, so changed fields show in the next picture.
  material.SetFloat(redCyanId, RedCyan * 10.0f);
  material.SetFloat(greenMagentaId, GreenMagenta * 10.0f);
  material.SetFloat(blueYellowId, BlueYellow * 10.0f);
  // The sign is flipped: a Zoom of 0.2 is sent as -0.2.
  material.SetFloat(zoomId, -Zoom);
  material.SetFloat(barrelDistortionId, BarrelDistortion);
  material.SetTexture(borderTexId, MaterialTexture(TrimTexture));
  material.SetInt(borderOnOffId, TrimExtents ? 1 : 0);
  engine::RenderTarget::Blit(source, destination, material);
}

void LensCAAndDistortion::OnDisable() { curMaterial.reset(); }

// LensShader isn't listed because the reader registered above fills it.
REFLECT_TYPE(LensCAAndDistortion, engine::Component) {
  REFLECT_FIELD(RedCyan);
  REFLECT_FIELD(GreenMagenta);
  REFLECT_FIELD(BlueYellow);
  REFLECT_FIELD(TrimExtents);
  REFLECT_FIELD(TrimTexture);
  REFLECT_FIELD(Zoom);
  REFLECT_FIELD(BarrelDistortion);
}
