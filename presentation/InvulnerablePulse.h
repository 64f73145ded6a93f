#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ToolkitSprite;
}

// The hero's invulnerability tint: swings the toolkit sprite between its own colour and
// `invulColor` while pulsing.
class InvulnerablePulse : public engine::Component {
 public:
  engine::Color invulColor;
  float pulseDuration = 0.0f;
  engine::Color normalColor;
  engine::Ref<engine::ToolkitSprite> sprite;
  bool pulsing = false;
  bool reverse = false;
  float currentLerpTime = 0.0f;

  void startInvulnerablePulse();
  void stopInvulnerablePulse();
  void updateSpriteColor(engine::Color colour);

 protected:
  void OnStart() override;
  void OnFrame() override;
};
