/*
 * Blurs a camera picture by running it repeatedly through a two-pass shader, using borrowed render
 * targets between the steps. Enabling checks the resources and stores the outcome, which each
 * image pass consults. The material outlives disabling and is dropped on destruction.
 */
#include "presentation/LightBlur.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

void LightBlur::OnEnable() {
  // The base's enable step is the resource check itself.
  isSupported_ = CheckResources();
}

bool LightBlur::CheckResources() {
  if (blurInfoId == 0) blurInfoId = engine::Shader::PropertyId(BlurInfoPropertyName);
  bool shaderFound = true;
  if (!blurShader) {
    blurShader = engine::Shader::TryFind(BlurShaderName);
    if (!blurShader) {
      engine::Log::Error(engine::Format("Failed to find shader {0}", BlurShaderName), this);
      shaderFound = false;
    }
  }
  if (blurShader && !blurMaterial) blurMaterial = MaterialFor(blurShader, blurMaterial);
  // Runs even when the shader is missing; both results count towards the answer.
  const bool supported = CheckSupport();
  return supported && shaderFound && blurMaterial != nullptr;
}

void LightBlur::OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) {
  if (!isSupported_ || source == nullptr || !blurMaterial) {
    engine::Log::Warning("Light blur misconfigured or unsupported", this);
    // Switching off keeps the warning from repeating each frame, and the plain copy still delivers
    // this picture.
    SetEnabled(false);
    engine::RenderTarget::Blit(source, destination);
    return;
  }
  const int passes = BlurPassCount();
  // The size of one source pixel in texture coordinates: a 500 by 250 source gives 0.002 and
  // 0.004.
  const engine::Vec4 blurInfo(1.0f / static_cast<float>(source->Width()), 1.0f / static_cast<float>(source->Height()),
                              0.0f, 0.0f);
  engine::RenderTarget* current = source;
  std::shared_ptr<engine::RenderTarget> currentTemporary;
  // With passGroupCount 2 there are four steps, using shader passes 0, 1, 0, 1. The picture goes
  // from source through three temporaries to destination; only the last step writes to
  // destination.
  for (int i = 0; i < passes; ++i) {
    const bool last = i + 1 == passes;
    std::shared_ptr<engine::RenderTarget> temporary =
        last ? nullptr : engine::RenderTarget::Borrow(source->Width(), source->Height(), 16, source->Format());
    engine::RenderTarget* target = last ? destination : temporary.get();
    blurMaterial->SetVector(blurInfoId, blurInfo);
    current->filterMode = engine::FilterMode::Bilinear;
    engine::RenderTarget::Blit(current, target, *blurMaterial, i % BlurMaterialPassCount);
    // Returned only after the blit has read from it, so at most two temporaries are out at once.
    // On the first step this is empty, since source isn't borrowed.
    if (currentTemporary) engine::RenderTarget::GiveBack(currentTemporary);
    currentTemporary = temporary;
    current = target;
  }
  // No passes at all: the picture still reaches the destination.
  if (passes <= 0) engine::RenderTarget::Blit(source, destination);
}

void LightBlur::OnDestroy() { blurMaterial.reset(); }

REFLECT_TYPE(LightBlur, engine::ImageEffect) {
  REFLECT_FIELD(passGroupCount);
  REFLECT_FIELD_NOSAVE(blurInfoId);
}
