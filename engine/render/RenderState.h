#pragma once

// The render module's shared running state. Module-only: nothing outside engine/render
// includes this header.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Renderer;
class RenderTarget;
class Texture;

namespace render_detail {

struct PluginEvent {
  std::function<void(int)> fn;
  int eventId = 0;
};

struct RenderState {
  std::vector<Ref<Camera>> cameras;      // creation order
  std::vector<Ref<Renderer>> renderers;  // creation order
  std::vector<PluginEvent> pluginQueue;
  Ref<RenderTarget> activeTarget;
  std::vector<std::shared_ptr<RenderTarget>> borrowPool;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool supportsImageEffects = true;
  int screenBlits = 0;  // blits whose destination was the screen
  int64_t nextHandle = 0;
  std::unordered_map<int64_t, Texture*> texturesByHandle;  // resident textures
  bool compositorEnabled = false;
  std::shared_ptr<Texture> compositorScreen;
  int compositedCount = 0;
  std::shared_ptr<Texture> whiteTexture;  // made on first use
};

RenderState& State();
// Back to a fresh state (engine start and stop); handles keep counting so none is reused.
void ResetState();
// A new native handle for `texture`, findable by it until ForgetNativeHandle.
int64_t NextNativeHandle(Texture& texture);
void ForgetNativeHandle(int64_t handle);

}  // namespace render_detail
}  // namespace engine
