#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Color32.h"

namespace engine {
class Texture;
}  // namespace engine

// Frame art drawn by code: images the art cache can fall back to when its file is missing.
class VOEmbedded final {
 public:
  // Size of the divider image, in pixels.
  static constexpr int SEP_W = 1170;
  static constexpr int SEP_H = 37;

  // The built-in image for an art-cache name: the divider for both divider names, none for any
  // other name or when drawing fails (an info line says why). The caller owns the texture.
  static std::shared_ptr<engine::Texture> LoadTexture(std::string_view cacheName);
  // A white 1170 x 37 line that fades in and out at its ends, broken at its centre by a diamond
  // between four dots; pixel rows run bottom to top, row 18 is the centre.
  static std::shared_ptr<engine::Texture> BuildDivider();
  // Raises the alpha of pixel (x, y) of a w x h image (rows bottom to top) to at least `a`
  // (0..1); a pixel outside the image is left alone, and colour bytes are never changed, so
  // overlapping strokes keep the strongest alpha.
  static void Put(std::span<engine::Color32> px, int w, int h, int x, int y, float a);
};
