#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

enum class UiRenderMode { Overlay = 0, Camera = 1, World = 2 };

// The root of a tree of UI objects. Overlay and camera canvases are screen-space: their root
// UiRect covers the screen and world space is screen pixels. A world canvas is placed by its
// transform and hit through `worldCamera` (the main camera when unset). Canvases draw, and
// take pointer hits, by ascending sortOrder; overlay canvases lie above the others.
class UiCanvas final : public Component {
 public:
  UiRenderMode renderMode = UiRenderMode::Overlay;
  Ref<Camera> worldCamera;
  int sortOrder = 0;

  bool IsScreenSpace() const noexcept { return renderMode != UiRenderMode::World; }
  // The scale of a UiCanvasScaler on the object; 1 without one.
  float ScaleFactor() const;
  // The top-most enclosing canvas (this one when it is a root).
  UiCanvas& RootCanvas();
  // The camera pointer hits go through: the world camera, else the main camera; null for
  // overlay canvases.
  Camera* EventCamera() const;
};

}  // namespace engine
