/*
 * Gives scene tests a data folder of their own and a Probe component that logs its lifecycle
 * steps. Tests write files with Write, run frames and compare Steps() with the expected order.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"
#include "tests/support/DataFolder.h"

namespace scenetest {

// Lifecycle steps of every Probe, as "Step:objectName".
inline std::vector<std::string>& Steps() {
  // A static inside an inline function is one object for the whole program, so test files linked
  // together share this log.
  static std::vector<std::string> steps;
  return steps;
}

class Probe : public engine::Component {
 public:
  void OnCreate() override { Steps().push_back("Create:" + Object().name); }
  void OnEnable() override { Steps().push_back("Enable:" + Object().name); }
  void OnStart() override { Steps().push_back("Start:" + Object().name); }
  void OnDisable() override { Steps().push_back("Disable:" + Object().name); }
  void OnDestroy() override { Steps().push_back("Destroy:" + Object().name); }
  void OnAfterLoad() override { Steps().push_back("AfterLoad:" + Object().name); }
};

// A fresh data folder per test; files written before SetUp are seen by the engine's start.
class SceneTest : public testsupport::EngineTest {
 protected:
  SceneTest() {
    // The log outlives each test, so entries of the previous one are dropped here.
    Steps().clear();
  }

  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data_.Path();
    return config;
  }

  void Write(const std::string& relative, const std::string& text) { data_.Write(relative, text); }

  const std::string& Folder() const { return data_.Path(); }

 private:
  // Constructed before any derived fixture's constructor body, which may therefore call Write.
  testsupport::DataFolder data_{"scene"};
};

}  // namespace scenetest
