#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

CompositeCanvas::CompositeCanvas(const Camera& camera, uint8_t* pixels, int width, int height)
    : pixels_(pixels), width_(width), height_(height), pixelRect_(camera.PixelRect()) {
  const auto& t = camera.Transform();
  worldToLocal_ = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
  halfHeight_ = camera.orthoHalfHeight;
  halfWidth_ = camera.orthoHalfHeight * camera.Aspect();
}

Vec2 CompositeCanvas::ToPixels(Vec3 world) const {
  const Vec3 local = worldToLocal_.MultiplyPoint3x4(world);
  const float vx = halfWidth_ != 0.0f ? (local.x / halfWidth_ + 1.0f) * 0.5f : 0.5f;
  const float vy = halfHeight_ != 0.0f ? (local.y / halfHeight_ + 1.0f) * 0.5f : 0.5f;
  return {pixelRect_.x + vx * pixelRect_.width, pixelRect_.y + vy * pixelRect_.height};
}

void CompositeCanvas::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, Color tint) {
  render_detail::Canvas canvas{pixels_, width_, height_};
  canvas.clipX0 = int(std::lround(pixelRect_.x));
  canvas.clipY0 = int(std::lround(pixelRect_.y));
  canvas.clipX1 = int(std::lround(pixelRect_.XMax()));
  canvas.clipY1 = int(std::lround(pixelRect_.YMax()));
  auto raster = [&](const Vertex& v) {
    const Vec2 p = ToPixels(v.world);
    return render_detail::RasterVertex{p.x, p.y, v.uv.x, v.uv.y, v.color};
  };
  render_detail::FillTriangle(canvas, raster(a), raster(b), raster(c), texture, tint);
}

void CompositeCanvas::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture,
                           Color tint) {
  Triangle(a, b, c, texture, tint);
  Triangle(a, c, d, texture, tint);
}

namespace {

// Kept in the render state, so an engine start finds the compositor off.
render_detail::RenderState& C() { return render_detail::State(); }

Texture* ScreenBuffer() {
  auto& s = C();
  if (!s.compositorScreen || s.compositorScreen->Width() != s.screenWidth ||
      s.compositorScreen->Height() != s.screenHeight) {
    s.compositorScreen = Texture::Create(std::max(0, s.screenWidth), std::max(0, s.screenHeight));
    s.compositorScreen->name = "Screen";
  }
  return s.compositorScreen.get();
}

}  // namespace

bool Compositor::Enabled() { return C().compositorEnabled; }

void Compositor::SetEnabled(bool enabled) {
  C().compositorEnabled = enabled;
  if (!enabled) C().compositorScreen.reset();
}

Texture* Compositor::Screen() { return C().compositorEnabled ? ScreenBuffer() : nullptr; }

int Compositor::LastDrawnCount() { return C().compositedCount; }

void Compositor::DrawCamera(const Camera& camera) {
  if (!C().compositorEnabled || !camera.ortho) return;
  Texture* buffer = nullptr;
  if (RenderTarget* target = camera.target.Get()) {
    if (!target->IsCreated() && !target->Create()) return;
    target->KeepCpuPixels();
    buffer = target;
  } else {
    buffer = ScreenBuffer();
  }
  std::vector<uint8_t>& pixels = buffer->PixelData();
  if (pixels.empty()) return;
  CompositeCanvas canvas(camera, pixels.data(), buffer->Width(), buffer->Height());

  if (camera.clearMode == ClearMode::SolidColor) {
    const Rect r = camera.PixelRect();
    render_detail::Canvas whole{pixels.data(), buffer->Width(), buffer->Height()};
    whole.clipX0 = int(std::lround(r.x));
    whole.clipY0 = int(std::lround(r.y));
    whole.clipX1 = int(std::lround(r.XMax()));
    whole.clipY1 = int(std::lround(r.YMax()));
    render_detail::Clear(whole, camera.clearColor);
  }

  std::vector<const Renderer*> drawn;
  for (const Ref<Renderer>& ref : render_detail::State().renderers) {
    const Renderer* r = ref.Get();
    if (r == nullptr || !r->IsActiveAndEnabled() || !camera.CanSee(*r)) continue;
    drawn.push_back(r);
  }
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortOrder < b->sortOrder; });
  for (const Renderer* r : drawn) r->Composite(canvas);
  C().compositedCount = int(drawn.size());
}

bool Compositor::WritePng(const Texture& texture, const std::string& path) {
  const auto bytes = texture.EncodePng();
  if (!bytes) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  out.close();
  if (!out) {
    Log::Error(engine::Format("Compositor: cannot write '{0}'", path));
    return false;
  }
  return true;
}

}  // namespace engine
