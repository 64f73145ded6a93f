#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/GpuPlugin.h"
#include "engine/android/VOAux.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOInputDebug.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;

class VODualScreenDriverTest : public CompanionTest {};

TEST_F(VODualScreenDriverTest, OffAndroidTheHookStartsTheCompanionAndNothingReachesThePlugIn) {
  // The stand-ins are installed, so a plug-in exists; only the platform keeps the helper off.
  UseAndroid();
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  WriteLayout(R"({"touchAlpha": 0.5})");
  MakeCameras();
  MakeManager();
  VODualScreen::Boot();
  ASSERT_TRUE(VODualScreen::started);
  Frames(5);
  VODualScreen* ds = Companion();
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ds->Object().name, "VODualScreen");
  EXPECT_FALSE(ds->auxStarted);
  EXPECT_EQ(engine::android::Gpu().EventCount(), 0) << "no frame is handed to the plug-in off Android";
  EXPECT_EQ(engine::Render::PendingPluginEvents(), 0);
  EXPECT_FLOAT_EQ(VOInputDebug::TouchAlpha, 0.5f) << "the other steps still run every frame";
}

TEST_F(VODualScreenDriverTest, OnAndroidTheHookLeavesTheStartToTheSetUpScreen) {
  UseAndroid();
  VODualScreen::Boot();
  Frames(2);
  EXPECT_FALSE(VODualScreen::started);
  EXPECT_EQ(Companion(), nullptr);
}

TEST_F(VODualScreenDriverTest, ASecondStartCreatesNothing) {
  Start();
  const size_t objects = engine::World::AllObjects().size();
  VODualScreen::EnsureStarted();
  Frames(1);
  EXPECT_EQ(engine::World::FindAll<VODualScreen>(true).size(), 1u);
  EXPECT_EQ(engine::World::AllObjects().size(), objects);
}

TEST_F(VODualScreenDriverTest, StartMakesTheTargetAndTheFourCamerasInRenderOrder) {
  VODualScreen& ds = Start();
  ASSERT_TRUE(ds.rt);
  EXPECT_EQ(ds.rt->name, "VOHudRT");
  EXPECT_EQ(ds.rt->Width(), 2480);
  EXPECT_EQ(ds.rt->Height(), 2160);
  EXPECT_EQ(ds.rt->DepthBits(), 16);
  EXPECT_TRUE(ds.rt->IsCreated());
  struct Row {
    engine::Camera* cam;
    const char* name;
    float depth;
    int mask;
    engine::ClearMode clear;
  };
  const std::vector<Row> rows = {
      {ds.clearCam.Get(), "VOClearCam", 98.0f, 0, engine::ClearMode::SolidColor},
      {ds.attrCam.Get(), "VOAttrCam", 99.0f, 1 << 3, engine::ClearMode::Nothing},
      {ds.hudCam2.Get(), "VOHudCam2", 100.0f, 1 << 6, engine::ClearMode::Nothing},
      {ds.promptCam.Get(), "VOPromptCam", 101.0f, 1 << 7, engine::ClearMode::Nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.cam, nullptr);
    EXPECT_EQ(row.cam->Object().name, row.name);
    EXPECT_EQ(row.cam->Object().Scene(), &engine::World::PersistentScene());
    EXPECT_FLOAT_EQ(row.cam->depth, row.depth);
    EXPECT_EQ(row.cam->layerMask, row.mask);
    EXPECT_EQ(row.cam->clearMode, row.clear);
    EXPECT_TRUE(row.cam->ortho);
    EXPECT_NEAR(row.cam->Aspect(), 1.1481482f, 1e-6f);
    EXPECT_EQ(row.cam->target.Get(), ds.rt.get());
  }
  EXPECT_EQ(ds.clearCam->clearColor, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(ds.hudCam2->orthoHalfHeight, 8.0f);
}

}  // namespace
