/*
 * Composes frames on the CPU from two textures, driven by plain exported functions and a numbered
 * render event. The setters write to a pending copy of the settings under the lock; the compose
 * event copies pending to latched, so a setter call made while a frame is being built takes effect
 * at a later event. The exports carry no object pointer and find the plug-in through g_active,
 * which Register sets and the destructor clears. The lock is held for copying and counting, not
 * while pixels are computed.
 */
#include "engine/android/GpuPlugin.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/android/VOAux.h"
#include "engine/core/Color32.h"
#include "engine/platform/Plugins.h"
#include "engine/render/Compositor.h"
#include "engine/render/Texture.h"

namespace engine::android {

// The mutex guards the settings, the counters and lastFrame. config and aux are set in the
// constructor and only read later; aux is a plain pointer, so the VOAux has to outlive the render
// events.
struct GpuPlugin::State {
  mutable std::mutex mutex;
  AndroidConfig config;
  const VOAux* aux = nullptr;
  GpuSettings pending;
  GpuSettings latched;
  int events = 0;
  int composed = 0;
  std::shared_ptr<Texture> lastFrame;
};

namespace {

// The exports are plain functions, so they reach the registered plug-in through this. Main
// thread for the render event; the setters lock.
std::weak_ptr<GpuPlugin::State> g_active;

template <class F>
void WithPending(F&& change) {
  if (auto state = g_active.lock()) {
    std::lock_guard lock(state->mutex);
    change(state->pending);
  }
}

void SetFlip(int flip) {
  WithPending([&](GpuSettings& s) { s.flip = flip; });
}
void SetBgFlip(int flip) {
  WithPending([&](GpuSettings& s) { s.bgFlip = flip; });
}
void SetDim(float dim) {
  WithPending([&](GpuSettings& s) { s.dim = dim; });
}
void SetBgTexture(int handle) {
  WithPending([&](GpuSettings& s) { s.bgTexture = handle; });
}
void SetTexture(int handle, int width, int height) {
  // Handle and size change under one lock, so an event cannot latch a new texture with the old
  // size.
  WithPending([&](GpuSettings& s) {
    s.texture = handle;
    s.width = width;
    s.height = height;
  });
}

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A layer as the plug-in sees it on the GPU side: the resident texture's RGBA8 buffer, read
// whatever its readable flag says (that flag is about CPU access of the engine's users).
struct Layer {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool Empty() const { return pixels == nullptr; }
  const uint8_t* At(int x, int y) const { return pixels + (size_t(y) * size_t(width) + size_t(x)) * 4u; }
};

Layer LayerOf(int handle) {
  const Texture* texture = handle != 0 ? Texture::FindByNativeHandle(handle) : nullptr;
  if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return {};
  const std::vector<uint8_t>& data = texture->PixelData();
  // At() does no bounds check and relies on this size test: a 4 x 2 texture must hold 32 bytes.
  // The layer only points into the texture's buffer and must not outlive it.
  if (data.size() != size_t(texture->Width()) * size_t(texture->Height()) * 4u) return {};
  return {data.data(), texture->Width(), texture->Height()};
}

// Output pixel (x, y) of a layer mirrored by `flip`, as a position in the unmirrored layer.
int MirrorX(int x, int width, int flip) { return (flip & 1) != 0 ? width - 1 - x : x; }
int MirrorY(int y, int height, int flip) { return (flip & 2) != 0 ? height - 1 - y : y; }

// The average of the texture block under output pixel (x, y) of a w x h frame.
Rgba BoxFilter(const Layer& layer, int x, int y, int w, int h) {
  const int tw = layer.width, th = layer.height;
  // Integer bounds tile the texture without gaps: 5 texels over 2 pixels give 0..1 and 2..4. When
  // the texture is smaller than the frame, max keeps one texel per block: 2 over 4 gives 0, 0, 1,
  // 1. The 64-bit product avoids overflow.
  const int x0 = int(int64_t(x) * tw / w), x1 = std::max(x0 + 1, int(int64_t(x + 1) * tw / w));
  const int y0 = int(int64_t(y) * th / h), y1 = std::max(y0 + 1, int(int64_t(y + 1) * th / h));
  Rgba sum;
  for (int sy = y0; sy < y1 && sy < th; ++sy) {
    for (int sx = x0; sx < x1 && sx < tw; ++sx) {
      const uint8_t* p = layer.At(sx, sy);
      sum.r += p[0];
      sum.g += p[1];
      sum.b += p[2];
      sum.a += p[3];
    }
  }
  // Counts the texels the loops visited; at least one, since x0 < tw and y0 < th for a pixel
  // inside the frame.
  const float n = float((std::min(x1, tw) - x0) * (std::min(y1, th) - y0));
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

// Bilinear sample with pixel centres at (i + 0.5) / size, clamped at the edges.
Rgba Bilinear(const Layer& layer, float u, float v) {
  const int tw = layer.width, th = layer.height;
  // With 2 texels, u = 0.25 lands on texel 0, u = 0.5 halfway between both, and u = 0.1 is clamped
  // to texel 0.
  const float fx = std::clamp(u * float(tw) - 0.5f, 0.0f, float(tw - 1));
  const float fy = std::clamp(v * float(th) - 0.5f, 0.0f, float(th - 1));
  const int x0 = int(fx), y0 = int(fy);
  const int x1 = std::min(x0 + 1, tw - 1), y1 = std::min(y0 + 1, th - 1);
  const float tx = fx - float(x0), ty = fy - float(y0);
  const auto mix = [&](int c) {
    const float top = float(layer.At(x0, y0)[c]) * (1 - tx) + float(layer.At(x1, y0)[c]) * tx;
    const float bottom = float(layer.At(x0, y1)[c]) * (1 - tx) + float(layer.At(x1, y1)[c]) * tx;
    return top * (1 - ty) + bottom * ty;
  };
  return {mix(0), mix(1), mix(2), mix(3)};
}

uint8_t Channel(float value) { return uint8_t(std::clamp(std::nearbyint(value), 0.0f, 255.0f)); }

}  // namespace

std::shared_ptr<Texture> GpuPlugin::Compose(const GpuSettings& s) {
  const int w = s.width, h = s.height;
  if (w <= 0 || h <= 0) return nullptr;
  const Layer main = LayerOf(s.texture);
  const Layer back = LayerOf(s.bgTexture);
  // An infinite or NaN dim would spread into the channel values; it counts as 0, which leaves the
  // background black.
  const float dim = std::isfinite(s.dim) ? s.dim : 0.0f;
  std::vector<Color32> out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Starts at zero, so a missing main layer has alpha 0 and lets the background through; with
      // both missing the pixel is opaque black.
      Rgba front;
      if (!main.Empty()) front = BoxFilter(main, MirrorX(x, w, s.flip), MirrorY(y, h, s.flip), w, h);
      Rgba under;
      if (!back.Empty()) {
        const float u = (float(MirrorX(x, w, s.bgFlip)) + 0.5f) / float(w);
        const float v = (float(MirrorY(y, h, s.bgFlip)) + 0.5f) / float(h);
        under = Bilinear(back, u, v);
      }
      // For a main value of 200 with alpha 51, a background of 100 and dim 0.5: alpha is 0.2, keep
      // is 0.4, and the result is 40 + 40 = 80.
      const float alpha = front.a / 255.0f;
      const float keep = dim * (1.0f - alpha);
      out[size_t(y) * size_t(w) + size_t(x)] = Color32(Channel(front.r * alpha + under.r * keep),
                                                       Channel(front.g * alpha + under.g * keep),
                                                       Channel(front.b * alpha + under.b * keep), 255);
    }
  }
  auto frame = Texture::Create(w, h);
  frame->name = "vogpu frame";
  frame->WriteBlock(0, 0, w, h, out);
  return frame;
}

