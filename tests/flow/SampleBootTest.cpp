/*
 * Starts the engine on the sample data folder and follows the intro scene until the title scene
 * has replaced it and a game manager exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/StartManager.h"
#include "tests/support/TestWorld.h"

namespace {

class SampleBootTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }
};

TEST_F(SampleBootTest, BootSceneLeadsToTheTitleOfTheSampleWorld) {
  engine::Startup::RunBefore();
  engine::Scenes::Load("Pre_Menu_Intro");
  Frames(1, 0.02);
  ASSERT_EQ(engine::Scenes::Active().Name(), "Pre_Menu_Intro");
  ASSERT_EQ(engine::World::FindAll<StartManager>().size(), 1u);
  // The second half of start-up runs only once the intro is the active scene and holds its single
  // StartManager, so the ten frames after it cover the whole way to the title.
  engine::Startup::RunAfter();
  Frames(10, 0.02);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Menu_Title");
  EXPECT_EQ(engine::Scenes::ByName("Pre_Menu_Intro"), nullptr);
  EXPECT_NE(GameManager::UnsafeInstance(), nullptr) << "the title brings the game manager";
  EXPECT_TRUE(log.Contains("Didn't need to wait for PlayerPrefs load."));
}

}  // namespace
