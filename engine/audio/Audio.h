#pragma once

namespace engine {

// The audio clock and the global pause. Both reset at Engine::Init.
class Audio {
 public:
  // Seconds of unscaled time the audio model has run; advances once per frame with the
  // sources' clocks, whatever the time scale and pause.
  static double Clock();

  // While set, every source not set to ignore the pause holds its clock.
  static inline bool paused = false;
};

}  // namespace engine