namespace {

void RenderEvent(int eventId) {
  auto state = g_active.lock();
  if (!state) return;
  GpuSettings settings;
  {
    std::lock_guard lock(state->mutex);
    ++state->events;
    if (eventId != GpuPlugin::ComposeEvent) return;
    state->latched = state->pending;
    settings = state->latched;
  }
  // The settings stay latched even when these checks skip the frame, and lastFrame then keeps the
  // previous one.
  if (state->aux == nullptr || !state->aux->Shown()) return;
  if (state->config.gpuComposesWithCompositor && !Compositor::Enabled()) return;
  auto frame = GpuPlugin::Compose(settings);
  std::lock_guard lock(state->mutex);
  state->lastFrame = std::move(frame);
  ++state->composed;
}

GpuPlugin::RenderEventFunc GetRenderEventFunc() { return &RenderEvent; }

}  // namespace

GpuPlugin::GpuPlugin(const AndroidConfig& config, const VOAux& aux) : state_(std::make_shared<State>()) {
  state_->config = config;
  state_->aux = &aux;
}

GpuPlugin::~GpuPlugin() {
  // Clears the target only if it is still this plug-in, so destroying an older one leaves a later
  // registration working.
  if (g_active.lock() == state_) g_active.reset();
}

void GpuPlugin::Register() {
  g_active = state_;
  if (!state_->config.gpuPlugin) return;
  Plugins::Exports exports = {
      {"voGetRenderEventFunc", Plugins::ToExport(&GetRenderEventFunc)},
      {"voSetFlip", Plugins::ToExport(&SetFlip)},
      {"voSetBgFlip", Plugins::ToExport(&SetBgFlip)},
      {"voSetDim", Plugins::ToExport(&SetDim)},
      {"voSetBgTexture", Plugins::ToExport(&SetBgTexture)},
      {"voSetTexture", Plugins::ToExport(&SetTexture)},
  };
  exports.erase(state_->config.gpuMissingExport);
  Plugins::Register(std::string(Name), std::move(exports));
}

GpuSettings GpuPlugin::Latched() const {
  std::lock_guard lock(state_->mutex);
  return state_->latched;
}

int GpuPlugin::EventCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->events;
}

int GpuPlugin::ComposedCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->composed;
}

std::shared_ptr<Texture> GpuPlugin::LastFrame() const {
  std::lock_guard lock(state_->mutex);
  return state_->lastFrame;
}

}  // namespace engine::android
