/*
 * Drives the console platform component against a scripted cloud store, so that each stage of
 * loading can be held and inspected. Sign-in and store readiness come first, frames then hand the
 * work to the main thread and start the reads, Dispatch() answers them, and further frames finish
 * the load and report the mount. A test that skips a stage sees the state before it. The fixture
 * records mount reports in order, and the remaining tests cover save slots, achievements,
 * per-model answers, frame rate and vibration.
 */
#include "persistence/XBoxConsolePlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/DeviceStyle.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "input/Vibration/VibrationManager.h"
#include "services/AchievementIDMap.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "services/GameCore/GameCoreSharedData.h"
#include "tests/persistence/ScriptedCloudStore.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using engine::LogLevel;
using engine::PlatformId;
using Tolvane::GameCore::GameCoreRuntimeManager;
using testsupport::PairsBlob;
using testsupport::ScriptedCloudStore;

constexpr engine::ConsoleUserId Player1 = 7;

class XBoxConsolePlatformTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    // Places the data folder inside the persistent folder, where SetUp writes the achievement map
    // that the platform loads from its resources.
    config.dataFolder = Files::Combine(PersistentFolder(), "data");
    return config;
  }

  // Order matters here: the map file, cloud store, platform id and mount listener are all in place
  // before the component is added, because its creation already starts loading.
  void SetUp() override {
    EngineTest::SetUp();
    const std::string resources = Files::Combine({PersistentFolder(), "data", "resources"});
    ASSERT_TRUE(Files::CreateFolder(resources));
    ASSERT_TRUE(Files::WriteAllText(
        Files::Combine(resources, "XB1AchievementMap.json"),
        R"({"pairs":[{"internalId":"MAP","serviceId":7,"useCustomEvent":false,"customEvent":{"statName":""}}]})"));
    auto store = std::make_unique<ScriptedCloudStore>();
    // The raw pointer is taken before ownership moves to the store services; it is borrowed and
    // must not be used after TearDown resets them.
    cloud = store.get();
    engine::StoreServices::SetConsole(std::move(store));
    Tolvane::GameCore::GameCoreSaveHandler::SetWorkers(std::make_shared<testsupport::InlineExecutor>());
    engine::App::SetPlatform(PlatformId::GameCoreXboxSeries);
    CoreLoop::Init();
    Platform::OnSaveStoreStateChanged.Add([this](bool mounted) { notices.push_back(mounted); });

    engine::SceneObject& object = engine::SceneObject::Create("XBoxConsolePlatform");
    platform = &object.AddComponent<XBoxConsolePlatform>();
    object.KeepAcrossLoads();
    platform->BecomeCurrent();
    // The loads started at creation find no user; let them finish.
    Frames(2);
  }

  // The services, platform id, screen and cursor are process-wide, so they are put back here;
  // otherwise the next test would start with console settings.
  void TearDown() override {
    engine::StoreServices::Reset();
    engine::App::SetPlatform(PlatformId::LinuxPlayer);
    engine::Screen::ResetForTests();
    engine::Cursor::Reset();
    EngineTest::TearDown();
  }

  // The runtime signs the player in and reports the cloud store ready.
  void SignInAndMount() {
    player = testsupport::SignInUser(Player1);
    cloud->ReadyStores();
  }

  std::shared_ptr<GameCoreRuntimeManager::User> player;

  ScriptedCloudStore* cloud = nullptr;
  // Owned by its scene object, so it must not be used once that object has been destroyed.
  XBoxConsolePlatform* platform = nullptr;
  // Mount reports in order of arrival: true for mounted, false for unmounted.
  std::vector<bool> notices;
};

