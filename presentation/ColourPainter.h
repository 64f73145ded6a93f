#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxShape;
class SpriteDraw;
}  // namespace engine

// Tints the splatter sprites that land inside its box with one colour, after a delay.
class ColourPainter : public engine::Component {
 public:
  engine::Color colour = engine::Color::White();
  float delay = 0.0f;
  std::vector<engine::Ref<engine::SpriteDraw>> splatList;
  engine::Ref<engine::BoxShape> boxCollider;
  float timer = 0.0f;
  bool active = false;

  // Starts a painting round; called from scene data.
  void DoPaint();

 protected:
  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnFrame() override;
};
