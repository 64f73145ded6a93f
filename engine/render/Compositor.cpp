/*
 * Draws 2D frames on the CPU into the pixels of a camera's target or of a screen buffer kept in
 * the render state. DrawCamera builds a canvas for the camera, clears its viewport, sorts the
 * visible renderers and has each draw itself through the canvas, then runs the added layers. The
 * canvas turns world points into buffer pixels and hands clipped shapes to the raster functions.
 * DrawScreenLayers goes over the finished screen with a canvas in screen pixels.
 */
#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>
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
  // The object's scale is left out, as in the camera's own conversions, so both agree on where a
  // point lands.
  worldToLocal_ = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
  const float halfHeight = camera.orthoHalfHeight;
  const float halfWidth = camera.orthoHalfHeight * camera.Aspect();
  // The view's centre lands on the viewport's; a view of no size maps everything there.
  pixelOrigin_ = Vec2(pixelRect_.x + pixelRect_.width * 0.5f, pixelRect_.y + pixelRect_.height * 0.5f);
  // Pixels per world unit: a rect 600 high with half height 5 gives 60, so a point 2 above the
  // camera lands 120 pixels above the rect's centre.
  pixelScale_ = Vec2(halfWidth != 0.0f ? pixelRect_.width * 0.5f / halfWidth : 0.0f,
                     halfHeight != 0.0f ? pixelRect_.height * 0.5f / halfHeight : 0.0f);
}

CompositeCanvas::CompositeCanvas(uint8_t* pixels, int width, int height, Vec2 pixelsPerUnit, Rect clip)
    : pixels_(pixels),
      width_(width),
      height_(height),
      pixelRect_(clip.width > 0.0f && clip.height > 0.0f ? clip : Rect(0.0f, 0.0f, float(width), float(height))),
      worldToLocal_(Mat4::Identity()),
      pixelScale_(pixelsPerUnit) {}

Vec2 CompositeCanvas::ToPixels(Vec3 world) const {
  const Vec3 local = worldToLocal_.MultiplyPoint3x4(world);
  return {pixelOrigin_.x + local.x * pixelScale_.x, pixelOrigin_.y + local.y * pixelScale_.y};
}

namespace {

render_detail::Canvas ClippedTo(uint8_t* pixels, int width, int height, const Rect& r) {
  render_detail::Canvas canvas{pixels, width, height};
  // Edges are rounded rather than sizes, so viewports that share an edge round it to the same
  // pixel, with neither gap nor overlap.
  canvas.clipX0 = int(std::lround(r.x));
  canvas.clipY0 = int(std::lround(r.y));
  canvas.clipX1 = int(std::lround(r.XMax()));
  canvas.clipY1 = int(std::lround(r.YMax()));
  return canvas;
}

}  // namespace

void CompositeCanvas::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, Color tint) {
  auto raster = [&](const Vertex& v) {
    const Vec2 p = ToPixels(v.world);
    return render_detail::RasterVertex{p.x, p.y, v.uv.x, v.uv.y, v.color};
  };
  render_detail::FillTriangle(ClippedTo(pixels_, width_, height_, pixelRect_), raster(a), raster(b), raster(c),
                              texture, tint);
}

void CompositeCanvas::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Texture* texture,
                           Color tint) {
  // Most quads of a 2D frame are upright rectangles of one colour: one pass over their pixels.
  if (a.color == b.color && b.color == c.color && c.color == d.color) {
    const Vec2 pa = ToPixels(a.world), pb = ToPixels(b.world), pc = ToPixels(c.world), pd = ToPixels(d.world);
    const Vertex* corner[4] = {&a, &b, &c, &d};
    const Vec2 at[4] = {pa, pb, pc, pd};
    // Either a-b runs along x (then b-c along y) or along y.
    for (int first = 0; first < 2; ++first) {
      // The second try starts at b. Corners given as bottom-left, top-left, top-right,
      // bottom-right fail the first, as a-b is upright, but match from b, where b-c is the row.
      const Vec2 p0 = at[first], p1 = at[first + 1], p2 = at[(first + 2) % 4], p3 = at[(first + 3) % 4];
      const Vertex& v0 = *corner[first];
      const Vertex& v1 = *corner[first + 1];
      const Vertex& v2 = *corner[(first + 2) % 4];
      const Vertex& v3 = *corner[(first + 3) % 4];
      // Exact comparison is deliberate in effect: a quad even slightly turned falls through to the
      // triangles, which handle every slope.
      if (!(p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x)) continue;
      // The texture must run along the same axes too; a quad with its uv turned by 90 degrees goes
      // to the triangles.
      if (!(v0.uv.x == v3.uv.x && v1.uv.x == v2.uv.x && v0.uv.y == v1.uv.y && v2.uv.y == v3.uv.y)) continue;
      // v0-v1 is a row: u changes along x with it, v along y from v1 to v2.
      const bool leftFirst = p0.x <= p1.x, bottomFirst = p1.y <= p2.y;
      // The corners are put in ascending order and their uv swapped along with them, so a mirrored
      // quad stays mirrored: x from 50 to 10 with u from 0 to 1 is filled from 10 to 50 with u
      // from 1 to 0.
      render_detail::FillRect(ClippedTo(pixels_, width_, height_, pixelRect_), std::min(p0.x, p1.x),
                              std::min(p1.y, p2.y), std::max(p0.x, p1.x), std::max(p1.y, p2.y),
                              leftFirst ? v0.uv.x : v1.uv.x, bottomFirst ? v1.uv.y : v2.uv.y,
                              leftFirst ? v1.uv.x : v0.uv.x, bottomFirst ? v2.uv.y : v1.uv.y, texture, a.color * tint);
      return;
    }
  }
  // The split runs along the diagonal a-c, which is why the corners must go round the quad in
  // order.
  Triangle(a, b, c, texture, tint);
  Triangle(a, c, d, texture, tint);
}

