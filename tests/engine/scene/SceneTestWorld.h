#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace scenetest {

// Lifecycle steps of every Probe, as "Step:objectName".
inline std::vector<std::string>& Steps() {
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
    std::string pattern = (std::filesystem::temp_directory_path() / "hf-scene-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    Steps().clear();
  }
  ~SceneTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = folder_;
    return config;
  }

  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(folder_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace scenetest
