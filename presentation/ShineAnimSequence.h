#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
class SpriteDraw;
}  // namespace engine

// Runs shines (a short run of sprites on a renderer) over a list of renderers in turn, pausing
// between rounds, for as long as the object is active. Game clock.
class ShineAnimSequence : public engine::Component {
 public:
  struct ShineObject {
    engine::Ref<engine::SpriteDraw> renderer;
    std::vector<engine::Asset<engine::Sprite>> shineSprites;
    float fps = 12.0f;
  };

  std::vector<ShineObject> shineObjects;
  float shineDelay = 0.5f;
  float sequencePauseTime = 3.0f;

 protected:
  void OnStart() override;

 private:
  engine::Routine Sequence();
  engine::Routine Shine(ShineObject shine);
};
