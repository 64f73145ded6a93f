/*
 * Tests a key-value store kept in cloud blobs, and the save queue beneath it, against a scripted
 * cloud that answers only when told to. Tests usually put a blob into the fake containers, sign a
 * user in, construct the store and then step time in two stages: Dispatch delivers the cloud's
 * answers, and the frames after it run the finish on the main thread. Constructing a store already
 * starts its load. Tests that call GameCoreRuntimeManager directly need only Dispatch, since its
 * answers arrive without a frame.
 */
#include "services/GameCore/GameCoreSharedData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "persistence/Stores/JsonSharedData.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "tests/persistence/ScriptedCloudStore.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using Tolvane::GameCore::GameCoreRuntimeManager;
using Tolvane::GameCore::GameCoreSharedData;
using testsupport::PairsBlob;
using testsupport::ScriptedCloudStore;

// Two ids, so that a test can change the active user while an operation of the first one is still
// queued.
constexpr engine::ConsoleUserId Player1 = 7;
constexpr engine::ConsoleUserId Player2 = 8;

class GameCoreSharedDataTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The address is taken before the move, because the unique_ptr is empty afterwards.
    // StoreServices owns the object from then on.
    auto store = std::make_unique<ScriptedCloudStore>();
    cloud = store.get();
    engine::StoreServices::SetConsole(std::move(store));
    // Save work goes to an executor the test supplies, so a result does not depend on the timing
    // of real worker threads.
    Tolvane::GameCore::GameCoreSaveHandler::SetWorkers(std::make_shared<testsupport::InlineExecutor>());
    CoreLoop::Init();
  }
  void TearDown() override {
    engine::StoreServices::Reset();
    EngineTest::TearDown();
  }

  // Signing in and the stores becoming ready are separate events. Tests about the gap between them
  // call SignInUser and ReadyStores themselves.
  void SignInReady(engine::ConsoleUserId user = Player1) {
    testsupport::SignInUser(user);
    cloud->ReadyStores();
  }

  // Delivers the cloud answers and the main-thread hand-over that follows them.
  void Complete() {
    // The order matters: the answer is what queues the main-thread finish, so frames run before
    // Dispatch would find nothing to complete.
    cloud->Dispatch();
    Frames(2);
  }

  // Not owned; usable until TearDown resets StoreServices.
  ScriptedCloudStore* cloud = nullptr;
};

// The constructor has started the load, so both LoadData calls attach to it and the read count
// stays at 1.
TEST_F(GameCoreSharedDataTest, CallbacksOfOneLoadRunOnceInOrderAfterItCompletes) {
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"menuStyle", "3"}});
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  std::vector<std::string> calls;
  // The callback reads the store itself: "first 3" shows that the new map is in place before
  // callbacks run, while "first 0" would mean they ran too early.
  store.LoadData([&] { calls.push_back("first " + std::to_string(store.GetInt("menuStyle", 0))); });
  store.LoadData([&] { calls.push_back("second"); });
  EXPECT_EQ(cloud->reads, 1) << "the later requests join the load under way";
  EXPECT_FALSE(store.HasLoaded());
  // Frames alone cannot finish the load while the cloud's answer is still held back.
  Frames(2);
  EXPECT_TRUE(calls.empty());

  cloud->Dispatch();
  EXPECT_TRUE(calls.empty()) << "the finish is handed to the main thread";
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "second"}));
  EXPECT_TRUE(store.HasLoaded());
  // Extra frames would expose a callback that stayed in the list and ran a second time.
  Frames(3);
  EXPECT_EQ(calls.size(), 2u);
}

// A reload replaces the map instead of merging into it: menuStyle goes from 3 to 4, and the key
// set locally but not saved is gone. HasLoaded drops to false as soon as the reload is requested.
TEST_F(GameCoreSharedDataTest, ALoadedStoreLoadsAgainAndReplacesItsMap) {
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"menuStyle", "3"}});
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  Complete();
  store.SetInt("unsaved", 1);
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"menuStyle", "4"}});
  store.LoadData(nullptr);
  EXPECT_FALSE(store.HasLoaded());
  Complete();
  EXPECT_TRUE(store.HasLoaded());
  EXPECT_EQ(store.GetInt("menuStyle", 0), 4);
  EXPECT_FALSE(store.HasKey("unsaved"));
}

