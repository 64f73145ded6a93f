#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/scene/Assets.h"
#include "foundation/CoreLoop.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/GamepadVibrationMixer.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/DesktopPlatform.h"
#include "tests/support/TestWorld.h"

namespace vibrationtest {

// A fresh engine with the desktop platform (and so the gamepad mixer) current, and a data
// folder of its own for vibration assets written by the test.
class VibrationTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = PersistentFolder() + "/data";
    std::filesystem::create_directories(config.dataFolder + "/assets");
    return config;
  }

  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    platform = dynamic_cast<DesktopPlatform*>(Platform::Current());
    ASSERT_NE(platform, nullptr);
    mixer = dynamic_cast<GamepadVibrationMixer*>(VibrationManager::GetMixer());
    ASSERT_NE(mixer, nullptr) << "the desktop platform hands out its gamepad mixer";
  }

  // Writes assets/<name>.json under the data folder.
  void WriteAsset(const std::string& name, const std::string& json) {
    const std::filesystem::path path = std::filesystem::path(engine::Engine::Config().dataFolder) / "assets" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }

  // A motor pair held at `small` and `large` from 0 to `seconds` (a file asset, so it has a name).
  GamepadVibration* Constant(const std::string& name, float small, float large, float seconds = 1.0f,
                             float playbackRate = 1.0f) {
    auto curve = [seconds](float v) {
      return R"({"keys": [{"time": 0.0, "value": )" + std::to_string(v) + R"(}, {"time": )" + std::to_string(seconds) +
             R"(, "value": )" + std::to_string(v) + "}]}";
    };
    WriteAsset(name, R"({"smallMotor": )" + curve(small) + R"(, "largeMotor": )" + curve(large) +
                         R"(, "playbackRate": )" + std::to_string(playbackRate) + "}");
    return engine::Assets::Load<GamepadVibration>(name);
  }

  static VibrationData DataOf(GamepadVibration* curves) {
    VibrationData data;
    data.gamepadVibration = curves;
    return data;
  }

  DesktopPlatform* platform = nullptr;
  GamepadVibrationMixer* mixer = nullptr;
};

}  // namespace vibrationtest
