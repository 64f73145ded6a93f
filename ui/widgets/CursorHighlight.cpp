/*
 * Moves its own rect between anchored positions with an eased timer. MoveCursor only records the
 * two ends and resets the timer; OnFrame does the moving and, once a glide has run out, starts the
 * cooldown during which MoveCursor is ignored.
 */
#include "ui/widgets/CursorHighlight.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiRect.h"

REFLECT_TYPE(CursorHighlight, engine::Component) {
  REFLECT_FIELD(lerpTime);
  REFLECT_FIELD(cursorCooldown);
  REFLECT_METHOD(MoveCursor);
}

void CursorHighlight::OnCreate() { myRect = engine::Ref<engine::UiRect>(Object().Get<engine::UiRect>()); }

void CursorHighlight::OnStart() {
  // A full timer with equal start and target means the cursor rests where it was placed until the
  // first MoveCursor.
  lerpTimer = lerpTime;
  cooldownTimer = 0.0f;
  if (const engine::UiRect* rect = myRect.Get()) startPos = targetPos = rect->anchoredPosition;
  coolingDown = false;
}

void CursorHighlight::MoveCursor(engine::UiRect* buttonRect) {
  const engine::UiRect* rect = myRect.Get();
  if (coolingDown || rect == nullptr || buttonRect == nullptr) return;
  // Starting from the present position lets a new target during a glide redirect the cursor
  // without a jump.
  startPos = rect->anchoredPosition;
  targetPos = buttonRect->anchoredPosition;
  lerpTimer = 0.0f;
}

void CursorHighlight::OnFrame() {
  const float dt = engine::Time::UnscaledDelta();
  if (coolingDown) {
    if (cooldownTimer > cursorCooldown) {
      coolingDown = false;
      cooldownTimer = 0.0f;
    } else {
      cooldownTimer += dt;
    }
    return;
  }
  if (lerpTimer > lerpTime) {
    // Pinning the timer makes t exactly 1, so this frame puts the cursor on the target before the
    // cooldown frames, which return early and no longer write the position.
    lerpTimer = lerpTime;
    coolingDown = true;
  } else if (lerpTimer < lerpTime) {
    lerpTimer += dt;
  }
  // A glide time of 0 arrives at once rather than dividing by it.
  const float t = lerpTime > 0.0f ? lerpTimer / lerpTime : 1.0f;
  // Smoothstep: slow at both ends. A quarter of the way through the time, t = 0.25 gives 0.0625 *
  // 2.5 = 0.156, so a glide from 100 to 200 stands at about 115.6.
  const float s = engine::Math::Clamp01(t * t * (3.0f - 2.0f * t));
  if (engine::UiRect* rect = myRect.Get()) {
    rect->anchoredPosition = engine::Vec2(startPos.x + (targetPos.x - startPos.x) * s,
                                          startPos.y + (targetPos.y - startPos.y) * s);
  }
}