void CompositeCanvas::Coverage(int x, int top, int width, int height, const uint8_t* coverage, Color color) {
  render_detail::BlendCoverage(ClippedTo(pixels_, width_, height_, pixelRect_), x, top, width, height, coverage,
                               color);
}

namespace {

// Kept in the render state, so an engine start finds the compositor off.
render_detail::RenderState& C() { return render_detail::State(); }

Texture* ScreenBuffer() {
  auto& s = C();
  // A change of screen size replaces the buffer and its contents, so do not hold the returned
  // pointer across one. A screen of no size gives empty pixels, on which the drawing functions
  // return early.
  if (!s.compositorScreen || s.compositorScreen->Width() != s.screenWidth ||
      s.compositorScreen->Height() != s.screenHeight) {
    s.compositorScreen = Texture::Create(std::max(0, s.screenWidth), std::max(0, s.screenHeight));
    s.compositorScreen->name = "Screen";
  }
  return s.compositorScreen.get();
}

struct Layer {
  Compositor::CameraLayer afterRenderers;
  Compositor::ScreenLayer overScreen;
};

// Added at program start, so they outlive every engine start and stop.
std::vector<Layer>& Layers() {
  static std::vector<Layer> layers;
  return layers;
}

}  // namespace

void Compositor::AddLayer(CameraLayer afterRenderers, ScreenLayer overScreen) {
  Layers().push_back({std::move(afterRenderers), std::move(overScreen)});
}

void Compositor::DrawScreenLayers() {
  if (!C().compositorEnabled) return;
  Texture* buffer = ScreenBuffer();
  std::vector<uint8_t>& pixels = buffer->PixelData();
  if (pixels.empty()) return;
  CompositeCanvas canvas(pixels.data(), buffer->Width(), buffer->Height());
  for (const Layer& layer : Layers()) {
    if (layer.overScreen) layer.overScreen(canvas);
  }
}

bool Compositor::Enabled() { return C().compositorEnabled; }

void Compositor::SetEnabled(bool enabled) {
  C().compositorEnabled = enabled;
  // Drops the pixels; turning the compositor on again starts from a new buffer.
  if (!enabled) C().compositorScreen.reset();
}

Texture* Compositor::Screen() { return C().compositorEnabled ? ScreenBuffer() : nullptr; }

int Compositor::LastDrawnCount() { return C().compositedCount; }

void Compositor::DrawCamera(const Camera& camera) {
  // A perspective camera draws nothing here, but its solid clear still covers its viewport.
  if (!C().compositorEnabled || (!camera.ortho && camera.clearMode != ClearMode::SolidColor)) return;
  Texture* buffer = nullptr;
  if (RenderTarget* target = camera.target.Get()) {
    if (!target->IsCreated() && !target->Create()) return;
    // Must come before PixelData below, which needs the target to have pixels on the CPU.
    target->KeepCpuPixels();
    buffer = target;
  } else {
    buffer = ScreenBuffer();
  }
  std::vector<uint8_t>& pixels = buffer->PixelData();
  if (pixels.empty()) return;
  CompositeCanvas canvas(camera, pixels.data(), buffer->Width(), buffer->Height());

  // The other clear modes leave the pixels alone, so this camera draws over what earlier ones
  // left.
  if (camera.clearMode == ClearMode::SolidColor) {
    render_detail::Clear(ClippedTo(pixels.data(), buffer->Width(), buffer->Height(), camera.PixelRect()),
                         camera.clearColor);
  }

  // A perspective camera ends here, leaving the drawn count as it was and running no layers.
  if (!camera.ortho) return;
  std::vector<const Renderer*> drawn;
  for (const Ref<Renderer>& ref : render_detail::State().renderers) {
    const Renderer* r = ref.Get();
    if (r == nullptr || !r->IsActiveAndEnabled() || !camera.CanSee(*r)) continue;
    drawn.push_back(r);
  }
  // The stable sort keeps renderers of equal sortOrder in list order, so overlapping ones do not
  // swap between frames.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortOrder < b->sortOrder; });
  for (const Renderer* r : drawn) r->Composite(canvas);
  C().compositedCount = int(drawn.size());
  for (const Layer& layer : Layers()) {
    // Either function of a layer may be empty, and calling an empty std::function throws.
    if (layer.afterRenderers) layer.afterRenderers(camera, canvas);
  }
}

bool Compositor::WritePng(const Texture& texture, const std::string& path) {
  const auto bytes = texture.EncodePng();
  if (!bytes) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // at the end, such as on a full disk.
  out.close();
  if (!out) {
    Log::Error(engine::Format("Compositor: cannot write '{0}'", path));
    return false;
  }
  return true;
}

}  // namespace engine
