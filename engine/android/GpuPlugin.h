#pragma once

#include <memory>
#include <string_view>

#include "engine/android/AndroidConfig.h"

namespace engine {
class Texture;
}

namespace engine::android {

class VOAux;

// The values a render event works with, as the setters left them.
struct GpuSettings {
  int flip = 0;    // bit 0 mirrors left to right, bit 1 top to bottom
  int bgFlip = 0;
  float dim = 1.0f;
  int bgTexture = 0;
  int texture = 0;
  int width = 0;
  int height = 0;
};

// The native GPU plug-in "vogpu", registered with Plugins. The setters store pending values
// under a lock (any thread); render event 1, run in the plug-in phase, latches them and, while
// the second display is shown, composes the frame: the main texture box-filtered down to the
// set size, over the background scaled up bilinearly and multiplied by `dim`:
// out = main * alpha + background * dim * (1 - alpha), each layer mirrored by its flip bits.
// An unknown or 0 handle, or a texture without readable pixels, leaves its layer empty.
//
// Exports: voGetRenderEventFunc () -> void (*)(int); voSetFlip (int); voSetBgFlip (int);
// voSetDim (float); voSetBgTexture (int handle); voSetTexture (int handle, int w, int h).
class GpuPlugin final {
 public:
  static constexpr std::string_view Name = "vogpu";
  static constexpr int ComposeEvent = 1;
  using RenderEventFunc = void (*)(int eventId);

  GpuPlugin(const AndroidConfig& config, const VOAux& aux);
  ~GpuPlugin();
  GpuPlugin(const GpuPlugin&) = delete;
  GpuPlugin& operator=(const GpuPlugin&) = delete;

  // Registers the plug-in (unless the configuration leaves it out) as the one the exports serve.
  void Register();

  GpuSettings Latched() const;
  // Render events run, whatever their id, and frames composed.
  int EventCount() const;
  int ComposedCount() const;
  // The last frame composed (rows bottom to top, RGBA8); null before the first.
  std::shared_ptr<Texture> LastFrame() const;
  // The frame render event 1 composes from `settings`, whether or not a plug-in is registered
  // (the handles are looked up among the engine's textures); null for a size below 1.
  static std::shared_ptr<Texture> Compose(const GpuSettings& settings);

  // What the stand-in shares with its Java peers and background work; opaque outside.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::android
