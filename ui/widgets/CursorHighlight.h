#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class UiRect;
}

// A cursor that glides to the entry it is sent to, then ignores new targets for a short
// cooldown. It counts unscaled time, like the menus it serves.
class CursorHighlight : public engine::Component {
 public:
  engine::Ref<engine::UiRect> myRect;
  engine::Vec2 startPos;
  engine::Vec2 targetPos;
  float lerpTime = 1.0f;
  float cursorCooldown = 0.1f;
  float lerpTimer = 0.0f;
  float cooldownTimer = 0.0f;
  bool coolingDown = false;

  void MoveCursor(engine::UiRect* buttonRect);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
