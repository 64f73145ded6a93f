/*
 * Multiplies four factors into one scale and passes it to TimeManager whenever a factor changes.
 */
#include "foundation/TimeController.h"

#include "engine/core/Engine.h"
#include "flow/TimeManager.h"

// The factors are process-wide; a fresh engine starts a fresh run with all four at 1.
struct TimeControllerState {
  static void Reset() {
    TimeController::slowMotionTimeScale = 1.0f;
    TimeController::pauseTimeScale = 1.0f;
    TimeController::platformBackgroundTimeScale = 1.0f;
    TimeController::genericTimeScale = 1.0f;
  }
};

namespace {
const bool timeControllerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"TimeController", 0, &TimeControllerState::Reset, nullptr});
  return true;
}();
}  // namespace

void TimeController::SetTimeScaleFactor(float& factor, float value) {
  if (value == factor) return;
  // `factor` refers to one of the four statics, so it must be written before the product is taken.
  factor = value;
  const float product = slowMotionTimeScale * pauseTimeScale * platformBackgroundTimeScale * genericTimeScale;
  // Factors 0.1 and 0.05 give 0.005, which becomes 0; a negative product does too.
  TimeManager::SetTimeScale(product < 0.01f ? 0.0f : product);
}
