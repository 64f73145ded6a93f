#include "flow/TimeManager.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

void TimeManager::SetTimeScale(float value) {
  _timeScale = value < 0.0f ? 0.0f : value;
  UpdateTimeScale();
}

void TimeManager::UpdateTimeScale() {
  float value = _timeScale;
  // Faster than real time is for developer cheats only.
  if (value > 1.0f) value = 1.0f;
  if (value < 0.0f) value = 0.0f;
  if (engine::Math::NearlyEqual(value, engine::Time::TimeScale())) return;
  engine::Time::SetTimeScale(value);
}
