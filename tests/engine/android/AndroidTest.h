#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/core/ManualExecutor.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "tests/support/TestWorld.h"

namespace androidtest {

// A fresh engine on simulated Android with the stand-ins installed over a manual executor, so
// background work runs exactly when a test says. Every test must release every bridge handle
// it took: the count is checked at the end.
class AndroidTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::App::SetPlatform(engine::PlatformId::Android);
    handlesAtStart_ = engine::JavaBridge::LiveHandles();
    Reinstall();
  }
  void TearDown() override {
    EXPECT_EQ(engine::JavaBridge::LiveHandles(), handlesAtStart_)
        << "handles left: " << testing::PrintToString(engine::JavaBridge::LiveHandleClasses());
    EngineTest::TearDown();
  }

  // Installs again with the configuration as the test changed it.
  void Reinstall() {
    config.executor = &executor;
    engine::android::Install(config);
  }

  // Work posted to the helpers' threads, run now.
  int RunWork() { return executor.RunAll(); }

  std::string Path(const std::string& name) const { return PersistentFolder() + "/" + name; }

  engine::ManualExecutor executor;
  engine::android::AndroidConfig config;

 private:
  int handlesAtStart_ = 0;
};

}  // namespace androidtest
