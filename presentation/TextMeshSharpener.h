#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

// Sizes a world-space text mesh to the main camera's pixels, again whenever they change.
class TextMeshSharpener : public engine::Component {
 public:
  float lastPixelHeight = -1.0f;
  engine::Ref<engine::WorldText> textMesh;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Resize();
};
