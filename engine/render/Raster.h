#pragma once

// The software rasteriser behind immediate quads and the compositor. Module-only.

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

class Texture;

namespace render_detail {

// An RGBA8 buffer, rows bottom to top.
struct Canvas {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Drawing stays inside [clipX0, clipX1) x [clipY0, clipY1); the whole canvas when unset.
  int clipX0 = 0;
  int clipY0 = 0;
  int clipX1 = -1;
  int clipY1 = -1;
};

// x and y in pixels of the canvas (pixel centres at i + 0.5), u and v the texture coordinates.
struct RasterVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  Color color = Color::White();
};

// Fills the pixels whose centres lie inside the triangle (either winding), colour =
// texture sample (point-sampled at the pixel's interpolated uv; white without a readable
// texture) × interpolated vertex colour × tint, blended over the canvas by its alpha.
void FillTriangle(Canvas canvas, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const Texture* texture, Color tint);
// What FillTriangle draws for the two triangles of an axis-aligned rectangle, in one pass: pixel
// centres with minX <= x < maxX and minY < y <= maxY (the triangles' edge rule), u running from
// u0 at minX to u1 at maxX and v from v0 at minY to v1 at maxY, one colour.
void FillRect(Canvas canvas, float minX, float minY, float maxX, float maxY, float u0, float v0, float u1, float v1,
              const Texture* texture, Color color);
// Blends `color` by coverage × alpha through an 8-bit mask whose rows run top to bottom, its
// top-left pixel at column `x`, row `top`; what falls outside the clip is left out.
void BlendCoverage(Canvas canvas, int x, int top, int width, int height, const uint8_t* coverage, Color color);
// Sets every pixel inside the clip, no blending.
void Clear(Canvas canvas, Color color);

}  // namespace render_detail
}  // namespace engine
