#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
class ToolkitSprite;
}  // namespace engine

// A chip of debris: each time it is enabled it picks a random look, depth and size, sometimes
// goes dark (and sits behind the rest), and spins against its sideways flight once.
class DebrisParticle : public engine::Component {
 public:
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::ToolkitSprite> sprite;
  std::vector<std::string> randomSpriteIds;
  float startZ = 0.019f;
  float scaleMin = 1.25f;
  float scaleMax = 2.0f;
  float blackChance = 1.0f / 3.0f;
  bool didSpin = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
