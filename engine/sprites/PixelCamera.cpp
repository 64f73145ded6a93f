/*
 * Carries the toolkit's camera settings over to the engine camera on the same object, and picks
 * the toolkit camera that stands for the main one.
 */
#include "engine/sprites/PixelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/sprites/ToolkitListeners.h"

namespace engine {

engine::Camera* PixelCamera::ScreenCamera() const { return Object().Get<engine::Camera>(); }

void PixelCamera::UpdateCameraMatrix() {
  engine::Camera* camera = ScreenCamera();
  if (camera == nullptr) return;
  if (camera->viewport != viewportRect && !ToolkitListeners::IsFrozenCameraRendering()) {
    camera->viewport = viewportRect;
    ++viewportCopies_;
  }
  if (camera->fov != fieldOfView) camera->fov = fieldOfView;
}

PixelCamera* PixelCamera::Main() {
  // A main camera whose own PixelCamera is missing or disabled leads to the world search, not to
  // null.
  if (engine::Camera* main = engine::Camera::Main()) {
    if (auto* own = main->Object().Get<PixelCamera>(); own != nullptr && own->IsActiveAndEnabled()) return own;
  }
  return World::FindFirst<PixelCamera>();
}

}  // namespace engine
