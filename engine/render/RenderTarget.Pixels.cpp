/*
 * Does the CPU pixel work of render targets: converting one texture's pixels into another and
 * drawing immediate quads into the active target through the software rasteriser. ConvertInto
 * refuses textures without pixels, while DrawQuads still counts its quads on a target that has
 * none. KeepCpuPixels gives an already created target its buffer afterwards.
 */
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"

namespace engine {

bool RenderTarget::ConvertInto(const Texture* source, Texture* destination) {
  if (source == nullptr || destination == nullptr) {
    Log::Error("RenderTarget::ConvertInto: missing source or destination");
    return false;
  }
  if (source->Width() <= 0 || source->Height() <= 0 || destination->Width() <= 0 || destination->Height() <= 0) {
    Log::Error(engine::Format("RenderTarget::ConvertInto: empty texture ('{0}' to '{1}')", source->name,
                              destination->name));
    return false;
  }
  if (!source->HasPixels() || IsCompressed(source->Format())) {
    Log::Error(engine::Format("RenderTarget::ConvertInto: '{0}' has no readable pixels", source->name));
    return false;
  }
  // Tested after the readability checks, so converting a texture into itself still fails when its
  // pixels cannot be read.
  if (source == destination) return true;
  std::vector<uint8_t>& to = destination->PixelData();
  if (to.empty()) {
    // Nothing here draws from a texture without pixels, so a copy into one would change nothing.
    Log::Error(engine::Format("RenderTarget::ConvertInto: '{0}' holds no pixels to write", destination->name));
    return false;
  }
  const int w = destination->Width(), h = destination->Height();
  if (source->Width() == w && source->Height() == h) {
    to = source->PixelData();
    return true;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres: for a destination 4 wide, x 0 reads u 0.125 and x 3 reads u
      // 0.875.
      const Color32 c = Color32::FromColor(
          source->SampleBilinear((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)).value_or(Color()));
      // Four bytes a pixel, row by row: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
      // 36.
      uint8_t* p = &to[(size_t(y) * size_t(w) + size_t(x)) * 4u];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  return true;
}

// Before Create the flag alone is enough, as Create reads it. A target created without pixels has
// to be made readable and allocated here.
void RenderTarget::KeepCpuPixels() {
  cpuPixels = true;
  if (created_ && pixels_.empty()) {
    readable_ = true;
    AllocatePixels();
  }
}

int RenderTarget::DrawQuads(const Material& material, int pass, std::span<const ImmediateQuad> quads) {
  // Headless there is one way to draw; the pass is only recorded.
  RenderTarget* target = Active();
  // No active target means the screen, where nothing is drawn or counted.
  if (target == nullptr) return 0;
  if (!target->IsCreated() && !target->Create()) return 0;
  target->quads_ += int(quads.size());
  target->lastQuadPass_ = pass;
  if (!target->HasPixels()) return int(quads.size());
  const std::shared_ptr<Texture> texture = material.MainTexture();
  const Color tint = material.HasProperty("_Color") ? material.GetColor() : Color::White();
  render_detail::Canvas canvas{target->pixels_.data(), target->width_, target->height_};
  const float w = float(target->width_), h = float(target->height_);
  for (const ImmediateQuad& quad : quads) {
    render_detail::RasterVertex v[4];
    for (int i = 0; i < 4; ++i) {
      const QuadVertex& q = quad.corners[i];
      // Corner positions are fractions of the target: x 0.5 on a target 320 wide becomes 160.
      v[i] = {q.position.x * w, q.position.y * h, q.uv.x, q.uv.y, Color::White()};
    }
    // The two triangles share the diagonal from corner 0 to corner 2, so the corners must run
    // around the quad in order.
    render_detail::FillTriangle(canvas, v[0], v[1], v[2], texture.get(), tint);
    render_detail::FillTriangle(canvas, v[0], v[2], v[3], texture.get(), tint);
  }
  return int(quads.size());
}

}  // namespace engine
