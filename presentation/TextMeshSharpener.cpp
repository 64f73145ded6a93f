/*
 * Derives a text's character and font size from the main camera's pixel height and orthographic
 * half height. OnStart finds the text and sizes it once; OnFrame calls Resize again when the pixel
 * height differs from the last one applied.
 */
#include "presentation/TextMeshSharpener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/text/WorldText.h"

void TextMeshSharpener::OnStart() {
  textMesh = engine::Ref<engine::WorldText>(Object().Get<engine::WorldText>());
  Resize();
}

void TextMeshSharpener::OnFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera != nullptr && static_cast<float>(camera->PixelHeight()) != lastPixelHeight) Resize();
}

void TextMeshSharpener::Resize() {
  const engine::Camera* camera = engine::Camera::Main();
  engine::WorldText* text = textMesh.Get();
  if (camera == nullptr || text == nullptr) return;
  const float h = static_cast<float>(camera->PixelHeight());
  const float o = camera->orthoHalfHeight;
  const engine::Vec3 scale = Transform().LocalScale();
  const float largest = std::max(scale.x, scale.y);
  // A zero pixel height or scale would give an infinite size; leave the text as it is.
  if (h <= 0.0f || largest == 0.0f) return;
  // With a half height of 5, 1000 pixels and a largest scale of 1, the size is 0.01 * 5 = 0.05 and
  // the font size below becomes 2560.
  const float size = (2.0f * o / h) * o / largest;
  if (size <= 0.0f || !std::isfinite(size)) return;
  text->characterSize = size;
  text->fontSize = static_cast<int>(std::nearbyint(128.0f / size));
  // Recorded only after a successful resize, so one that returned early is tried again next frame.
  lastPixelHeight = h;
}

REFLECT_TYPE(TextMeshSharpener, engine::Component) {
  REFLECT_FIELD(lastPixelHeight);
  REFLECT_FIELD(textMesh);
}
