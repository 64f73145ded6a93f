#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Counts real time for the menus, which must fade and wait while the game clock is stopped.
// deltaTime is meaningful from the second frame of the component's life.
class TimeScaleIndependentUpdate : public engine::Component {
 public:
  // Real seconds between this frame and the previous one, never negative.
  float deltaTime() const noexcept { return deltaTime_; }

  // Resumes once per frame until `seconds` of real time have been counted; ends at once for
  // 0 or less. Ends early when this component is destroyed.
  engine::Routine TimeScaleIndependentWaitForSeconds(float seconds);

  void OnCreate() override;
  void OnFrame() override;

 private:
  float deltaTime_ = 0.0f;
  float previousTimeSinceStartup = 0.0f;
};
