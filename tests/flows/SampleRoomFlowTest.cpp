/*
 * Loads the scene at index 0 of the sample data folder asynchronously, looks up its objects by
 * tag, path and name, then unloads it and checks that the scene and its objects are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/support/TestWorld.h"

namespace {

class SampleRoomFlowTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }
};

TEST_F(SampleRoomFlowTest, LoadFindAndUnloadTheSampleRoom) {
  ASSERT_EQ(engine::Scenes::NameAt(0), "Sample_Room");
  auto op = engine::Scenes::LoadAsync(0);
  // A single frame has to finish the load. Failed is asserted beside IsDone because the lookups
  // below rely on the scene being there.
  Frames(1);
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed());
  EXPECT_EQ(engine::Scenes::Active().Name(), "Sample_Room");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  engine::SceneObject* manager = engine::World::FindWithTag("SceneManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->name, "_SceneManager");
  engine::SceneObject* floor = engine::World::FindByPath("Room/Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Layer(), 8);
  EXPECT_EQ(floor->Transform().Position(), engine::Vec3(0, -4, 0));
  EXPECT_NE(engine::World::FindByName("Door"), nullptr);

  // No frame runs between this call and the lookups after it, so the objects must have left the
  // world by the time it returns.
  ASSERT_TRUE(engine::Scenes::UnloadNow("Sample_Room"));
  EXPECT_EQ(engine::Scenes::ByName("Sample_Room"), nullptr);
  EXPECT_EQ(engine::World::FindByName("Door"), nullptr);
  EXPECT_EQ(engine::World::FindWithTag("SceneManager"), nullptr);
}

}  // namespace
