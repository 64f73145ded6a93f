#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class Material;

// A font as the text model sees it: a name, an em size and line height (stored; the layout
// model uses its own metrics), a material whose "_FaceColor" tints the face, and fallbacks.
// Held by std::shared_ptr when made in code, by the asset store when loaded from data.
class FontAsset final : public Object, public std::enable_shared_from_this<FontAsset> {
 public:
  static std::shared_ptr<FontAsset> Create(std::string fontName, Asset<Material> material = nullptr);

  float emSize = 1.0f;
  float lineHeight = 1.2f;
  Asset<Material> material;
  // The characters this font has glyphs for; empty: every character.
  std::u32string characters;

  bool HasGlyph(char32_t character) const {
    return characters.empty() || characters.find(character) != std::u32string::npos;
  }

  const std::vector<Asset<FontAsset>>& Fallbacks() const noexcept { return fallbacks_; }
  // Replaces the whole list.
  void SetFallbacks(std::vector<Asset<FontAsset>> fallbacks) { fallbacks_ = std::move(fallbacks); }

  // Names of system fonts tried after every fallback asset of this font; empty by default.
  const std::vector<std::string>& SystemFallbackNames() const noexcept { return systemFallbackNames_; }
  // Replaces the whole list of this font only.
  void SetSystemFallbackNames(std::vector<std::string> names) { systemFallbackNames_ = std::move(names); }

 private:
  std::vector<Asset<FontAsset>> fallbacks_;
  std::vector<std::string> systemFallbackNames_;
};

}  // namespace engine
