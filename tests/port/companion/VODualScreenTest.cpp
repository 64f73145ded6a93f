/*
 * Checks that starting the companion twice leaves a single instance, and that this same instance,
 * found by type and known by its object's name, is still the one in the world after a room load.
 */
#include "port/companion/VODualScreen.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/support/TestWorld.h"

namespace {

class VODualScreenTest : public testsupport::EngineTest {};

TEST_F(VODualScreenTest, StartsOnceAndSurvivesSceneLoads) {
  engine::Scenes::Register("Room_1", [](engine::Scene&) {});
  EXPECT_FALSE(VODualScreen::started);
  VODualScreen::EnsureStarted();
  VODualScreen::EnsureStarted();
  EXPECT_TRUE(VODualScreen::started);
  engine::Scenes::Load("Room_1");
  Frames(2);
  const auto companions = engine::World::FindAll<VODualScreen>();
  ASSERT_EQ(companions.size(), 1u);
  EXPECT_EQ(companions[0]->Object().name, "VODualScreen");
}

}  // namespace
