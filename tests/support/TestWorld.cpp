#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace testsupport {

engine::EngineConfig EngineTest::Config() {
  engine::EngineConfig config;
  config.manualClock = true;
  config.frameDelta = 0.02;
  config.fixedDelta = 0.02;
  config.logToStderr = false;
  config.persistentFolder = persistentFolder_;
  // The default data folder is relative to the working directory: run from the checkout's root,
  // a test would load the sample rooms. Tests see no data unless they give a folder of their own.
  config.dataFolder = persistentFolder_ + "/data";
  return config;
}

void EngineTest::SetUp() {
  // Each test writes its stored files (preferences, saves) into a folder of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) persistentFolder_ = pattern;
  engine::Engine::Init(Config());
}

void EngineTest::TearDown() {
  engine::Engine::Shutdown();
  engine::Log::SetStderr(true);
  if (!persistentFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(persistentFolder_, ignored);
  }
}

void EngineTest::Frames(int count, double delta) {
  if (delta >= 0) Clock().Step(delta);
  engine::Engine::RunFrames(count);
}

}  // namespace testsupport
