#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/TileMap.h"
#include "flow/GameManager.h"
#include "flow/QuitToMenu.h"
#include "flow/SceneManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "foundation/TimeController.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/menus/UIManager.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using engine::Files;
using engine::LogLevel;
using GlobalEnums::GameState;

// The sample world from its title: Room_A's right gate leads to Room_B, where the death respawn
// marker stands at (4, 1.5). The title scene brings the game manager and the menus.
class SaveContinueFlowTest : public flowtest::GameManagerTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GameManagerTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }

  void SetUp() override {
    GameManagerTest::SetUp();
    SceneAdditiveLoadConditional::additiveSceneLoads.clear();
    SceneAdditiveLoadConditional::loadInSequence = false;
    // No solid floors in the sample rooms: the hero stays where it is put.
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    // The boot scene, skipped here, loads the language before the title shows its texts.
    Tolvane::Localization::Language::LoadLanguage();
    engine::Scenes::Load("Menu_Title");
    Frames(1);
    ASSERT_EQ(engine::Scenes::Active().Name(), "Menu_Title");
    manager = GameManager::UnsafeInstance();
    ASSERT_NE(manager, nullptr) << "the title scene brings the game manager";
  }

  void TearDown() override {
    GameManager::SceneTransitionBegan.Clear();
    GameManagerTest::TearDown();
  }

  // Steps 0.1 s frames until `done` holds; false when `limit` frames pass first.
  bool StepUntil(const std::function<bool()>& done, int limit = 200) {
    for (int frames = 0; frames < limit; ++frames) {
      if (done()) return true;
      Frames(1, 0.1);
    }
    return done();
  }

  bool InRoomAndPlaying(const std::string& room) {
    GameManager* current = GameManager::UnsafeInstance();
    return current != nullptr && engine::Scenes::Active().Name() == room && !current->IsInSceneTransition &&
           current->gameState == GameState::PLAYING;
  }

  // The floors of these rooms are not solid: every placement on the ground logs its failed search
  // and keeps the point.
  int ErrorsBesideGroundSearches() const {
    static const char* const expected[] = {"FindGroundPoint: Could not find ground point below "};
    int count = 0;
    for (const std::string& text : log.Texts(LogLevel::Error)) {
      const bool known = std::any_of(std::begin(expected), std::end(expected),
                                     [&](const char* prefix) { return text.rfind(prefix, 0) == 0; });
      if (!known) ++count;
    }
    return count;
  }

  static engine::Vec3 HeroAt() {
    HeroController* hero = HeroController::SilentInstance();
    return hero != nullptr ? hero->Transform().Position() : engine::Vec3{};
  }

  GameManager* manager = nullptr;
};

