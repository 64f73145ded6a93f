#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "presentation/InGameCutsceneInfo.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using flowtest::GameManagerTest;

TEST(GameManagerSceneNames, BaseNamesLoseOneSuffixTriedInOrderIgnoringCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"Crossroads_01", "Crossroads_01"},
      {"Crossroads_01_boss", "Crossroads_01"},
      {"Crossroads_01_BOSS", "Crossroads_01"},
      {"Crossroads_01_Boss", "Crossroads_01"},
      {"Crossroads_01_boss_defeated", "Crossroads_01"},
      {"Crossroads_01_Boss_Defeated", "Crossroads_01"},
      {"Crossroads_01_preload", "Crossroads_01"},
      {"Crossroads_01_PreLoad", "Crossroads_01"},
      {"Crossroads_01_bossy", "Crossroads_01_bossy"},
      {"Crossroads_01_boss_preload", "Crossroads_01_boss"},
      {"Crossroads_01_preload_boss", "Crossroads_01_preload"},
      {"_boss", ""},
      {"boss", "boss"},
      {"", ""},
  };
  for (const auto& [full, base] : cases) {
    SCOPED_TRACE(full);
    EXPECT_EQ(GameManager::GetBaseSceneName(full), base);
  }
}

TEST(GameManagerSceneNames, ZoneNamesTakeThePrefixWithoutTrailingDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Crossroads_01", "Crossroads"}, {"Ruins2_03", "Ruins"},   {"Room", "Room"},
      {"_Room_01", "_Room_01"},        {"123_04", "1"},          {"A1b2_x", "A1b"},
      {"Town", "Town"},                {"Waterways_13_b", "Waterways"},
  };
  for (const auto& [name, zone] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GameManager::GetSceneZoneName(name), zone);
  }
}

TEST(GameManagerSceneNames, CountBitsCountsEveryBitOfTheTag) {
  EXPECT_EQ(GameManager::CountBits(0), 0);
  EXPECT_EQ(GameManager::CountBits(1), 1);
  EXPECT_EQ(GameManager::CountBits(0b1011), 3);
  EXPECT_EQ(GameManager::CountBits(0x7fffffff), 31);
  EXPECT_EQ(GameManager::CountBits(-1), 32) << "a tag with the sign bit counts as its 32 bits";
}

struct SceneTestCase {
  const char* scene;
  bool menu, titleScreen, cinematic, nonGameplay, stagTravel, test, keepHud;
};

TEST_F(GameManagerTest, SceneTestsReadTheActiveScenesBaseName) {
  const SceneTestCase cases[] = {
      {"Menu_Title", true, false, false, true, false, false, false},
      {"title_screens", false, true, false, false, false, false, false},
      {"Cinematic_Stag_travel", false, false, true, true, true, false, false},
      {"Cinematic_Ending_D", false, false, true, true, false, false, true},
      {"CV_Entrance_Cutscene_boss", false, false, false, true, false, false, true},
      {"Crossroads_01_boss_defeated", false, false, false, false, false, false, false},
      {"Arena_test", false, false, false, false, false, true, false},
      {"Arena_Test", false, false, false, false, false, false, false},
      {"menu_title", false, false, false, false, false, false, false},
  };
  GameManager& manager = MakeManager();
  for (const SceneTestCase& c : cases) {
    SCOPED_TRACE(c.scene);
    EnterScene(c.scene);
    EXPECT_EQ(manager.IsMenuScene(), c.menu);
    EXPECT_EQ(manager.IsTitleScreenScene(), c.titleScreen);
    EXPECT_EQ(manager.IsCinematicScene(), c.cinematic);
    EXPECT_EQ(manager.IsNonGameplayScene(), c.nonGameplay);
    EXPECT_EQ(manager.IsGameplayScene(), !c.nonGameplay);
    EXPECT_EQ(manager.IsStagTravelScene(), c.stagTravel);
    EXPECT_EQ(manager.IsTestScene(), c.test);
    EXPECT_EQ(manager.ShouldKeepHUDCameraActive(), c.keepHud);
    EXPECT_EQ(manager.sceneName, GameManager::GetBaseSceneName(c.scene));
  }
}

TEST_F(GameManagerTest, AnInGameCutsceneMakesAnySceneNonGameplay) {
  GameManager& manager = MakeManager();
  EnterScene("Crossroads_01");
  manager.sceneWidth = 120.0f;
  EXPECT_TRUE(manager.IsGameplayScene());
  EXPECT_FLOAT_EQ(manager.GetSceneWidth(), 120.0f);
  engine::SceneObject& cutscene = engine::SceneObject::Create("Cutscene");
  cutscene.AddComponent<InGameCutsceneInfo>();
  EXPECT_TRUE(manager.IsNonGameplayScene());
  EXPECT_FALSE(manager.IsGameplayScene());
  EXPECT_TRUE(manager.ShouldKeepHUDCameraActive());
  EXPECT_FLOAT_EQ(manager.GetSceneWidth(), 0.0f);
  engine::DestroyNow(cutscene);
  EXPECT_TRUE(manager.IsGameplayScene());
}

}  // namespace
