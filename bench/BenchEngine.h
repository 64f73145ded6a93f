#pragma once

#include "engine/core/Engine.h"

namespace benchsupport {

// Starts the engine headless on a manual clock of 0.02 s frames (one physics step each), with no
// log on stderr to colour the timings. The caller shuts it down.
inline void InitManualEngine() {
  engine::EngineConfig config;
  config.manualClock = true;
  config.frameDelta = 0.02;
  config.fixedDelta = 0.02;
  config.logToStderr = false;
  engine::Engine::Init(config);
}

}  // namespace benchsupport
