/*
 * Does the render module's per-frame work on the shared record behind render_detail::State(): the
 * camera pass with its seen notices, and the queue of plug-in events. Both loops walk their own
 * copy of a list, because the code they call may change the shared one. Plug-in events pile up
 * through QueuePluginEvent until RunPluginEvents drains them. Reset returns that record and the
 * module's other statics to their defaults together.
 */
#include "engine/render/Render.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void Render::QueuePluginEvent(std::function<void(int)> fn, int eventId) {
  if (!fn) {
    Log::Warning(Format("Render: plug-in event {0} queued without a function; ignored", eventId));
    return;
  }
  render_detail::State().pluginQueue.push_back({std::move(fn), eventId});
}

int Render::PendingPluginEvents() { return int(render_detail::State().pluginQueue.size()); }

void Render::RunPluginEvents() {
  // Swapping empties the shared queue before the first call, so an event queued by a running one
  // lands there and cannot disturb this loop.
  std::vector<render_detail::PluginEvent> run;
  run.swap(render_detail::State().pluginQueue);
  for (auto& event : run) Runtime::Get().Guarded(nullptr, [&] { event.fn(event.eventId); });
}

void Render::RunCameraPass() {
  std::vector<Camera*> cameras;
  Camera::AllEnabled(cameras);
  // One camera's rendering may destroy a later one, so the pass holds Refs and asks each again
  // just before use.
  std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
  for (const Ref<Camera>& ref : refs) {
    // A camera disabled by an earlier camera's notices sits this pass out.
    if (Camera* camera = ref.Get(); camera != nullptr && camera->IsActiveAndEnabled()) camera->RenderNow();
  }
  // Over every camera's picture: the screen-space layers (overlay canvases).
  Compositor::DrawScreenLayers();

  // Seen notices go to the renderer's object, once per change.
  auto& renderers = render_detail::State().renderers;
  std::erase_if(renderers, [](const Ref<Renderer>& r) { return !r; });
  // Copied after the dead entries are dropped, since a notice can run code that creates or
  // destroys renderers.
  std::vector<Ref<Renderer>> snapshot = renderers;
  for (const Ref<Renderer>& ref : snapshot) {
    Renderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    const bool seen = renderer->IsSeen();
    if (seen == renderer->LastSeen()) continue;
    // Stored before the handlers run, so a pass started from inside one would not send the same
    // change again.
    renderer->SetLastSeen(seen);
    std::vector<Ref<Component>> targets;
    for (const auto& c : renderer->Object().Components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
      Component* c = target.Get();
      if (c == nullptr || !c->Enabled()) continue;
      Runtime::Get().Guarded(c, [&] { c->OnSeenChanged(seen); });
    }
  }
}

int Render::ScreenWidth() { return render_detail::State().screenWidth; }
int Render::ScreenHeight() { return render_detail::State().screenHeight; }

void Render::SetScreenSize(int width, int height) {
  // One bad side refuses both: 0x600 on a fresh state leaves 1920x1080.
  if (width <= 0 || height <= 0) {
    Log::Error(Format("Render: bad screen size {0}x{1}; kept", width, height));
    return;
  }
  render_detail::State().screenWidth = width;
  render_detail::State().screenHeight = height;
}

std::shared_ptr<Texture> Render::WhiteTexture() {
  // A reference to the shared slot, so the assignment below is what makes later calls return the
  // same texture.
  auto& white = render_detail::State().whiteTexture;
  if (white == nullptr) {
    white = Texture::Create(4, 4);
    white->name = "WhiteTexture";
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Color::White());
    }
    white->Upload(false);
  }
  return white;
}

bool Render::SupportsImageEffects() { return render_detail::State().supportsImageEffects; }
void Render::SetSupportsImageEffects(bool supported) { render_detail::State().supportsImageEffects = supported; }

void Render::Reset() {
  render_detail::ResetState();
  Shader::ResetGlobals();
  RenderSettings::Reset();
  RenderStats::Reset();
  Camera::afterRender.Clear();
}

}  // namespace engine
