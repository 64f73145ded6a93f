/*
 * Draws the image through the Hidden/Bloom material, or copies it plainly while that material
 * cannot be had; a missing material is looked for again on the next pass.
 */
#include "engine/render/BloomEffect.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace engine {

bool BloomEffect::CheckResources() {
  if (!CheckSupport()) return false;
  material_ = MaterialFor(Shader::Find("Hidden/Bloom"), material_);
  return material_ != nullptr;
}

void BloomEffect::OnImagePass(RenderTarget* source, RenderTarget* destination) {
  if (!material_ && !CheckResources()) {
    RenderTarget::Blit(source, destination);
    return;
  }
  // Set on each pass, so changed settings need no flag.
  material_->SetFloat("_Intensity", intensity);
  material_->SetFloat("_Threshold", threshold);
  RenderTarget::Blit(source, destination, *material_, 0);
}

}  // namespace engine
