/*
 * Drives the game manager's save slots through real files in the persistent folder: saving,
 * loading, summaries and clearing, with refused, damaged and failing cases beside the good ones.
 * Each request takes a callback that answers on a later frame, so a test asks, steps frames and
 * then looks at the answer, the files, the log and the live records. The fixture wires one manager
 * to a menu with a checkpoint icon and to a config whose switches turn saving off or change the
 * file form. Player data and scene data are shared pointers that a good load replaces, so pointer
 * identity tells whether a load took effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "flow/GameManager.h"
#include "persistence/Constants.h"
#include "persistence/GameConfig.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/hud/CheckpointSprite.h"
#include "ui/menus/UIManager.h"

namespace {

using engine::Files;
using engine::LogLevel;

class SaveLoadTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
    ui = &menus.AddComponent<UIManager>();
    icon = &engine::SceneObject::Create("Checkpoint").AddComponent<CheckpointSprite>();
    ui->checkpointSprite = engine::Ref<CheckpointSprite>(icon);
    config = std::make_unique<GameConfig>();
    manager->gameConfig = engine::Ref<GameConfig>(config.get());
    // One frame lets the new components start. The log is cleared only afterwards, so start-up
    // messages cannot count in a test's log checks.
    Frames(1);
    log.Clear();
  }

  void TearDown() override {
    // The fixture owns the config, while the manager was given just a reference made from the raw
    // pointer.
    config.reset();
    GameManagerTest::TearDown();
  }

  // The log texts end with a description of the failure, which is not fixed.
  bool LoggedStartingWith(LogLevel level, std::string_view start) const {
    for (const std::string& text : log.Texts(level)) {
      if (text.starts_with(start)) return true;
    }
    return false;
  }

  std::string SlotPath(const std::string& name) const { return Files::Combine(PersistentFolder(), name); }

  // Runs a save and returns its report after the frames it needed.
  std::optional<bool> Save(int slot) {
    // An empty result means that no report came at all, which is different from a reported false.
    // The callback writes into this local, so the report has to arrive within the two frames
    // below, before the helper returns.
    std::optional<bool> result;
    manager->SaveGame(slot, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "results never arrive inside the request";
    Frames(2);
    return result;
  }

  std::optional<bool> Load(int slot) {
    std::optional<bool> result;
    manager->LoadGame(slot, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "results never arrive inside the request";
    Frames(2);
    return result;
  }

  GameManager* manager = nullptr;
  UIManager* ui = nullptr;
  CheckpointSprite* icon = nullptr;
  std::unique_ptr<GameConfig> config;
};

TEST_F(SaveLoadTest, SaveMovesPlayTimeIntoTheRecordAndALoadInstallsTheSlotAsTheLiveRecords) {
  // The save adds the session's time to the record: 100 + 25.5 = 125.5. The timer then restarts at
  // 0, so a second save would not add the same 25.5 seconds again, and the session start becomes
  // the new total.
  manager->playerData->playTime = 100.0f;
  manager->sessionPlayTimer = 25.5f;
  manager->playerData->geo = 321;
  // An outdated version shows that the save stamps the current one over it.
  manager->playerData->version = "1.0.0.0";
  auto leverState = std::make_shared<PersistentBoolData>();
  leverState->id = "Lever_1";
  leverState->sceneName = "Room_A";
  leverState->activated = true;
  manager->sceneData->SaveMyState(leverState);
  int persistentSaves = 0;
  manager->SavePersistentObjects.Add([&] { ++persistentSaves; });

  EXPECT_EQ(Save(2), std::optional<bool>(true));
  EXPECT_EQ(persistentSaves, 1);
  EXPECT_FLOAT_EQ(manager->playerData->playTime, 125.5f);
  EXPECT_EQ(manager->sessionPlayTimer, 0.0f);
  EXPECT_FLOAT_EQ(manager->sessionStartTime, 125.5f);
  EXPECT_EQ(manager->playerData->profileID, 2);
  EXPECT_EQ(manager->playerData->version, "1.5.12620");
  EXPECT_TRUE(Files::FileExists(SlotPath("user2.dat")));

  // Play goes on; the load brings back the saved state as new records.
  manager->playerData->geo = 5;
  // Holding the old record keeps it alive through the load. Its address cannot be reused by the
  // new record, so the pointer comparison below is reliable.
  const std::shared_ptr<PlayerData> before = manager->playerData;
  EXPECT_EQ(Load(2), std::optional<bool>(true));
  EXPECT_NE(manager->playerData, before);
  EXPECT_EQ(manager->playerData, PlayerData::sharedInstance()) << "the shared record is the installed one";
  EXPECT_EQ(manager->sceneData, SceneData::sharedInstance());
  EXPECT_EQ(manager->playerData->geo, 321);
  EXPECT_FLOAT_EQ(manager->playerData->playTime, 125.5f);
  EXPECT_EQ(manager->profileID, 2);
  // The lookup needs just id and scene name. The activated flag is left unset in the key, so the
  // true found below comes from the file.
  PersistentBoolData key;
  key.id = "Lever_1";
  key.sceneName = "Room_A";
  const std::shared_ptr<PersistentBoolData> lever = manager->sceneData->FindMyState(key);
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(lever->activated);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The two refusals stop at different points. A negative slot is turned away before the listeners
// run, so their count stays at 0; with saving disabled the listeners still run once, but the
// timer, the icon and the disk are left alone.
TEST_F(SaveLoadTest, RefusedSavesReportFalseOnTheNextFrame) {
  int persistentSaves = 0;
  manager->SavePersistentObjects.Add([&] { ++persistentSaves; });
  manager->sessionPlayTimer = 10.0f;

  EXPECT_EQ(Save(-1), std::optional<bool>(false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Save game slot not valid: -1"));
  EXPECT_EQ(persistentSaves, 0) << "a negative slot saves nothing at all";

  config->disableSaveGame = true;
  EXPECT_EQ(Save(0), std::optional<bool>(false));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving game disabled. No save file written."));
  EXPECT_EQ(persistentSaves, 1) << "the world state is still written into the scene data";
  EXPECT_EQ(manager->sessionPlayTimer, 10.0f) << "the play time is not moved";
  EXPECT_FALSE(icon->isShowing);
  EXPECT_EQ(manager->saveIconShowCounter, 0);
  EXPECT_TRUE(Files::ListFiles(PersistentFolder(), "user*").empty());
}

// The writer has no upper slot limit while the reader accepts 0 to 4, so a save to slot 7 reports
// success and still cannot be loaded.
TEST_F(SaveLoadTest, SlotAboveFourIsWrittenButCannotBeReadBack) {
  EXPECT_EQ(Save(7), std::optional<bool>(true));
  EXPECT_TRUE(Files::FileExists(SlotPath("user7.dat")));
  EXPECT_EQ(Load(7), std::optional<bool>(false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load from invalid save slot index 7"));
}

TEST_F(SaveLoadTest, OverlappingSavesKeepTheIconUpUntilTheLastReports) {
  std::vector<bool> iconWhenReported;
  manager->SaveGame(0, [&](bool) { iconWhenReported.push_back(icon->isShowing); });
  manager->SaveGame(1, [&](bool) { iconWhenReported.push_back(icon->isShowing); });
  EXPECT_TRUE(icon->isShowing);
  EXPECT_EQ(manager->saveIconShowCounter, 2);
  Frames(2);
  // Two requests raise the counter to 2. Each one lowers it before it reports: the first callback
  // sees 1 and the icon still up, the second sees 0 and the icon already hidden.
  EXPECT_EQ(iconWhenReported, (std::vector<bool>{true, false}));
  EXPECT_EQ(manager->saveIconShowCounter, 0);
}

// Every hide counts, also one without its show.
TEST_F(SaveLoadTest, AHideWithoutAShowLeavesTheCounterBelowZeroAndTheIconAlone) {
  // Showing the icon directly bypasses the counter, which is therefore still 0 when the hide takes
  // it to -1.
  icon->Show();
  manager->HideSaveIcon();
  EXPECT_EQ(manager->saveIconShowCounter, -1);
  EXPECT_TRUE(icon->isShowing) << "hidden only when the count reaches 0";
}

TEST_F(SaveLoadTest, FaultyPersistentListenerDoesNotStopTheSave) {
  // The manager catches what a listener throws, logs both its own error and the exception, and
  // goes on to write the file.
  manager->SavePersistentObjects.Add([] { throw std::runtime_error("lever broke"); });
  EXPECT_EQ(Save(0), std::optional<bool>(true)) << "death and the return to the title wait for this report";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while SavePersistentObjects, attempting to continue regardless."));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "lever broke"));
  EXPECT_TRUE(Files::FileExists(SlotPath("user.dat")));
}

TEST_F(SaveLoadTest, SlotThatFailsToReadLeavesTheLiveGameUntouched) {
  // The slots are set up for the table below: 0 is a good save, 1 is never written, 2 gets JSON
  // that breaks off, 3 is written encrypted but first read as plain, and 4 is an empty file. Slots
  // 5 and -1 are out of range.
  ASSERT_EQ(Save(0), std::optional<bool>(true));
  config->useSaveEncryption = true;
  ASSERT_EQ(Save(3), std::optional<bool>(true));
  config->useSaveEncryption = false;
  ASSERT_TRUE(Files::WriteAllText(SlotPath("user2.dat"), "{\"playerData\": {\"geo\": "));
  ASSERT_TRUE(Files::WriteAllText(SlotPath("user4.dat"), ""));
  // This value is set after the saves, so no slot contains it. If a failed load installed
  // anything, 77 would be gone.
  manager->playerData->geo = 77;
  const std::shared_ptr<PlayerData> live = manager->playerData;
  log.Clear();

  struct Case {
    int slot;
    LogLevel level;
    const char* text;
  };
  for (const Case& row : {Case{5, LogLevel::Error, "Cannot load from invalid save slot index 5"},
                          Case{-1, LogLevel::Error, "Cannot load from invalid save slot index -1"},
                          Case{1, LogLevel::Info, "Error loading save file for slot 1: "},
                          Case{2, LogLevel::Info, "Error loading save file for slot 2: "},
                          Case{3, LogLevel::Info, "Error loading save file for slot 3: "},
                          Case{4, LogLevel::Info, "Error loading save file for slot 4: "}}) {
    SCOPED_TRACE(row.slot);
    log.Clear();
    EXPECT_EQ(Load(row.slot), std::optional<bool>(false));
    // Out-of-range slots log an error with a fixed text, while unreadable ones log at info level
    // with an open ending, hence the comparison by prefix.
    EXPECT_TRUE(LoggedStartingWith(row.level, row.text)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(manager->playerData, live);
    EXPECT_EQ(PlayerData::sharedInstance(), live);
    EXPECT_EQ(manager->playerData->geo, 77);
  }
  config->useSaveEncryption = true;
  EXPECT_EQ(Load(3), std::optional<bool>(true)) << "read with the form it was written in";
}

TEST_F(SaveLoadTest, FullDiskReportsFalseAndKeepsThePreviousSlot) {
  manager->playerData->geo = 10;
  ASSERT_EQ(Save(0), std::optional<bool>(true));
  manager->playerData->geo = 20;
  // The fault hits the writing of the temporary file, before anything has replaced the slot, so
  // the file with geo 10 survives the attempt to store 20.
  Files::SetAtomicFaultHookForTests([](engine::AtomicStep step, const std::string&) {
    return step == engine::AtomicStep::WriteTemp ? engine::AtomicFault::Fail : engine::AtomicFault::None;
  });
  const std::optional<bool> saved = Save(0);
  // The hook is removed before the checks, so it is in force for this one save and not for the
  // load that follows.
  Files::SetAtomicFaultHookForTests(nullptr);
  EXPECT_EQ(saved, std::optional<bool>(false));
  EXPECT_FALSE(icon->isShowing) << "the icon goes when the failed write reports";
  EXPECT_EQ(Load(0), std::optional<bool>(true));
  EXPECT_EQ(manager->playerData->geo, 10) << "the slot still holds the earlier save";
}

TEST_F(SaveLoadTest, SummariesOfEmptyDamagedAndSavedSlots) {
  manager->playerData->geo = 40;
  manager->playerData->maxHealthBase = 7;
  manager->playerData->permadeathMode = 1;
  ASSERT_EQ(Save(1), std::optional<bool>(true));
  ASSERT_TRUE(Files::WriteAllText(SlotPath("user2.dat"), "not a save"));
  ASSERT_TRUE(Files::WriteAllText(SlotPath("user3.dat"), ""));
  log.Clear();

  // Reports are appended as they arrive, and the checks use the slot number as the index. That
  // works because the manager answers these requests in the order they were made.
  std::vector<std::optional<SaveStats>> seen;
  for (int slot : {0, 1, 2, 3}) {
    manager->GetSaveStatsForSlot(slot, [&](std::optional<SaveStats> s) { seen.push_back(s); });
  }
  EXPECT_TRUE(seen.empty());
  Frames(3);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].has_value()) << "empty slot";
  ASSERT_TRUE(seen[1].has_value());
  EXPECT_EQ(seen[1]->geo, 40);
  EXPECT_EQ(seen[1]->maxHealth, 7) << "the summary's health is the base maximum";
  EXPECT_EQ(seen[1]->permadeathMode, 1);
  EXPECT_FALSE(seen[2].has_value()) << "damaged slot";
  EXPECT_FALSE(seen[3].has_value()) << "an empty file is bytes that are no save: damaged, not empty";
  // The two errors belong to slots 2 and 3. Slot 0 has no file and yields an empty summary without
  // an error, so the log is what separates an empty slot from a damaged one.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(LoggedStartingWith(LogLevel::Error, "Error while loading save file for slot 2 Exception: "));
  EXPECT_TRUE(LoggedStartingWith(LogLevel::Error, "Error while loading save file for slot 3 Exception: "));
  // The saved record has a maximum of 5 and a base maximum of 7, and the summary reports the 7.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "pd.maxHealth: 5 pd.maxHealthBase: 7"));
  EXPECT_EQ(manager->playerData->geo, 40) << "a summary never touches the live records";
}

TEST_F(SaveLoadTest, ClearingAnySlotResetsTheLiveRecords) {
  manager->profileID = 0;
  ASSERT_EQ(Save(0), std::optional<bool>(true));
  ASSERT_EQ(Save(1), std::optional<bool>(true));
  manager->playerData->geo = 99;
  log.Clear();
  std::optional<bool> cleared;
  manager->ClearSaveFile(1, [&](bool ok) { cleared = ok; });
  Frames(2);
  EXPECT_EQ(cleared, std::optional<bool>(true));
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Save file 1 clearing...", "Save file 1 cleared"}));
  // The reset does not depend on which slot is cleared: removing slot 1 drops the unsaved 99,
  // although the file of slot 0 stays.
  EXPECT_EQ(manager->playerData->geo, 0) << "the live record is a new game even though slot 0 is current";
  EXPECT_FALSE(Files::FileExists(SlotPath("user1.dat")));
  EXPECT_TRUE(Files::FileExists(SlotPath("user.dat")));

  // The true from the first clear has to go, or the checks for the refused slot could read an old
  // answer.
  cleared.reset();
  manager->ClearSaveFile(5, [&](bool ok) { cleared = ok; });
  EXPECT_FALSE(cleared.has_value());
  Frames(1);
  EXPECT_EQ(cleared, std::optional<bool>(false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot clear invalid save slot index 5"));
}

}  // namespace
