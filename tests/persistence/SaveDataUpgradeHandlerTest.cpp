/*
 * Checks the upgrade of older saves and stored input settings, from comparing version texts to the
 * changes made to the data. A version text is cleaned, parsed and compared with an upgrade's
 * target, and the upgrade runs when the target is later. Save upgrades act on a player record and
 * scene data passed in together, and they leave the save's version as it was, so a second run must
 * not add anything twice. System upgrades run while an input handler is being added and do store
 * the version they reached, which keeps later handlers from resetting the bindings again.
 */
#include "persistence/SaveDataUpgradeHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/platform/Prefs.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::Prefs;
using Version = SaveDataUpgradeHandler::Version;
using Strings = std::vector<std::string>;

// ---- Versions ----

struct CompareCase {
  const char* left;
  const char* right;
  int expected;  // -1 older, 0 same, 1 later
};

// GoogleTest finds this function by the argument's type and uses it to show a failing parameter as
// readable text.
void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.left << " vs " << c.right; }

std::string CaseName(const ::testing::TestParamInfo<CompareCase>& info) {
  std::string name = std::string(info.param.left) + "_vs_" + info.param.right;
  for (char& ch : name) {
    if (ch == '.') ch = '_';
  }
  return name;
}

class VersionCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionCompareTest, ComparesPartByPart) {
  const CompareCase& c = GetParam();
  const auto left = Version::Parse(c.left);
  const auto right = Version::Parse(c.right);
  // Both texts must have parsed before the optionals are read below.
  ASSERT_TRUE(left && right);
  const int got = *left < *right ? -1 : (*left == *right ? 0 : 1);
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionCompareTest,
                         ::testing::Values(CompareCase{"1.3", "1.3.0.0", -1}, CompareCase{"1.3.0", "1.3.0.0", -1},
                                           CompareCase{"1.3.0.4", "1.3.0.4", 0}, CompareCase{"1.2.2.1", "1.3.0.4", -1},
                                           CompareCase{"1.10", "1.9", 1}, CompareCase{"1.5.12620", "1.5.12566", 1},
                                           CompareCase{"2", "1.99.99.99", 1}, CompareCase{"1.4.0.0", "1.4", 1},
                                           CompareCase{"0.0.0.0", "1.4.0.0", -1}, CompareCase{"01.2", "1.2", 0}),
                         CaseName);

TEST(VersionParseTest, RejectsTextsThatAreNotVersions) {
  // Rejected are empty parts, a fifth part, letters, signs, blanks, other separators and a number
  // too large for 32 bits. A single number is fine, as "2" in the table above shows.
  for (const char* text : {"", ".", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "-1.2", "1.2 ", "99999999999.1", "1,2"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Version::Parse(text).has_value());
  }
  EXPECT_EQ(Version::Parse("1.5.12620")->ToString(), "1.5.12620");
}

TEST(VersionCleanupTest, DropsLettersAndBlanks) {
  EXPECT_EQ(SaveDataUpgradeHandler::CleanupVersionText("1.5.12620 beta"), "1.5.12620");
  EXPECT_EQ(SaveDataUpgradeHandler::CleanupVersionText("v1.3.0.2 RC"), "1.3.0.2");
  // Letters go but the hyphen stays, so cleaning does not guarantee a text that parses.
  EXPECT_EQ(SaveDataUpgradeHandler::CleanupVersionText("1.2-x"), "1.2-");
}

TEST(ShouldHandleUpgradeTest, TargetMustBeLaterThanTheCleanedSaveVersion) {
  const Version target = *Version::Parse("1.5.12566");
  EXPECT_TRUE(SaveDataUpgradeHandler::ShouldHandleUpgrade(target, "1.5.12000"));
  EXPECT_FALSE(SaveDataUpgradeHandler::ShouldHandleUpgrade(target, "1.5.12566"));
  // Cleaning leaves 1.5.12620, which is later than the target 1.5.12566, so nothing is due. An
  // equal version needs no upgrade either.
  EXPECT_FALSE(SaveDataUpgradeHandler::ShouldHandleUpgrade(target, "1.5.12620 beta"));
  // Not a version even after cleaning: older than every target.
  EXPECT_TRUE(SaveDataUpgradeHandler::ShouldHandleUpgrade(target, "1.5-12620"));
  EXPECT_TRUE(SaveDataUpgradeHandler::ShouldHandleUpgrade(target, ""));
}