TEST_F(XBoxConsolePlatformTest, SlotRequestsAreAnsweredInsideTheRequestAndKeepNothing) {
  std::optional<bool> inUse, space, written, cleared;
  bool readCalled = false;
  // Starts with a value so that the later comparison with nullopt proves the callback assigned an
  // empty result, rather than the variable never having been touched.
  std::optional<std::vector<uint8_t>> read = std::vector<uint8_t>{1};
  // The write comes first on purpose: had its bytes been kept, the in-use query and the read below
  // would reveal them. No frame runs before the checks, so the callbacks must fire inside the
  // calls.
  platform->WriteSaveSlot(1, {'a', 'b'}, [&](bool ok) { written = ok; });
  platform->IsSaveSlotInUse(1, [&](bool value) { inUse = value; });
  platform->ReadSaveSlot(1, [&](std::optional<std::vector<uint8_t>> bytes) {
    readCalled = true;
    read = std::move(bytes);
  });
  platform->EnsureSaveSlotSpace(1, [&](bool ok) { space = ok; });
  platform->ClearSaveSlot(1, [&](bool ok) { cleared = ok; });

  EXPECT_EQ(written, false) << "a write reports failure at once";
  EXPECT_EQ(inUse, false);
  EXPECT_TRUE(readCalled);
  EXPECT_EQ(read, std::nullopt) << "the written bytes were not kept";
  EXPECT_EQ(space, true);
  EXPECT_EQ(cleared, false);
  EXPECT_EQ(cloud->writes, 0);
  // The achievement map does not disturb this check, because it lies deeper, under data/resources,
  // and the listing covers just the folder itself.
  EXPECT_TRUE(Files::ListFiles(PersistentFolder()).empty()) << "no slot file either";

  // Empty callbacks are skipped.
  platform->WriteSaveSlot(2, {}, nullptr);
  platform->ReadSaveSlot(2, nullptr);
}

// The loads under test already ran in SetUp. A load that fails for want of a user still ends as
// loaded, with the cloud store never asked, so callers waiting on HasLoaded() are not left
// hanging.
TEST_F(XBoxConsolePlatformTest, CreationWithoutAUserLeavesBothStoresLoadedAndEmpty) {
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           R"(Loaded Blob : "localSharedData" : "localSharedData.dat" failed. No user detected.)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Loaded Blob : "sharedData" : "sharedData.dat" failed. No user detected.)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load data localSharedData localSharedData.dat"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load data sharedData sharedData.dat"));
  EXPECT_TRUE(platform->localSharedData->HasLoaded());
  EXPECT_TRUE(platform->sharedData->HasLoaded());
  EXPECT_EQ(cloud->reads, 0);
  EXPECT_TRUE(notices.empty()) << "nothing was mounted";
  EXPECT_FALSE(engine::Cursor::Visible()) << "no mouse on the console";
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
}

TEST_F(XBoxConsolePlatformTest, MountLoadsBothCloudStoresBeforeItIsReported) {
  // Each key is seeded in one container alone, so the final check can tell whether the two stores
  // were mixed up.
  cloud->containers["localSharedData"]["localSharedData.dat"] = PairsBlob({{"GameLangSet", "1"}});
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"RecBossRushMode", "1"}});

  SignInAndMount();
  EXPECT_TRUE(notices.empty()) << "the work is handed to the main thread";
  Frames(3);
  EXPECT_EQ(cloud->reads, 2);
  EXPECT_TRUE(notices.empty()) << "both reads are still out";
  EXPECT_FALSE(platform->HasMountedSharedData());

  // Until this call the reads stay unanswered, however many frames run. The frames after it let
  // both stores take in their data, and a single report follows for the pair.
  cloud->Dispatch();
  Frames(6);
  EXPECT_EQ(notices, std::vector<bool>{true});
  EXPECT_TRUE(platform->HasMountedSharedData());
  EXPECT_EQ(platform->LocalSharedData().GetInt("GameLangSet", 0), 1);
  EXPECT_EQ(platform->RoamingSharedData().GetInt("RecBossRushMode", 0), 1);
  EXPECT_FALSE(platform->LocalSharedData().HasKey("RecBossRushMode")) << "two separate stores";
}

TEST_F(XBoxConsolePlatformTest, UnmountDuringTheLoadReportsOnlyTheUnmount) {
  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"RecBossRushMode", "1"}});
  SignInAndMount();
  Frames(2);
  // Guards the scenario: if no read were outstanding, the unmount below would not interrupt
  // anything and the test would prove nothing.
  ASSERT_TRUE(cloud->HasPending());

  platform->LoadSharedDataAndNotify(false);
  Frames(2);
  // The answers arrive after the unmount. They must not revive the stopped load, which would show
  // up as a true following the false.
  cloud->Dispatch();
  Frames(6);
  EXPECT_EQ(notices, std::vector<bool>{false}) << "the stopped load never reports a mount";
  EXPECT_FALSE(platform->HasMountedSharedData());
}

TEST_F(XBoxConsolePlatformTest, ARestartedStoreIsReportedUnmountedThenMountedAgain) {
  SignInAndMount();
  Frames(2);
  cloud->Dispatch();
  Frames(6);
  ASSERT_EQ(notices, std::vector<bool>{true});

  // The runtime restarts the ready store of the same user.
  player->InitialiseSaveSystem(true);
  cloud->ReadyStores();
  Frames(2);
  cloud->Dispatch();
  Frames(6);
  EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
  // Two reads belong to the first mount and two to the second, one per store each time.
  EXPECT_EQ(cloud->reads, 4) << "both stores read again";
}

