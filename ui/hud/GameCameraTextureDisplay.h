#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RenderTarget;
class UiImage;
class UiRawImage;
}  // namespace engine

// Shows the game camera's adjusted picture on a raw image in the interface. The camera's
// brightness pass hands every rendered frame to the single instance; off the title scene the
// raw image shows the copy, and an optional alternative image stands in whenever it is off.
class GameCameraTextureDisplay final : public engine::Component {
 public:
  // The most recently created display; cleared when that one goes away.
  static inline engine::Ref<GameCameraTextureDisplay> Instance;

  // Made on first use with the size and depth of the first picture handed over.
  engine::Asset<engine::RenderTarget> texture;
  engine::Ref<engine::UiRawImage> image;
  engine::Ref<engine::UiImage> altImage;

  // Copies `source` into `texture` through `material` (a plain copy without one) while the
  // display's object is active in the hierarchy. A missing or empty source is ignored.
  void UpdateDisplay(const engine::RenderTarget* source, engine::Material* material);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateFrame() override;
};
