/*
 * Measures the real time between frames in OnFrame, and its wait routine adds up those
 * measurements.
 */
#include "foundation/TimeScaleIndependentUpdate.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

// Starting from the current time keeps the first delta from covering the run before creation.
void TimeScaleIndependentUpdate::OnCreate() { previousTimeSinceStartup = engine::Time::RealTime(); }

void TimeScaleIndependentUpdate::OnFrame() {
  const float now = engine::Time::RealTime();
  deltaTime_ = now - previousTimeSinceStartup;
  previousTimeSinceStartup = now;
  if (deltaTime_ < 0.0f) deltaTime_ = 0.0f;
}

engine::Routine TimeScaleIndependentUpdate::TimeScaleIndependentWaitForSeconds(float seconds) {
  // The routine may be hosted by another component and outlive this one.
  const engine::Ref<TimeScaleIndependentUpdate> self(this);
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    const TimeScaleIndependentUpdate* clock = self.Get();
    if (clock == nullptr) co_return;
    // Whole frames are counted: a wait of 0.5 with deltas of 0.2 ends at 0.6, on the third.
    elapsed += clock->deltaTime();
  }
}
