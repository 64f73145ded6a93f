/*
 * Holds the module's shared state in one function-local static and hands out native handles, with
 * a map from handle to texture. ResetState rebuilds the rest but carries that map and the counter
 * over.
 */
#include "engine/render/RenderState.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine::render_detail {

RenderState& State() {
  static RenderState state;
  return state;
}

void ResetState() {
  const int64_t handles = State().nextHandle;
  auto resident = std::move(State().texturesByHandle);
  State() = RenderState{};
  State().nextHandle = handles;
  // Textures outlive the engine's runs; their handles stay findable while they are resident.
  State().texturesByHandle = std::move(resident);
}

int64_t NextNativeHandle(Texture& texture) {
  // Counted up before use, so the first handle is 1 and 0 can mean none.
  const int64_t handle = ++State().nextHandle;
  State().texturesByHandle[handle] = &texture;
  return handle;
}

void ForgetNativeHandle(int64_t handle) {
  if (handle != 0) State().texturesByHandle.erase(handle);
}

}  // namespace engine::render_detail
