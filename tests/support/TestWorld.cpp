#include "tests/support/TestWorld.h"

#include "engine/core/Log.h"

namespace testsupport {

engine::EngineConfig EngineTest::Config() {
  engine::EngineConfig config;
  config.manualClock = true;
  config.frameDelta = 0.02;
  config.fixedDelta = 0.02;
  config.logToStderr = false;
  return config;
}

void EngineTest::SetUp() { engine::Engine::Init(Config()); }

void EngineTest::TearDown() {
  engine::Engine::Shutdown();
  engine::Log::SetStderr(true);
}

void EngineTest::Frames(int count, double delta) {
  if (delta >= 0) Clock().Step(delta);
  engine::Engine::RunFrames(count);
}

}  // namespace testsupport
