/*
 * OnEnable reloads the timer and OnFrame counts it down, in scaled or unscaled time, until the
 * object switches off.
 */
#include "world/props/DeactivateAfterDelay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DeactivateAfterDelay, engine::Component) {
  REFLECT_FIELD(time);
  REFLECT_FIELD(stayInPlace);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_FIELD_NOSAVE(worldPos);
  REFLECT_FIELD_NOSAVE(startPos);
}

void DeactivateAfterDelay::OnCreate() {
  if (stayInPlace) startPos = Transform().LocalPosition();
}

void DeactivateAfterDelay::OnEnable() {
  timer = time;
  if (stayInPlace) {
    // The local position must be restored first, because worldPos is read from the result.
    Transform().SetLocalPosition(startPos);
    worldPos = Transform().Position();
  }
}

void DeactivateAfterDelay::OnFrame() {
  // Tested before subtracting, so the object stays on through the frame that uses up the timer.
  if (timer <= 0.0f) {
    Object().SetActive(false);
    return;
  }
  timer -= isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
  if (stayInPlace) Transform().SetPosition(worldPos);
}
