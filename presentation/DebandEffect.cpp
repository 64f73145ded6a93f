/*
 * Copies the camera picture to the destination through the first pass of the material.
 */
#include "presentation/DebandEffect.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

void DebandEffect::OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) {
  if (!material) {
    // The copy is still needed, as nothing else in this pass writes the destination.
    engine::RenderTarget::Blit(source, destination);
    return;
  }
  engine::RenderTarget::Blit(source, destination, *material, 0);
}

REFLECT_TYPE(DebandEffect, engine::ImageEffect) { REFLECT_FIELD(material); }
