/*
 * Tests how the online back end moves save slots, shared data and achievements between the desktop
 * platform and a fake console runtime. Each test creates the platform, usually signs a user in,
 * and then advances three separate stages by hand: worker tasks, dispatch passes and main-thread
 * frames. Stopping between stages lets a test look at half-finished work, such as a load still
 * under way. The fixture's runtime, clock and workers are installed in process-wide hooks, so
 * set-up and tear-down have to follow a strict order.
 */
#include "services/GameCoreOnlineSubsystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Executor.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "services/GameCore/GameCoreSaveHandler.h"
#include "services/StoreBuildSettings.h"
#include "tests/services/FakeConsoleRuntime.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using engine::LogLevel;
using servicestest::FakeConsoleRuntime;
using Tolvane::GameCore::GameCoreRuntimeManager;
using Tolvane::GameCore::GameCoreSaveHandler;
using Manager = GameCoreRuntimeManager;
using Bytes = std::vector<uint8_t>;

// The desktop platform with the console runtime's library packaged, over the fake runtime.
// The runtime refuses to start, so no dispatch thread runs: the test drives the dispatch
// passes, the worker tasks and the frames itself.
class GameCoreBackEndTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    // SetUp puts its resource files under this same folder, so the two paths must stay in step.
    config.dataFolder = Files::Combine(PersistentFolder(), "data");
    return config;
  }

  void SetUp() override {
    // The base set-up comes first because the paths below are built from the folders of the
    // running engine.
    EngineTest::SetUp();
    const std::string resources = Files::Combine({PersistentFolder(), "data", "resources"});
    ASSERT_TRUE(Files::CreateFolder(resources));
    // The one achievement pair these tests know: "MAP" stands for service id 7. Any other key has
    // no pair.
    ASSERT_TRUE(Files::WriteAllText(
        Files::Combine(resources, "XB1AchievementMap.json"),
        R"({"pairs":[{"internalId":"MAP","serviceId":7,"useCustomEvent":false,"customEvent":{"statName":""}}]})"));
    const std::string plugins = Files::Combine({engine::App::DataFolder(), "Plugins", "x86_64"});
    ASSERT_TRUE(Files::CreateFolder(plugins));
    // The file's content is a single letter, so it can serve by its presence but not as a loadable
    // library.
    ASSERT_TRUE(Files::WriteAllText(Files::Combine(plugins, StoreBuildSettings::ConsoleRuntimeThunksLibrary()), "x"));
    CoreLoop::Init();
    DesktopPlatform::OnlineSubsystemProbes() = DesktopPlatform::DefaultOnlineSubsystemProbes();
    auto owned = std::make_unique<FakeConsoleRuntime>();
    // The raw pointer is kept because ownership moves to StoreServices below. It may be used until
    // TearDown resets those services.
    runtime = owned.get();
    // Has to be set before the runtime is handed over, so that the first attempt to start it
    // already fails.
    runtime->initializeResult = engine::ConsoleFail;
    engine::StoreServices::SetConsole(std::move(owned));
    // Both supplied functions return constants, so time stands still during a test and nothing
    // that waits on this clock comes due by itself.
    engine::WallClock::Set({nullptr, [] { return int64_t{638'000'000'000'000'000}; }, [] { return int64_t{5000}; }});
    workers = std::make_shared<engine::ManualExecutor>();
    GameCoreSaveHandler::SetWorkers(workers);
    // Records each mount change in order, so tests can check how many notices came as well as the
    // final state. The handler captures the fixture and must be removed before the fixture goes.
    mountToken = Platform::OnSaveStoreStateChanged.Add([this](bool mounted) { notices.push_back(mounted); });
  }

  void TearDown() override {
    // Removed first, so that changes caused by the shutdown below do not reach this fixture.
    Platform::OnSaveStoreStateChanged.Remove(mountToken);
    EngineTest::TearDown();
    // Work left over from the engine's shutdown is completed before the handles are counted; a
    // handle still open after that is a leak.
    runtime->Dispatch();
    workers->RunAll();
    EXPECT_EQ(runtime->OpenHandles(), 0u);
    engine::WallClock::Reset();
    // Comes last because it gives up the runtime that the lines above still use through the raw
    // pointer.
    engine::StoreServices::Reset();
  }

  void MakePlatform() {
    // Casting to a reference throws if the platform is of another type, while the pointer cast
    // below yields null and is caught by the assertion. Until this method has run, platform and
    // backEnd are null.
    platform = &dynamic_cast<DesktopPlatform&>(Platform::CreatePlatform());
    backEnd = dynamic_cast<GameCoreOnlineSubsystem*>(platform->OnlineSubsystem());
    ASSERT_NE(backEnd, nullptr);
  }

  // Worker tasks, runtime completions and main-thread hand-overs, for a fixed number of rounds.
  void Settle(int rounds = 6) {
    // The order lets one round carry a simple operation all the way: a worker starts it, the
    // dispatch pass completes it and the frame delivers the answer. Work that a frame starts waits
    // for the next round, so chained operations need several.
    for (int i = 0; i < rounds; ++i) {
      workers->RunAll();
      Manager::RunDispatchPass();
      Frames(1);
    }
  }

  // A signed-in user whose cloud store is ready.
  void SignIn(uint64_t localId = 1) {
    {
      // The inner block releases the lock before the manager starts to use the runtime.
      auto lock = runtime->Lock();
      runtime->signIns.push_back({engine::ConsoleOk, localId});
      runtime->gamertags[localId] = "Player_1";
    }
    Manager::SignIn();
    Manager::RunDispatchPass();  // the sign-in
    Manager::RunDispatchPass();  // the store start
  }

  testsupport::FakeGameSave::Space& Cloud(uint64_t localId = 1) {
    // Tests use this both to plant cloud files before sign-in and to check what was written
    // afterwards. It is looked up by user and service configuration id, so another localId gives
    // another space.
    return runtime->gameSave.SpaceOf(localId, Manager::GetSCID());
  }

  void WriteLocalSlot(int slot, const std::string& text) {
    // Writes the file directly, because WriteSaveSlot goes to the cloud store once the back end
    // has taken over.
    ASSERT_TRUE(Files::WriteAllText(platform->GetSaveSlotPath(slot, Platform::SaveSlotFileNameUsage::Primary), text));
  }

  int Lines(const std::string& text) {
    int count = 0;
    // Counts whole lines that match exactly, so a message with extra text around it is not
    // counted.
    for (const std::string& line : log.Texts(LogLevel::Info)) count += line == text ? 1 : 0;
    return count;
  }

  FakeConsoleRuntime* runtime = nullptr;
  std::shared_ptr<engine::ManualExecutor> workers;
  DesktopPlatform* platform = nullptr;
  GameCoreOnlineSubsystem* backEnd = nullptr;
  std::vector<bool> notices;
  int mountToken = 0;
};

TEST_F(GameCoreBackEndTest, TheBackEndTakesOverSavesSharedDataAndEngagement) {
  MakePlatform();
  EXPECT_TRUE(platform->HasNativeAchievementsDialog());
  EXPECT_FALSE(platform->WillPreloadSaveFiles());
  EXPECT_FALSE(platform->IsSaveStoreMounted());
  EXPECT_FALSE(platform->IsSharedDataMounted());
  // Compares addresses: the platform must hand out the back end's own store, not a copy with equal
  // values.
  EXPECT_EQ(&platform->RoamingSharedData(), &backEnd->SharedData());
  EXPECT_EQ(platform->EngagementRequirement(), Platform::EngagementRequirements::MustDisplay);
  EXPECT_EQ(platform->EngagementState(), Platform::EngagementStates::NotEngaged);
  EXPECT_EQ(GameCoreOnlineSubsystem::GetSaveContainerName(2), "save2");
  EXPECT_EQ(GameCoreOnlineSubsystem::GetSaveFileName(2), "user2.dat");

  {
    // The sign-in is scripted here without the SignIn helper, because BeginEngagement itself has
    // to start it.
    auto lock = runtime->Lock();
    runtime->signIns.push_back({engine::ConsoleOk, 1});
    runtime->gamertags[1] = "Player_1";
  }
  platform->BeginEngagement();
  EXPECT_EQ(platform->EngagementState(), Platform::EngagementStates::EngagePending);
  Manager::RunDispatchPass();
  EXPECT_EQ(platform->EngagementState(), Platform::EngagementStates::Engaged);
  EXPECT_EQ(platform->EngagedDisplayName(), "Player_1");
  // Engagement is complete after the first pass, but the save store starts in a pass of its own,
  // so the mount is checked after this second one.
  Manager::RunDispatchPass();
  EXPECT_TRUE(platform->IsSaveStoreMounted());
}

TEST_F(GameCoreBackEndTest, SlotOperationsRunOnWorkersAndAnswerOnTheMainThreadLater) {
  MakePlatform();
  SignIn();
  Settle();
  // Taken after Settle and compared as a difference, so tasks that happen to be waiting already do
  // not disturb the check.
  const int pendingBefore = workers->PendingCount();
  platform->IsSaveSlotInUse(2, nullptr);
  platform->ReadSaveSlot(2, nullptr);
  EXPECT_EQ(workers->PendingCount(), pendingBefore) << "a question nobody hears starts no work";

  platform->WriteSaveSlot(2, {'s', '2'}, nullptr);
  Settle();
  EXPECT_EQ(Cloud()["save2"]["user2.dat"], (Bytes{'s', '2'})) << "a write without a callback still writes";

  std::vector<std::string> answers;
  platform->IsSaveSlotInUse(2, [&](bool inUse) {
    // The thread is written into the answer, so a callback on the wrong thread makes the
    // comparison below fail with a readable text.
    answers.push_back(std::string(inUse ? "in use" : "free") + (engine::IsMainThread() ? "" : " off main"));
  });
  platform->ReadSaveSlot(2, [&](std::optional<Bytes> bytes) { answers.push_back(bytes ? "read" : "none"); });
  platform->ReadSaveSlot(3, [&](std::optional<Bytes> bytes) { answers.push_back(bytes ? "read" : "none"); });
  // Two of Settle's three stages are run by hand and the frame is left out, which shows that
  // finished work is still held back from the callbacks.
  workers->RunAll();
  Manager::RunDispatchPass();
  EXPECT_TRUE(answers.empty()) << "answers go through the main thread's next frame";
  Settle();
  // Slot 2 was written above and slot 3 was not, hence "read" and then "none". The vector also
  // fixes the order of the answers to the order of the questions.
  EXPECT_EQ(answers, (std::vector<std::string>{"in use", "read", "none"}));

  // The optional separates a callback that did not come from one that reported false.
  std::optional<bool> cleared;
  platform->ClearSaveSlot(2, [&](bool ok) { cleared = ok; });
  Settle();
  EXPECT_EQ(cleared, true);
  EXPECT_EQ(Cloud().count("save2"), 0u) << "the slot's whole container goes";
}

TEST_F(GameCoreBackEndTest, LocalSlotsAreCopiedOnlyIntoEmptyCloudSlotsOnce) {
  MakePlatform();
  WriteLocalSlot(1, "local 1");
  WriteLocalSlot(2, "local 2");
  WriteLocalSlot(4, "local 4");
  // Planted before sign-in so that slot 2 exists on both sides. Slots 1 and 4 are local only, and
  // slot 3 exists nowhere, which covers the four cases checked below.
  Cloud()["save2"]["user2.dat"] = {'c', 'l', 'o', 'u', 'd'};
  SignIn();
  // More rounds than the default, since the slots are checked and copied through a chain of
  // operations.
  Settle(10);
  EXPECT_EQ(Cloud()["save1"]["user1.dat"], (Bytes{'l', 'o', 'c', 'a', 'l', ' ', '1'}));
  EXPECT_EQ(Cloud()["save2"]["user2.dat"], (Bytes{'c', 'l', 'o', 'u', 'd'})) << "the cloud copy wins";
  EXPECT_EQ(Cloud()["save4"]["user4.dat"], (Bytes{'l', 'o', 'c', 'a', 'l', ' ', '4'}));
  EXPECT_EQ(Cloud().count("save3"), 0u);
  EXPECT_EQ(Lines("Migrated local slot 1 to cloud."), 1);
  EXPECT_EQ(Lines("Migrated local slot 2 to cloud."), 0);
  EXPECT_EQ(Lines("Migrated local slot 4 to cloud."), 1);

  // A later ready store migrates nothing again.
  Manager::ConfirmActiveUser();
  Settle(10);
  // The count covers the whole test, so 1 means the second confirmation added no line.
  EXPECT_EQ(Lines("Migrated local slot 1 to cloud."), 1);
}

TEST_F(GameCoreBackEndTest, WithoutLocalSlotsOnlyTheSharedDataIsMigratedOnceMounted) {
  MakePlatform();
  platform->LocalRoamingSharedData().SetInt("menuStyle", 3);
  // This key is on both sides with different values, local 5 and cloud 9, to show which side wins.
  // The key menuStyle is local only and must be carried over as 3.
  platform->LocalRoamingSharedData().SetInt("localOnly", 5);
  const std::string kept = R"({"pairs":[{"Key":"localOnly","Value":"9"}]})";
  Cloud()["sharedData"]["sharedData.dat"] = Bytes(kept.begin(), kept.end());
  SignIn();
  Settle(10);
  for (const std::string& name : runtime->gameSave.openedContainers) {
    EXPECT_EQ(name, "sharedData") << "no slot container was touched";
  }
  // The merge has happened in memory but nothing has been sent to the cloud yet; that takes the
  // explicit Save below.
  EXPECT_EQ(runtime->gameSave.submits, 0);
  ASSERT_TRUE(platform->IsSharedDataMounted());
  EXPECT_EQ(notices, std::vector<bool>{true});
  EXPECT_EQ(backEnd->SharedData().GetInt("menuStyle", 0), 3) << "carried over from the local roaming data";
  EXPECT_EQ(backEnd->SharedData().GetInt("localOnly", 0), 9) << "the cloud keeps its own values";

  // Saved, unmounted and mounted again: the migration is not repeated.
  platform->RoamingSharedData().Save();
  Settle();
  // The local value is made different from the saved one, so reading 3 after the new mount shows
  // that the local 4 was not brought in.
  platform->LocalRoamingSharedData().SetInt("menuStyle", 4);
  Manager::ConfirmActiveUser();
  Settle(10);
  EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(backEnd->SharedData().GetInt("menuStyle", 0), 3);
}

TEST_F(GameCoreBackEndTest, ASecondMountStopsTheRunningLoadAndOnlyTheLoadThatCameInMountsAndMigrates) {
  MakePlatform();
  platform->LocalRoamingSharedData().SetInt("menuStyle", 3);
  SignIn();
  // Frames alone run no worker task or dispatch pass, so the cloud read cannot finish and the load
  // stays open for the checks that follow.
  Frames(2);  // the mount hand-over: the load routine starts
  ASSERT_TRUE(backEnd->LoadingSharedData());
  ASSERT_FALSE(backEnd->SharedData().HasLoaded());

  // The save system starts again while the first cloud load is under way.
  backEnd->LoadSharedDataAndNotify(true);
  Frames(2);
  EXPECT_FALSE(platform->IsSharedDataMounted()) << "nothing is mounted over a store that has not loaded";
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(backEnd->SharedData().GetInt("menuStyle", 0), 0) << "no migration into the empty store";
  EXPECT_TRUE(backEnd->LoadingSharedData()) << "a fresh routine waits for the load";
  Settle();
  EXPECT_FALSE(backEnd->LoadingSharedData());
  EXPECT_TRUE(platform->IsSharedDataMounted());
  // Two mounts were asked for but a single notice arrives, so the stopped routine did not announce
  // anything of its own.
  EXPECT_EQ(notices, std::vector<bool>{true});
  EXPECT_EQ(backEnd->SharedData().GetInt("menuStyle", 0), 3) << "the migration outlasts the load";

  backEnd->LoadSharedDataAndNotify(false);
  Frames(4);  // the hand-over, then the notice's own
  EXPECT_FALSE(platform->IsSharedDataMounted());
  EXPECT_EQ(notices.back(), false);
}

TEST_F(GameCoreBackEndTest, AchievementsGoToTheServiceThroughTheIdMap) {
  MakePlatform();
  SignIn();
  Settle();
  // The map written in SetUp has no pair for this key, so the push must end before an update is
  // queued or sent.
  backEnd->PushAchievementUnlock("OTHER");
  Settle();
  EXPECT_FALSE(Manager::AchievementUpdateQueued());
  {
    auto lock = runtime->Lock();
    EXPECT_TRUE(runtime->updates.empty()) << "a key without a pair reaches nothing";
  }
  backEnd->PushAchievementUnlock("MAP");
  Settle();
  // The updates belong to the runtime and are read under its lock, which is held from here to the
  // end of the test.
  auto lock = runtime->Lock();
  ASSERT_EQ(runtime->updates.size(), 1u);
  // The map holds the number 7, while the service is given the id as text.
  EXPECT_EQ(runtime->updates.front().id, "7");
  EXPECT_EQ(runtime->updates.front().percent, 100u);
  EXPECT_TRUE(Manager::AchievementUpdateQueued()) << "the refresh of the cached states waits for its rate limiter";
  // An empty answer means the state is unknown, which differs from locked: the update has been
  // sent, but the cached states have not been refreshed.
  EXPECT_EQ(backEnd->IsAchievementUnlocked("MAP"), std::nullopt);
}

}  // namespace
