#include "foundation/TimeController.h"

#include "flow/TimeManager.h"

void TimeController::SetTimeScaleFactor(float& factor, float value) {
  if (value == factor) return;
  factor = value;
  const float product = slowMotionTimeScale * pauseTimeScale * platformBackgroundTimeScale * genericTimeScale;
  TimeManager::SetTimeScale(product < 0.01f ? 0.0f : product);
}