// Either missing name stops the load before a cloud read. The store then stays unloaded for good
// and the callback is not called, so a caller must not wait for it.
TEST_F(GameCoreSharedDataTest, MissingNamesLogAndTheStoreNeverLoads) {
  struct Case {
    const char* container;
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"", "sharedData.dat", "Unable to load shared data. Missing container name."},
      {"sharedData", "", "Unable to load shared data. Missing file name."},
  };
  SignInReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Cleared before the construction, because the constructor's own load is what logs the one
    // error counted below.
    log.Clear();
    GameCoreSharedData store(c.container, c.file);
    bool called = false;
    store.LoadData([&] { called = true; });
    Complete();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the joined request logs nothing more";
    EXPECT_FALSE(store.HasLoaded());
    EXPECT_FALSE(called);
    EXPECT_EQ(cloud->reads, 0);
  }
}

// Unlike a missing name, a missing blob still ends in the loaded state. The error is logged, and
// code that waits for HasLoaded goes on with an empty map.
TEST_F(GameCoreSharedDataTest, AMissingBlobLeavesTheStoreLoadedAndEmpty) {
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  Complete();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load data sharedData sharedData.dat"));
  EXPECT_TRUE(store.HasLoaded());
  EXPECT_TRUE(store.SharedData().empty());
}

// After a failed load the map is empty, and saving it would replace everything stored with the few
// keys set since. Save is therefore refused until a later load succeeds, both for a read that
// fails and for bytes that arrive but do not parse.
TEST_F(GameCoreSharedDataTest, AStoreWhoseReadFailedNeverWritesOverTheStoredBlob) {
  const std::vector<uint8_t> stored = PairsBlob({{"RecBossRushMode", "1"}, {"HUNTER_1", "1"}});
  struct Case {
    const char* name;
    bool failRead;
    std::vector<uint8_t> blob;
  };
  const Case cases[] = {
      {"failed read", true, stored},
      {"blob that is not the pairs form", false, {'{', 'x'}},
  };
  SignInReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cloud->containers["sharedData"]["sharedData.dat"] = c.blob;
    // The cloud outlives each case. With the failing container still set, the second case would
    // fail at the read and its bad blob would not reach the parser.
    cloud->failingContainers.clear();
    if (c.failRead) cloud->failingContainers.insert("sharedData");
    cloud->writes = 0;
    log.Clear();
    GameCoreSharedData store("sharedData", "sharedData.dat");
    Complete();
    ASSERT_TRUE(store.HasLoaded()) << "the game does not wait for good";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load data sharedData sharedData.dat"));

    store.SetInt("menuStyle", 2);
    store.Save();
    Complete();
    EXPECT_EQ(cloud->writes, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to save shared data. The last load failed."));
    EXPECT_EQ(cloud->containers["sharedData"]["sharedData.dat"], c.blob) << "the stored data is kept";

    // Once a load reads the blob, saving works again.
    cloud->failingContainers.clear();
    cloud->containers["sharedData"]["sharedData.dat"] = stored;
    store.LoadData(nullptr);
    Complete();
    // Set again because the reload replaced the map, and the earlier value went with it.
    store.SetInt("menuStyle", 2);
    store.Save();
    Complete();
    EXPECT_EQ(cloud->writes, 1);
    EXPECT_EQ(store.GetInt("HUNTER_1", 0), 1);
  }
}

