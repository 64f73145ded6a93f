#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// The forcer's viewport rule for one camera of its own scene, without the announcements.
class ForceCameraAspectLite : public engine::Component {
 public:
  engine::Ref<engine::Camera> sceneCamera;
  // Whether the last frame's check found a new screen size.
  bool viewportChanged = false;
  int lastX = 0;
  int lastY = 0;
  float scaleAdjust = 0.0f;

  void OnStart() override;
  void OnFrame() override;

 private:
  void ApplyViewport();
};