// ---- Save upgrades ----

class SaveUpgradeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = std::make_shared<PlayerData>();
    scenes = std::make_shared<SceneData>();
    // The same scene data is passed to the upgrade and installed as the shared instance, so both
    // routes lead to the same records.
    SceneData::instance(scenes);
  }
  void TearDown() override {
    SceneData::instance(nullptr);
    EngineTest::TearDown();
  }

  void Upgrade() { SaveDataUpgradeHandler::UpgradeSaveData(player, scenes); }

  static std::shared_ptr<PersistentBoolData> Flag(const char* scene, const char* id, bool activated) {
    auto record = std::make_shared<PersistentBoolData>();
    record->sceneName = scene;
    record->id = id;
    record->activated = activated;
    return record;
  }
  // Builds a throwaway record as the search key. Its activated value of false does not stop it
  // from finding an activated record, so the match rests on scene and id; the result is null when
  // there is none.
  std::shared_ptr<PersistentBoolData> Find(const char* scene, const char* id) const {
    return scenes->FindMyState(*Flag(scene, id, false));
  }

  std::shared_ptr<PlayerData> player;
  std::shared_ptr<SceneData> scenes;
};

TEST_F(SaveUpgradeTest, SplitRoomsAddTheirNewRoomsToOlderSaves) {
  struct Case {
    const char* version;
    bool gainsHive01b;
  };
  for (const Case& c : {Case{"1.2.2.1", true}, Case{"1.3.0.3", true}, Case{"1.3.0.4", false}, Case{"1.5.12620", false}}) {
    SCOPED_TRACE(c.version);
    player->version = c.version;
    player->scenesMapped = {"Town", "Hive_01"};
    Upgrade();
    EXPECT_EQ(player->scenesMapped, c.gainsHive01b ? Strings({"Town", "Hive_01", "Hive_01_b"}) : Strings({"Town", "Hive_01"}));
  }
}

TEST_F(SaveUpgradeTest, SplitRoomsAreAddedOnceAndInTableOrder) {
  player->version = "1.2";
  player->scenesMapped = {"Ruins2_11", "Zodivove_26", "Zodivove_26b"};
  Upgrade();
  // The version is still 1.2, so the second run applies the same upgrades again and must find
  // Ruins2_11_b already there. Zodivove_26b was mapped from the start and is not repeated.
  Upgrade();
  EXPECT_EQ(player->scenesMapped, Strings({"Ruins2_11", "Zodivove_26", "Zodivove_26b", "Ruins2_11_b"}));
}