// An import fills only the keys that are missing: RecBossRushMode stays 1 although the other store
// holds 5, while RecPermadeathMode is absent from the blob and becomes 2. It has to wait for the
// load, since a finished load replaces the map and would drop values merged earlier.
TEST_F(GameCoreSharedDataTest, AnImportWaitsForTheLoadAndKeepsLoadedValues) {
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"RecBossRushMode", "1"}});
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  JsonSharedData other(PersistentFolder(), "other.dat", false);
  other.SetInt("RecBossRushMode", 5);
  other.SetInt("RecPermadeathMode", 2);

  store.ImportData(&other);
  EXPECT_TRUE(store.SharedData().empty()) << "nothing before the load";
  Complete();
  EXPECT_EQ(store.GetInt("RecBossRushMode", 0), 1) << "the loaded value stays";
  EXPECT_EQ(store.GetInt("RecPermadeathMode", 0), 2) << "a missing key is imported";

  // Once loaded, an import happens at once.
  other.SetInt("shadeMenu", 1);
  store.ImportData(&other);
  EXPECT_EQ(store.GetInt("shadeMenu", 0), 1);
}

// Covers two separate reasons for writing nothing: first the store has not loaded, then it has
// loaded but its save handler is closed. The second one is silent.
TEST_F(GameCoreSharedDataTest, SaveWritesNothingBeforeTheLoadOrWhileTheStoreIsNotReady) {
  testsupport::SignInUser(Player1);  // signed in, cloud store not ready yet
  GameCoreSharedData store("sharedData", "sharedData.dat");
  store.SetInt("menuStyle", 2);
  store.Save();
  Complete();
  EXPECT_EQ(cloud->writes, 0) << "not loaded";
  EXPECT_FALSE(store.HasLoaded()) << "the read waits for the store";

  cloud->ReadyStores();
  Complete();
  ASSERT_TRUE(store.HasLoaded());
  GameCoreRuntimeManager::CloseSaveHandler();
  // The blob does not exist, so the load has just logged an error that would spoil the count of
  // zero below.
  log.Clear();
  store.SetInt("menuStyle", 2);
  store.Save();
  Complete();
  EXPECT_EQ(cloud->writes, 0) << "the cloud store is closed";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Read, write and read of the same blob make the order visible. If the last read overtook the
// write, it would answer "read old" instead of "read new".
TEST_F(GameCoreSharedDataTest, OperationsWaitForTheStoreAndRunInTheOrderIssued) {
  cloud->containers["save1"]["user1.dat"] = {'o', 'l', 'd'};
  testsupport::SignInUser(Player1);
  std::vector<std::string> answers;
  GameCoreRuntimeManager::LoadSaveData("save1", "user1.dat", [&](std::optional<std::vector<uint8_t>> bytes) {
    answers.push_back("read " + (bytes ? std::string(bytes->begin(), bytes->end()) : std::string("none")));
  });
  GameCoreRuntimeManager::Save("save1", "user1.dat", {'n', 'e', 'w'},
                               [&](bool ok) { answers.push_back(ok ? "saved" : "not saved"); });
  GameCoreRuntimeManager::LoadSaveData("save1", "user1.dat", [&](std::optional<std::vector<uint8_t>> bytes) {
    answers.push_back("read " + (bytes ? std::string(bytes->begin(), bytes->end()) : std::string("none")));
  });
  cloud->Dispatch();
  EXPECT_TRUE(answers.empty()) << "queued until the store is ready";
  EXPECT_EQ(cloud->reads + cloud->writes, 0);

  cloud->ReadyStores();
  cloud->Dispatch();
  EXPECT_EQ(answers, (std::vector<std::string>{"read old", "saved", "read new"}));
}

// Queued work belongs to the user who was active when it was issued. After the switch to Player2
// the save is dropped without even a failure answer, so the caller cannot rely on hearing back.
TEST_F(GameCoreSharedDataTest, QueuedOperationsOfAUserWhoStopsBeingActiveNeverRun) {
  testsupport::SignInUser(Player1);
  bool called = false;
  GameCoreRuntimeManager::Save("save1", "user1.dat", {'x'}, [&](bool) { called = true; });
  testsupport::SignInUser(Player2);
  cloud->ReadyStores();
  cloud->Dispatch();
  EXPECT_FALSE(called);
  EXPECT_EQ(cloud->writes, 0);
  EXPECT_TRUE(cloud->containers["save1"].empty());
}

TEST_F(GameCoreSharedDataTest, WithoutAUserOperationsFailAtOnce) {
  // An optional tells "not answered" from "answered false". No Dispatch follows, so the answer
  // must come from inside the Save call.
  std::optional<bool> saved;
  GameCoreRuntimeManager::Save("save1", "user1.dat", {'x'}, [&](bool ok) { saved = ok; });
  EXPECT_EQ(saved, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Save : "save1" : "user1.dat" failed. No user detected.)"));

  log.Clear();
  // There is still no user here, yet no error appears: a null callback ends the call before the
  // user check can log.
  GameCoreRuntimeManager::LoadSaveData("save1", "user1.dat", nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a read nobody hears is not even started";
}

TEST_F(GameCoreSharedDataTest, AFailedReadAnswersNone) {
  cloud->containers["save1"]["user1.dat"] = {'x'};
  cloud->failingContainers = {"save1"};
  SignInReady();
  // The data starts out as nullopt, so only this flag separates an answer of none from no answer
  // at all.
  bool called = false;
  std::optional<std::vector<uint8_t>> data;
  GameCoreRuntimeManager::LoadSaveData("save1", "user1.dat", [&](std::optional<std::vector<uint8_t>> bytes) {
    called = true;
    data = std::move(bytes);
  });
  cloud->Dispatch();
  EXPECT_TRUE(called);
  EXPECT_EQ(data, std::nullopt);
}

}  // namespace

namespace {

// Looks at the store between the two stages of a reload. Game code sees either the whole old map
// or the whole new one, not a map that is half filled.
TEST_F(GameCoreSharedDataTest, ALoadFillsANewMapThatReplacesTheOldOneOnTheMainThread) {
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"menuStyle", "3"}});
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  Complete();
  ASSERT_EQ(store.GetInt("menuStyle", 0), 3);

  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"shadeMenu", "1"}});
  store.LoadData(nullptr);
  cloud->Dispatch();  // the read completes off the main thread
  EXPECT_EQ(store.GetInt("menuStyle", 0), 3) << "the map game code reads is untouched until the finish";
  EXPECT_FALSE(store.HasKey("shadeMenu"));
  Frames(2);
  EXPECT_TRUE(store.HasLoaded());
  EXPECT_FALSE(store.HasKey("menuStyle"));
  EXPECT_EQ(store.GetInt("shadeMenu", 0), 1);
}

