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
  State() = RenderState{};
  State().nextHandle = handles;
}

int64_t NextNativeHandle() { return ++State().nextHandle; }

}  // namespace engine::render_detail