TEST_F(SaveUpgradeTest, DreamGateInASplitRoomIsDropped) {
  struct Case {
    const char* version;
    const char* gate;
    const char* after;
  };
  const Case cases[] = {{"1.3.0.2", "Ruins2_03", ""},
                        {"1.3.0.2", "Ruins2_11", "Ruins2_11"},
                        {"1.3.0.1", "Ruins2_11", ""},
                        {"1.5.12620", "Hive_05", ""},
                        {"1.3.0.2", "ruins2_03", "ruins2_03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.gate);
    player->version = c.version;
    player->dreamGateScene = c.gate;
    Upgrade();
    EXPECT_EQ(player->dreamGateScene, c.after);
  }
}

TEST_F(SaveUpgradeTest, MawlekBodyOpensTheBattleScene) {
  player->version = "1.5.12620";
  scenes->SaveMyState(Flag("Crossroads_09", "Mawlek Body", true));
  scenes->SaveMyState(Flag("Crossroads_09", "Battle Scene", false));
  Upgrade();
  ASSERT_NE(Find("Crossroads_09", "Battle Scene"), nullptr);
  EXPECT_TRUE(Find("Crossroads_09", "Battle Scene")->activated);
  // The existing battle record was changed in place; a size of 3 would mean a duplicate.
  EXPECT_EQ(scenes->persistentBoolItems.size(), 2u);
}

TEST_F(SaveUpgradeTest, MawlekBodyNotActivatedChangesNothing) {
  player->version = "1.5.12620";
  scenes->SaveMyState(Flag("Crossroads_09", "Mawlek Body", false));
  Upgrade();
  EXPECT_EQ(Find("Crossroads_09", "Battle Scene"), nullptr);
}

TEST_F(SaveUpgradeTest, ShadeCharmSetsTheRoyalCharmState) {
  player->gotShadeCharm = true;
  player->royalCharmState = 2;
  Upgrade();
  EXPECT_EQ(player->royalCharmState, 4);
  player->gotShadeCharm = false;
  player->royalCharmState = 1;
  Upgrade();
  EXPECT_EQ(player->royalCharmState, 1);
}

TEST_F(SaveUpgradeTest, GoldTrialUnlocksTheGodTamerOnce) {
  player->colosseumGoldCompleted = true;
  player->unlockedBossScenes = {"A"};
  Upgrade();
  Upgrade();
  EXPECT_EQ(player->unlockedBossScenes, Strings({"A", "God Tamer Boss Scene"}));
}

TEST_F(SaveUpgradeTest, OnlyTheLastGodTamerEntryStays) {
  player->unlockedBossScenes = {"God Tamer Boss Scene", "A", "God Tamer Boss Scene"};
  Upgrade();
  EXPECT_EQ(player->unlockedBossScenes, Strings({"A", "God Tamer Boss Scene"}));
  // The last entry stays where it is and the earlier ones are removed, so the other scenes keep
  // their order: the copies before B go, and the one between B and C remains.
  player->unlockedBossScenes = {"God Tamer Boss Scene", "God Tamer Boss Scene", "B", "God Tamer Boss Scene", "C"};
  Upgrade();
  EXPECT_EQ(player->unlockedBossScenes, Strings({"B", "God Tamer Boss Scene", "C"}));
}

TEST_F(SaveUpgradeTest, GrubBottleAddsTwoRecordsToOlderSaves) {
  struct Case {
    const char* version;
    bool gains;
  };
  for (const Case& c : {Case{"1.5.12000", true}, Case{"1.5.12566", false}, Case{"1.5.12620", false}}) {
    SCOPED_TRACE(c.version);
    // Starting over with empty scene data keeps records added in one row out of the sizes checked
    // in the next.
    scenes->SetupNewSceneData();
    scenes->SaveMyState(Flag("Ruins2_11", "Grub Bottle", true));
    scenes->SaveMyState(Flag("Town", "Door", true));
    player->version = c.version;
    Upgrade();
    const auto& items = scenes->persistentBoolItems;
    ASSERT_EQ(items.size(), c.gains ? 4u : 2u);
    // Without the two added records, indexes 2 and 3 below would be out of range.
    if (!c.gains) continue;
    EXPECT_EQ(items[2]->id, "Grub Bottle 2");
    EXPECT_EQ(items[3]->id, "Grub Bottle 3");
    for (std::size_t i : {2u, 3u}) {
      EXPECT_EQ(items[i]->sceneName, "Ruins2_11");
      EXPECT_TRUE(items[i]->activated);
      EXPECT_FALSE(items[i]->semiPersistent);
    }
  }
}

TEST_F(SaveUpgradeTest, GrubBottleNotActivatedAddsNothing) {
  player->version = "1.5.12000";
  scenes->SaveMyState(Flag("Ruins2_11", "Grub Bottle", false));
  Upgrade();
  EXPECT_EQ(scenes->persistentBoolItems.size(), 1u);
}

TEST_F(SaveUpgradeTest, TheSaveVersionStaysAsItWas) {
  player->version = "1.2.2.1";
  Upgrade();
  // Since the old version remains, the save still qualifies for the same upgrades next time, and
  // they have to tolerate being repeated.
  EXPECT_EQ(player->version, "1.2.2.1");
}

TEST_F(SaveUpgradeTest, UnreadableSaveVersionGetsEveryUpgradeWithOneWarning) {
  // The hyphen survives cleaning, so the text does not parse and counts as older than any target.
  // Several upgrades consult the version, yet one run warns once.
  player->version = "1.2-3";
  player->scenesMapped = {"Hive_01"};
  Upgrade();
  EXPECT_EQ(player->scenesMapped, Strings({"Hive_01", "Hive_01_b"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- System upgrades ----

class SystemUpgradeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The core loop and the platform are set up before a test adds a handler, and the assertion
    // stops the test early if there is no current platform.
    CoreLoop::Init();
    Platform::Init();
    ASSERT_NE(Platform::Current(), nullptr);
  }

  // Adding the component is what triggers the system upgrade, so stored settings have to be
  // written before this call.
  InputHandler& MakeHandler() { return engine::SceneObject::Create("GameManager").AddComponent<InputHandler>(); }

  static bool HasKey(const engine::InputAction& action, engine::InputKey key) {
    return action.HasBinding(engine::KeyBindingSource({key}));
  }
};

TEST_F(SystemUpgradeTest, FirstHandlerResetsTheBindingsAndStoresTheVersion) {
  Prefs::SetString("KeyJump_V2", "Q");
  // The stored mappings are partial and altered. The reset keeps their gamepadType and writes the
  // complete default set for the rest, so jump goes from 22 to 19 and keys that were not stored
  // appear.
  Prefs::SetString("ControllerPS4", R"({"gamepadType":4,"jump":22,"attack":19})");
  Prefs::SetString("ControllerXBOX_ONE", R"({"gamepadType":2,"dash":19})");

  InputHandler& handler = MakeHandler();

  EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), "1.5.12620");
  EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Z");
  EXPECT_EQ(Prefs::GetString("KeyRight_V2"), "RightArrow");
  EXPECT_EQ(Prefs::GetString("ControllerPS4"),
            R"({"gamepadType":4,"jump":19,"attack":21,"dash":16,"cast":20,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":18})");
  EXPECT_EQ(Prefs::GetString("ControllerXBOX_ONE"),
            R"({"gamepadType":2,"jump":19,"attack":21,"dash":16,"cast":20,"superDash":15,"dreamNail":22,"quickMap":17,"quickCast":18})");
  // Types without a stored mapping get none.
  EXPECT_FALSE(Prefs::HasKey("ControllerPS5"));

  // The keyboard bindings are the defaults afterwards.
  const HeroActions& actions = *handler.inputActions;
  EXPECT_TRUE(HasKey(actions.jump, engine::InputKey::Z));
  EXPECT_FALSE(HasKey(actions.jump, engine::InputKey::Q));
  EXPECT_TRUE(HasKey(actions.quickMap, engine::InputKey::Tab));
  EXPECT_TRUE(HasKey(actions.right, engine::InputKey::RightArrow));
  EXPECT_TRUE(actions.jump.HasBinding(engine::DeviceBindingSource(engine::InputControlType::Action1)));
  EXPECT_EQ(InputHandler::Instance, &handler);
}