TEST_F(SaveContinueFlowTest, NewGameSaveQuitAndContinueLandsAtTheSavedRespawnPointWithTheSameData) {
  EXPECT_EQ(manager->gameState, GameState::MAIN_MENU);
  manager->profileID = 1;

  // New game: the fade, then the opening sequence.
  manager->StartNewGame(false, false);
  ASSERT_TRUE(StepUntil([this] {
    return engine::Scenes::Active().Name() == "Opening_Sequence" && !manager->IsInSceneTransition;
  }));
  EXPECT_EQ(manager->playerData->permadeathMode, 0);
  EXPECT_EQ(manager->playerData->geo, 0);

  // The opening plays its cards while it loads the hero's scene and the first room; the hero
  // then drops into the first room below its top gate.
  int entries = 0;
  manager->OnFinishedEnteringScene.Add([&entries] { ++entries; });
  ASSERT_TRUE(StepUntil([&] { return entries > 0 && InRoomAndPlaying("Tutorial_01"); }))
      << engine::Scenes::Active().Name() << " state " << static_cast<int>(manager->gameState) << " "
      << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(engine::Scenes::ByName("Opening_Sequence"), nullptr);
  EXPECT_EQ(engine::Scenes::ByName("Ostrel_Pickup"), nullptr) << "the hero's scene is gone, the hero stays";
  ASSERT_NE(HeroController::SilentInstance(), nullptr);
  engine::SceneObject& heroObject = HeroController::SilentInstance()->Object();
  EXPECT_NEAR(HeroAt().x, 12.0f, 1e-3f) << "below the top gate";
  // The first room's tile map gives the room's size, and the save slots name its zone from the
  // sample's English sheet.
  ASSERT_NE(manager->tilemap.Get(), nullptr);
  EXPECT_EQ(manager->tilemap->Object().Scene()->Name(), "Tutorial_01");
  EXPECT_EQ(manager->sceneWidth, 40.0f);
  EXPECT_EQ(manager->sceneHeight, 30.0f);
  EXPECT_EQ(manager->GetFormattedMapZoneString(manager->sm->mapZone), "Crossroads");

  // On to Room_A, walking in from its right gate.
  auto roomA = std::make_shared<GameManager::SceneLoadInfo>();
  roomA->SceneName = "Room_A";
  roomA->EntryGateName = "right1";
  manager->BeginSceneTransition(roomA);
  ASSERT_TRUE(StepUntil([this] { return InRoomAndPlaying("Room_A"); }))
      << engine::Scenes::Active().Name() << " state " << static_cast<int>(manager->gameState) << " "
      << ::testing::PrintToString(log.Texts());

  // Through the right gate into Room_B, where a bench-like marker takes the respawn.
  heroObject.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  heroObject.Transform().SetPosition({9.6f, -3.0f, heroObject.Transform().Position().z});
  Frames(1, 0.05);
  ASSERT_TRUE(manager->IsInSceneTransition) << "the gate began the transition";
  ASSERT_TRUE(StepUntil([this] { return InRoomAndPlaying("Room_B"); }));
  HeroController::SilentInstance()->SetBenchRespawn("Death Respawn Marker", "Room_B", 0, true);
  manager->playerData->geo = 250;
  manager->playerData->maxHealthBase = 6;

  // Save and quit to the title, with the game clock stopped as from the pause menu.
  TimeController::SetGenericTimeScale(0.0f);
  std::optional<bool> saved;
  manager->StartRoutine(manager->ReturnToMainMenu(GameManager::ReturnToMainMenuSaveModes::SaveAndCancelOnFail,
                                                  [&](bool ok) { saved = ok; }));
  ASSERT_TRUE(StepUntil([] {
    return engine::Scenes::Active().Name() == "Menu_Title" && !QuitToMenu::IsQuitting() &&
           GameManager::UnsafeInstance() != nullptr;
  }));
  EXPECT_EQ(saved, std::optional<bool>(true));
  EXPECT_EQ(TimeController::GenericTimeScale(), 1.0f) << "the teardown restarts the clock";
  EXPECT_TRUE(Files::FileExists(Files::Combine(PersistentFolder(), "user1.dat")));
  EXPECT_EQ(HeroController::SilentInstance(), nullptr) << "the run's hero went with the teardown";
  GameManager* title = GameManager::UnsafeInstance();
  EXPECT_EQ(title->gameState, GameState::MAIN_MENU);
  EXPECT_EQ(PlayerData::instance().geo, 0) << "the title holds a new game's data";
  EXPECT_EQ(engine::World::FindFirst<QuitToMenu>(), nullptr) << "the teardown removed itself";

  // Continue the slot from the slot menu.
  title->LoadGameFromUI(1);
  ASSERT_TRUE(StepUntil([this] { return InRoomAndPlaying("Room_B"); }));
  GameManager* continued = GameManager::UnsafeInstance();
  EXPECT_EQ(continued, title);
  EXPECT_EQ(continued->profileID, 1);
  EXPECT_EQ(continued->playerData->geo, 250);
  EXPECT_EQ(continued->playerData->maxHealthBase, 6);
  EXPECT_EQ(continued->playerData->respawnScene, "Room_B");
  EXPECT_EQ(engine::Scenes::ByName("Ostrel_Pickup"), nullptr) << "the hero's scene is gone, the hero stays";
  ASSERT_NE(HeroController::SilentInstance(), nullptr);
  EXPECT_NEAR(HeroAt().x, 4.0f, 1e-3f);
  EXPECT_NEAR(HeroAt().y, 1.5f, 1e-3f);
  EXPECT_EQ(ErrorsBesideGroundSearches(), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

TEST_F(SaveContinueFlowTest, DeathSendsTheHeroBackToTheRespawnMarker) {
  manager->profileID = 0;
  manager->playerData->respawnScene = "Room_B";
  manager->playerData->respawnMarkerName = "Death Respawn Marker";
  manager->SaveGame();
  Frames(2);
  manager->LoadGameFromUI(0);
  ASSERT_TRUE(StepUntil([this] { return InRoomAndPlaying("Room_B"); }));
  HeroController* hero = HeroController::SilentInstance();
  ASSERT_NE(hero, nullptr);
  hero->Transform().SetPosition({-5.0f, -3.0f, hero->Transform().Position().z});

  manager->playerData->geo = 30;
  manager->StartRoutine(manager->PlayerDead(0.5f));
  ASSERT_TRUE(StepUntil([this] { return manager->RespawningHero || manager->IsInSceneTransition; }));
  ASSERT_TRUE(StepUntil([this] { return InRoomAndPlaying("Room_B"); }));
  EXPECT_NEAR(HeroAt().x, 4.0f, 1e-3f);
  EXPECT_NEAR(HeroAt().y, 1.5f, 1e-3f);
  EXPECT_FALSE(manager->RespawningHero);
  EXPECT_EQ(ErrorsBesideGroundSearches(), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));

  // The death saved the slot before the respawn.
  std::optional<SaveStats> stats;
  manager->GetSaveStatsForSlot(0, [&](std::optional<SaveStats> s) { stats = s; });
  // The read reports on a later frame, and the summary one frame after it.
  Frames(3);
  ASSERT_TRUE(stats.has_value()) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(stats->geo, 30);
}

TEST_F(SaveContinueFlowTest, DamagedSlotIsRefusedAndTheTitleStays) {
  ASSERT_TRUE(Files::WriteAllText(Files::Combine(PersistentFolder(), "user2.dat"), "{\"playerData\": 3"));
  UIManager* menus = UIManager::instance();
  ASSERT_NE(menus, nullptr);
  menus->SetMenuState(GlobalEnums::MainMenuState::SAVE_PROFILES);
  const std::shared_ptr<PlayerData> live = manager->playerData;
  live->geo = 12;
  log.Clear();

  manager->LoadGameFromUI(2);
  Frames(40, 0.1);
  const std::vector<std::string> infos = log.Texts(LogLevel::Info);
  EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& text) {
    return text.starts_with("Error loading save file for slot 2: ");
  })) << ::testing::PrintToString(infos);
  EXPECT_EQ(menus->menuState, GlobalEnums::MainMenuState::MAIN_MENU) << "back to the main menu";
  EXPECT_EQ(engine::Scenes::Active().Name(), "Menu_Title");
  EXPECT_EQ(manager->gameState, GameState::MAIN_MENU);
  EXPECT_EQ(manager->playerData, live);
  EXPECT_EQ(PlayerData::instance().geo, 12);
  EXPECT_EQ(manager->profileID, GameManager::NoSaveSlotID);
}

}  // namespace
