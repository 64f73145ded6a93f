/*
 * Each enable computes a fresh deadline that the frame callback compares with game time, so
 * enabling again restarts the full wait.
 */
#include "world/props/DisableAfterTime.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(DisableAfterTime, engine::Component) {
  REFLECT_FIELD(waitTime);
  REFLECT_FIELD_NOSAVE(disableTime);
  REFLECT_FIELD(sendEvent);
}

// Enabled at time 12 with the default wait of 5, it acts from 17 on.
void DisableAfterTime::OnEnable() { disableTime = engine::Time::Now() + waitTime; }

void DisableAfterTime::OnFrame() {
  if (engine::Time::Now() < disableTime) return;
  if (!sendEvent.empty()) {
    FSMUtility::SendEventToGameObject(&Object(), sendEvent, false);
  } else {
    Object().SetActive(false);
  }
}
