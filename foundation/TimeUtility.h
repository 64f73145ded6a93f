#pragma once

#include "engine/core/Routine.h"

// Waits that resume once per frame.
class TimeUtility {
 public:
  // Counts scaled time, so it does not advance while the time scale is 0.
  static engine::Routine Wait(float duration);
  // Counts real time from its first step; ends at once for 0 or less.
  static engine::Routine WaitForRealSeconds(float time);
};
