/*
 * Derives a canvas's scale, root and pointer camera from the components and objects around it.
 * Nothing is cached, so each call reflects the current hierarchy and settings.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvasScaler.h"

REFLECT_ENUM(engine::UiRenderMode, "UiRenderMode") {
  REFLECT_ENUM_VALUE(Overlay);
  REFLECT_ENUM_VALUE(Camera);
  REFLECT_ENUM_VALUE(World);
}

REFLECT_TYPE(engine::UiCanvas, engine::Component) {
  REFLECT_FIELD(renderMode);
  REFLECT_FIELD(worldCamera);
  REFLECT_FIELD(sortOrder);
}

namespace engine {

float UiCanvas::ScaleFactor() const {
  const UiCanvasScaler* scaler = Object().Get<UiCanvasScaler>();
  return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

UiCanvas& UiCanvas::RootCanvas() {
  UiCanvas* root = this;
  // The walk goes on past the first canvas it meets, so the outermost one wins: for canvases
  // nested as A > B > C, C answers A. Disabled canvases count too.
  for (engine::Transform* t = Transform().Parent(); t != nullptr; t = t->Parent()) {
    if (UiCanvas* c = t->Object().Get<UiCanvas>()) root = c;
  }
  return *root;
}

Camera* UiCanvas::EventCamera() const {
  if (renderMode == UiRenderMode::Overlay) return nullptr;
  if (Camera* c = worldCamera.Get()) return c;
  return Camera::Main();
}

}  // namespace engine