// Separates damage inside a readable blob from a blob that cannot be read. Of the five pairs, the
// null key, the null value and the second "b" are skipped with one error each, leaving b=2 and
// c=4. That load still counts as successful, so the "Failed to load" line must be absent.
TEST_F(GameCoreSharedDataTest, BadPairsAreSkippedAndBadBytesLeaveTheStoreEmpty) {
  const std::string pairs =
      R"({"pairs":[{"Key":null,"Value":"1"},{"Key":"a","Value":null},{"Key":"b","Value":"2"},{"Key":"b","Value":"3"},)"
      R"({"Key":"c","Value":"4"}]})";
  cloud->containers["sharedData"]["sharedData.dat"] = std::vector<uint8_t>(pairs.begin(), pairs.end());
  cloud->containers["other"]["other.dat"] = {0xff, 0xfe, 0x00, 0x7b};
  SignInReady();
  GameCoreSharedData store("sharedData", "sharedData.dat");
  // Uses its own container and file, so its failure line can be told from the lines of the first
  // store.
  GameCoreSharedData broken("other", "other.dat");
  Complete();
  EXPECT_TRUE(store.HasLoaded());
  EXPECT_EQ(store.SharedData(), (CustomSharedData::Dictionary{{"b", "2"}, {"c", "4"}})) << "the first of a repeated key counts";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null key found in shared data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Null value for key 'a' found in shared data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate key 'b' found in shared data"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Failed to load data sharedData sharedData.dat"));

  EXPECT_TRUE(broken.HasLoaded());
  EXPECT_TRUE(broken.SharedData().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load data other other.dat"));
}

}  // namespace
