/*
 * Gives effects their shared start-up and a plain copy as the default pass. Enabling runs the
 * virtual CheckResources, so a derived effect prepares its material then; CheckSupport comes first
 * and disables the component when effects are unsupported.
 */
#include "engine/render/ImageEffect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace engine {

bool ImageEffect::CheckSupport() {
  supported_ = Render::SupportsImageEffects();
  if (!supported_) {
    Log::Warning(Format("{0}: image effects are not supported; disabled", TypeName()), this);
    SetEnabled(false);
  }
  return supported_;
}

bool ImageEffect::CheckResources() { return CheckSupport(); }

void ImageEffect::OnEnable() { CheckResources(); }

void ImageEffect::OnImagePass(RenderTarget* source, RenderTarget* destination) {
  RenderTarget::Blit(source, destination);
}

std::shared_ptr<Material> ImageEffect::MaterialFor(const std::shared_ptr<Shader>& shader,
                                                   std::shared_ptr<Material> existing) {
  if (!shader) {
    Log::Error(Format("{0}: no shader for the effect's material", TypeName()), this);
    return nullptr;
  }
  // Reuse keeps the properties already set on the material and makes repeated checks cheap; a
  // different shader needs a new one.
  if (existing && existing->GetShader() == shader) return existing;
  return Material::Create(shader);
}

}  // namespace engine
