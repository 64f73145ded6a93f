#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Camera;

// The toolkit camera over an engine Camera on the same object: its own settings of the
// viewport, field of view, zoom and native resolution. UpdateCameraMatrix copies the settings'
// viewport to the engine camera only when the two differ and no frozen-camera rendering is
// going on, and the field of view whenever it differs; it runs before each cull and may be
// called directly.
class PixelCamera final : public Component {
 public:
  Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  float fieldOfView = 60.0f;  // vertical, degrees, as the engine camera takes it
  float zoom = 1.0f;
  Vec2 nativeResolution{1920.0f, 1080.0f};

  // The engine camera on this object; null without one.
  engine::Camera* ScreenCamera() const;
  void UpdateCameraMatrix();
  int ViewportCopies() const noexcept { return viewportCopies_; }

  // The toolkit camera on the main camera's object, else the first active and enabled one.
  static PixelCamera* Main();

  void OnBeforeCull() override { UpdateCameraMatrix(); }

 private:
  int viewportCopies_ = 0;
};

}  // namespace engine