TEST_F(XBoxConsolePlatformTest, RoamingSaveWritesTheBlobOnlyWhenLoadedAndTheStoreIsReady) {
  platform->RoamingSharedData().SetInt("RecPermadeathMode", 1);
  platform->RoamingSharedData().Save();
  Frames(1);
  cloud->Dispatch();
  EXPECT_EQ(cloud->writes, 0) << "no user's cloud store is ready";

  cloud->containers["sharedData"]["sharedData.dat"] = PairsBlob({{"RecBossRushMode", "1"}});
  SignInAndMount();
  Frames(2);
  // A write at this point would replace the cloud blob before its content had been read, losing
  // the RecBossRushMode entry seeded above.
  platform->RoamingSharedData().Save();
  EXPECT_EQ(cloud->writes, 0) << "the load is still out";

  cloud->Dispatch();
  Frames(6);
  ASSERT_EQ(notices, std::vector<bool>{true});
  platform->RoamingSharedData().SetInt("RecPermadeathMode", 2);
  platform->RoamingSharedData().Save();
  // The request is counted as soon as Save() is called, but the container is inspected only after
  // Dispatch() has let the write complete.
  EXPECT_EQ(cloud->writes, 1);
  cloud->Dispatch();
  const std::vector<uint8_t>& blob = cloud->containers["sharedData"]["sharedData.dat"];
  // The whole blob is compared: the pair loaded from the cloud survives beside the new one, and
  // the integer 2 is stored as the string "2". The 1 set before the mount has left no trace.
  EXPECT_EQ(std::string(blob.begin(), blob.end()),
            R"({"pairs":[{"Key":"RecBossRushMode","Value":"1"},{"Key":"RecPermadeathMode","Value":"2"}]})");
  EXPECT_TRUE(cloud->containers["localSharedData"].empty()) << "only the saved store is written";
}

