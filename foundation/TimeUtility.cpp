/*
 * Both waits test before suspending, so a duration of 0 takes no frame.
 */
#include "foundation/TimeUtility.h"

#include "engine/core/Time.h"

engine::Routine TimeUtility::Wait(float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    co_await engine::NextFrame{};
    // Added after the resume, so the delta of the starting frame is not counted.
    timer += engine::Time::Delta();
  }
}

engine::Routine TimeUtility::WaitForRealSeconds(float time) {
  const float start = engine::Time::RealTime();
  while (engine::Time::RealTime() < start + time) co_await engine::NextFrame{};
}
