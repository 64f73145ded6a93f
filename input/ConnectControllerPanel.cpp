/*
 * Moves a canvas group's alpha one step a frame towards 1 while the platform reports a disconnect
 * pause, and towards 0 otherwise. It runs on unscaled time, so the fade does not depend on the
 * game's time scale.
 */
#include "input/ConnectControllerPanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"

#include "persistence/Platform.h"

void ConnectControllerPanel::OnStart() {
  const Platform* platform = Platform::Current();
  if (platform == nullptr || !platform->WillEverPauseOnControllerDisconnected()) {
    SetEnabled(false);
    return;
  }
  OnFrame();
}

void ConnectControllerPanel::OnFrame() {
  engine::UiCanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  const Platform* platform = Platform::Current();
  const float target = platform != nullptr && platform->IsPausingOnControllerDisconnected() ? 1.0f : 0.0f;
  // A negative rate would push the alpha away from its target for ever.
  const float step = std::fmax(0.0f, fadeRate * engine::Time::UnscaledDelta());
  // Within one step of the target the alpha lands on it exactly, so it can't overshoot: 0.95 with
  // a step of 0.1 becomes 1, not 1.05.
  const float gap = target - group->alpha;
  group->alpha = std::fabs(gap) <= step ? target : group->alpha + std::copysign(step, gap);
}

REFLECT_TYPE(ConnectControllerPanel, engine::Component) {
  REFLECT_FIELD(canvasGroup);
  REFLECT_FIELD(fadeRate);
}
