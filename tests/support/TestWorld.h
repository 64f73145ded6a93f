#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

namespace testsupport {

// A fresh engine on the manual clock for each test, with the log captured and kept off stderr.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `count` frames of `delta` unscaled seconds each.
  void Frames(int count = 1, double delta = -1);
  engine::ManualClock& Clock() { return *engine::Engine::Manual(); }

  virtual engine::EngineConfig Config();
  // A fresh folder for this test's stored files, removed afterwards.
  const std::string& PersistentFolder() const { return persistentFolder_; }

  LogCapture log;

 private:
  std::string persistentFolder_;
};

}  // namespace testsupport