TEST_F(XBoxConsolePlatformTest, AchievementsHaveNoAnswerOnThePlatform) {
  ASSERT_NE(platform->achievementIDMap.Get(), nullptr);
  EXPECT_EQ(platform->achievementIDMap->Count(), 1);
  AchievementIDMap::AchievementIDPair pair;
  // Shows that "MAP" does resolve, to service id 7 from the file written in SetUp, so the empty
  // answers below are not caused by a failed lookup.
  ASSERT_TRUE(platform->achievementIDMap->TryGetAchievementInformation("MAP", pair));
  EXPECT_EQ(pair.ServiceId(), 7);

  platform->PushAchievementUnlock("MAP");
  platform->UpdateAchievementProgress("MAP", 1, 2);
  for (const char* id : {"MAP", "UNKNOWN"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(platform->IsAchievementUnlocked(id), std::nullopt);
    // Every field starts away from its default, so the checks below prove that the call clears the
    // state even though it returns false.
    Platform::AchievementState state{true, true, true, 5, 9};
    EXPECT_FALSE(platform->TryGetAchievementState(id, state));
    EXPECT_FALSE(state.isValid);
    EXPECT_FALSE(state.isUnlocked);
    EXPECT_FALSE(state.isProgressive);
    EXPECT_EQ(state.progressValue, 0);
    EXPECT_EQ(state.maxValue, 0);
  }
  EXPECT_FALSE(platform->RoamingSharedData().HasKey("MAP")) << "unlocks are not kept in the store";
  EXPECT_FALSE(platform->AreAchievementsFetched());
  EXPECT_FALSE(platform->IsFiringAchievementsFromSavesAllowed());
}

TEST_F(XBoxConsolePlatformTest, AnswersFollowTheConsoleModel) {
  struct Case {
    PlatformId id;
    float enterSceneWait;
    int blankFrames;
    int maxVideoFrameRate;
  };
  const Case cases[] = {
      {PlatformId::XboxOne, 0.2f, 1, 30},
      {PlatformId::GameCoreXboxOne, 0.0f, 1, 30},
      {PlatformId::GameCoreXboxSeries, 0.0f, 0, 60},
  };
  for (const Case& c : cases) {
    // The platform id changes while the same component lives on, so these answers have to be
    // worked out at the time of the call and not fixed at creation.
    engine::App::SetPlatform(c.id);
    SCOPED_TRACE(std::string(engine::PlatformName(c.id)));
    EXPECT_EQ(platform->DisplayName(), std::string(engine::PlatformName(c.id)));
    EXPECT_FLOAT_EQ(platform->EnterSceneWait(), c.enterSceneWait);
    EXPECT_EQ(platform->ExtendedVideoBlankFrames(), c.blankFrames);
    EXPECT_EQ(platform->MaxVideoFrameRate(), c.maxVideoFrameRate);
  }
  EXPECT_EQ(platform->EngagementRequirement(), Platform::EngagementRequirements::MustDisplay);
  EXPECT_FALSE(platform->IsPlayerPrefsLoaded());
  platform->OnPlayerPrefsInitialised();
  EXPECT_TRUE(platform->IsPlayerPrefsLoaded());
  EXPECT_EQ(platform->GetMenuAction(true, false, false, false, false), Platform::MenuActions::Submit);
}

TEST_F(XBoxConsolePlatformTest, FrameRateGoesThroughTheDisplayRefreshOnTheNewerRuntime) {
  for (PlatformId id : {PlatformId::GameCoreXboxSeries, PlatformId::GameCoreXboxOne}) {
    SCOPED_TRACE(std::string(engine::PlatformName(id)));
    engine::App::SetPlatform(id);
    engine::Screen::SetMode(engine::FullScreenMode::ExclusiveFullScreen);
    engine::Screen::SetCurrentResolutionForTests({2560, 1440, {60, 1}});
    // Sets a known baseline of 60 Hz, no vertical sync and no frame target, which
    // RestoreFrameRate() has to bring back below.
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(-1);

    platform->SetTargetFrameRate(30);
    EXPECT_EQ(engine::Screen::CurrentResolution(), (engine::Resolution{2560, 1440, {30, 1}}));
    // The display itself now refreshes at 30 Hz, so one refresh per frame gives the requested 30
    // frames.
    EXPECT_EQ(engine::Time::VSyncCount(), 1);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);

    platform->SetTargetFrameRate(60);
    EXPECT_EQ(engine::Screen::CurrentResolution().refresh, (engine::RefreshRate{60, 1}));

    // Two changes were made, to 30 and then to 60, but the values from before the first are what
    // return. The vertical sync count of 0 and target of -1 show this, since the state between the
    // two calls had 1 and 30.
    EXPECT_TRUE(platform->RestoreFrameRate());
    EXPECT_EQ(engine::Screen::CurrentResolution(), (engine::Resolution{2560, 1440, {60, 1}}))
        << "the first record is the one restored";
    EXPECT_EQ(engine::Time::VSyncCount(), 0);
    EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
    EXPECT_FALSE(platform->RestoreFrameRate()) << "the record is used up";
  }
}

TEST_F(XBoxConsolePlatformTest, FrameRateOnTheLegacyRuntimeLeavesTheDisplayAlone) {
  engine::App::SetPlatform(PlatformId::XboxOne);
  engine::Screen::SetCurrentResolutionForTests({1920, 1080, {60, 1}});
  // Counted after the test has set its own resolution, so any later rise could come only from the
  // call being tested.
  const int resolutionChanges = engine::Screen::SetResolutionCount();
  platform->SetTargetFrameRate(30);
  EXPECT_EQ(engine::Screen::SetResolutionCount(), resolutionChanges);
  // The refresh rate stays at 60 Hz, so a frame has to span 60 / 30 = 2 refreshes.
  EXPECT_EQ(engine::Time::VSyncCount(), 2) << "60 Hz over 30 frames";
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

}  // namespace

namespace {

TEST_F(XBoxConsolePlatformTest, OwnsTheVibrationMixerAndFeedsTheActivePadEachFrame) {
  ASSERT_NE(platform->GetVibrationMixer(), nullptr);
  EXPECT_EQ(VibrationManager::GetMixer(), platform->GetVibrationMixer());

  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::Unknown);
  engine::DeviceManager::Activate(pad);
  Frames(1);
  EXPECT_FALSE(pad.VibrationCalls().empty()) << "the helper meets the pad on the next frame";

  // The pad has already received calls, so the count is kept to prove that the zero strengths
  // checked below come from a new call made on destruction.
  const size_t before = pad.VibrationCalls().size();
  // The component goes away with its object, so from here on the test looks at the pad alone and
  // no longer touches the platform pointer.
  engine::Destroy(platform->Object());
  Frames(1);
  ASSERT_GT(pad.VibrationCalls().size(), before) << "the last driven pad is stopped on destroy";
  EXPECT_EQ(pad.VibrationCalls().back().left, 0.0f);
  EXPECT_EQ(pad.VibrationCalls().back().right, 0.0f);
}

}  // namespace
