#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

// Eases a flashed toolkit sprite back to its resting colour; hit effects ask for it by the
// message "ColorReturnNeutral" right after turning the sprite black.
class SpriteTweenColorNeutral : public engine::Component {
 public:
  engine::Color Color = engine::Color::White();
  float Duration = 0.25f;

  void ColorReturnNeutral();

 private:
  void updateSpriteColor(engine::Color colour);
};
