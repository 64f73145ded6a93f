/*
 * Makes a font in code, giving it a distance-field material of its own when the caller passes
 * none.
 */
#include "engine/text/FontAsset.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

std::shared_ptr<FontAsset> FontAsset::Create(std::string fontName, Asset<Material> fontMaterial) {
  auto font = std::make_shared<FontAsset>();
  font->name = std::move(fontName);
  if (!fontMaterial) {
    // If the shader is not found, the font is still returned, with a null material.
    if (auto shader = Shader::Find("Text/Distance Field")) {
      fontMaterial = Material::Create(shader);
      fontMaterial->name = font->name + " Material";
    }
  }
  font->material = std::move(fontMaterial);
  return font;
}

}  // namespace engine