TEST_F(SystemUpgradeTest, LaterHandlersChangeNothing) {
  for (const char* stored : {"1.5.12620", "1.4.0.0", "2.0"}) {
    SCOPED_TRACE(stored);
    // Preferences outlive a handler, so each row clears what the one before stored.
    Prefs::DeleteAll();
    Prefs::SetString("lastSystemVersion_InputHandler", stored);
    Prefs::SetString("KeyJump_V2", "Q");
    MakeHandler();
    EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Q");
    EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), stored);
  }
}

TEST_F(SystemUpgradeTest, OlderStoredVersionUpgradesAgain) {
  Prefs::SetString("lastSystemVersion_InputHandler", "1.3.0.4");
  Prefs::SetString("KeyJump_V2", "Q");
  MakeHandler();
  EXPECT_EQ(Prefs::GetString("KeyJump_V2"), "Z");
  EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), "1.5.12620");
}

TEST_F(SystemUpgradeTest, UnreadableStoredVersionUpgradesWithOneWarning) {
  Prefs::SetString("lastSystemVersion_InputHandler", "soon");
  MakeHandler();
  EXPECT_EQ(Prefs::GetString("lastSystemVersion_InputHandler"), "1.5.12620");
  // The unreadable text is replaced by a proper version, so the next handler has nothing to warn
  // about.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(SystemUpgradeTest, TypesWithoutARowAreLeftAlone) {
  // An int stands for a type that no system upgrade is registered for: the call stores no version
  // key under its name and logs no error.
  int value = 0;
  SaveDataUpgradeHandler::UpgradeSystemData(value);
  EXPECT_FALSE(Prefs::HasKey("lastSystemVersion_int"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
