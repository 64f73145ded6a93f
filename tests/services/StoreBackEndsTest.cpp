/*
 * Tests how the desktop platform chooses a store back-end, works through it and falls back to its
 * own records when it is gone. A test writes plug-in files and sets up the fake stores first, then
 * creates the platform, because the choice and the store start-up happen during creation. After
 * that the fakes play both sides: they record the calls they receive, and they queue notices that
 * reach the back-end when Frames runs. Results are read from the platform's answers, the captured
 * log, the fakes' counters and the count of fetch announcements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"
#include "services/GOGGalaxyOnlineSubsystem.h"
#include "services/SteamOnlineSubsystem.h"
#include "services/StoreBuildSettings.h"
#include "services/StreamingOnlineSubsystem.h"
#include "tests/services/FakeStores.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using engine::LogLevel;
using GlobalEnums::GamepadType;
using servicestest::FakeStoreClient;
using servicestest::FakeStoreSdk;

// Writing a file of this name into the plug-in folder is how the tests select
// SteamOnlineSubsystem.
const std::string SteamLibrary = "steam_api64.dll";
// This marker has no library extension and counts whether it is a file or a folder.
const std::string StreamingMarker = "IsStreamingBuild";

// A desktop platform made as start-up makes it, over an application data folder whose
// plug-in folder the test fills, with fakes of both stores installed.
class StoreBackEndTest : public testsupport::EngineTest {
 protected:
  // The base set-up runs first. The fakes and the listener must be in place before a test creates
  // a platform, since creation already calls the stores and may announce a fetch.
  void SetUp() override {
    EngineTest::SetUp();
    engine::App::SetDataFolder(Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    // The probe list is reached through a static call and outlives a single test, so it is put
    // back to the defaults here.
    DesktopPlatform::OnlineSubsystemProbes() = DesktopPlatform::DefaultOnlineSubsystemProbes();
    auto ownedClient = std::make_unique<FakeStoreClient>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. StoreServices
    // owns the fake from then on.
    client = ownedClient.get();
    engine::StoreServices::SetClient(std::move(ownedClient));
    auto ownedSdk = std::make_unique<FakeStoreSdk>();
    sdk = ownedSdk.get();
    engine::StoreServices::SetSdk(std::move(ownedSdk));
    fetchedToken = Platform::AchievementsFetched.Add([this] { ++fetched; });
  }

  void TearDown() override {
    // The listener captures this fixture, so it has to be removed before the fixture goes away.
    Platform::AchievementsFetched.Remove(fetchedToken);
    EngineTest::TearDown();
    // The stores are reset last, so the client and sdk pointers stay valid while the base class
    // tears down.
    engine::StoreServices::Reset();
  }

  // Puts one entry where the probes look, for example Plugins/x86_64/steam_api64.dll below the
  // data folder. A failed ASSERT here returns from this helper alone; the calling test goes on.
  void Plugin(const std::string& name, bool folder = false) {
    const std::string path = Files::Combine({engine::App::DataFolder(), "Plugins", "x86_64", name});
    if (folder) {
      ASSERT_TRUE(Files::CreateFolder(path));
    } else {
      // WriteAllText gets its parent folder made first, because the plug-in folder does not exist
      // in a new data folder.
      ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(path)));
      ASSERT_TRUE(Files::WriteAllText(path, "library"));
    }
  }

  // Goes through the general factory, as the program does, and remembers the result for BackEnd.
  // The reference cast throws std::bad_cast if the factory made another kind of platform. After
  // DestroyNow the stored pointer is stale until the next call.
  DesktopPlatform& MakePlatform() {
    platform = &dynamic_cast<DesktopPlatform&>(Platform::CreatePlatform());
    return *platform;
  }

  // Gives null both when there is no back-end and when it is of another type, so a non-null result
  // proves presence and kind together. MakePlatform must have run before.
  template <class T>
  T* BackEnd() const {
    return dynamic_cast<T*>(platform->OnlineSubsystem());
  }

  // Borrowed from StoreServices; valid until TearDown resets it.
  FakeStoreClient* client = nullptr;
  FakeStoreSdk* sdk = nullptr;
  DesktopPlatform* platform = nullptr;
  // Announcements heard since SetUp, including one made while the platform is being created.
  int fetched = 0;
  int fetchedToken = 0;
};

// ---- Probes ----

TEST_F(StoreBackEndTest, WithoutPluginFilesEveryAnswerIsThePlatformsOwn) {
  DesktopPlatform& made = MakePlatform();
  EXPECT_EQ(made.OnlineSubsystem(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No online subsystems packaged."));
  EXPECT_EQ(client->inits, 0) << "nothing is started without its library";
  EXPECT_EQ(sdk->inits, 0);
  // The listener was added in SetUp, before creation, which is why this announcement is counted.
  EXPECT_EQ(fetched, 1) << "the platform's own records count as fetched at once";
  EXPECT_TRUE(made.AreAchievementsFetched());
  EXPECT_FALSE(made.HasNativeAchievementsDialog());
  EXPECT_FALSE(made.LimitedGraphicsSettings());
  EXPECT_TRUE(made.WillPreloadSaveFiles());
  EXPECT_TRUE(made.IsSaveStoreMounted());
  EXPECT_TRUE(made.IsSharedDataMounted());
  EXPECT_EQ(made.EngagementRequirement(), Platform::EngagementRequirements::Invisible);
  EXPECT_EQ(made.EngagementState(), Platform::EngagementStates::Engaged);
  EXPECT_EQ(made.EngagedDisplayName(), "");
  EXPECT_EQ(made.EngagedDisplayImage(), nullptr);
  EXPECT_EQ(made.DefaultHudSetting(), 1);
  EXPECT_EQ(made.OverrideGamepadDisplay(GamepadType::PS4), GamepadType::PS4);
  // A flag that was not set reads as a definite false, not as an empty optional.
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(false));
}

TEST_F(StoreBackEndTest, TwoPackagedStoresQuitWhateverKindTheMarkerIs) {
  for (bool markerIsFolder : {false, true}) {
    SCOPED_TRACE(markerIsFolder ? "marker folder" : "marker file");
    // The first pass has no folder to delete, so a refused delete is accepted as long as nothing
    // is there. In the second pass the marker must go, because a file of that name would stand in
    // the way of the folder.
    ASSERT_TRUE(Files::DeleteFolder(Files::Combine(engine::App::DataFolder(), "Plugins")) ||
                !Files::Exists(Files::Combine(engine::App::DataFolder(), "Plugins")));
    Plugin(SteamLibrary);
    Plugin(StreamingMarker, markerIsFolder);
    // Both passes quit, so the check is on the difference and not on the running total.
    const int quitsBefore = engine::App::QuitCount();
    // Without this the error logged by the first pass would satisfy the check in the second.
    log.Clear();
    DesktopPlatform& made = MakePlatform();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Multiple online subsystems packaged."));
    EXPECT_EQ(engine::App::QuitCount() - quitsBefore, 1);
    EXPECT_EQ(made.OnlineSubsystem(), nullptr);
    EXPECT_EQ(client->inits, 0) << "no back-end is made before the count is known";
  }
}

TEST_F(StoreBackEndTest, AStreamingFolderSelectsTheStreamingBackEnd) {
  Plugin(StreamingMarker, true);
  DesktopPlatform& made = MakePlatform();
  ASSERT_NE(BackEnd<StreamingOnlineSubsystem>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Selected online subsystem StreamingOnlineSubsystem"));
  EXPECT_TRUE(made.AreAchievementsFetched());
  EXPECT_TRUE(made.LimitedGraphicsSettings());
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(false)) << "no answer: the platform's flag";
  // The streaming back-end gives no answer of its own, so the change from false to true can only
  // come from the platform's flag.
  made.PushAchievementUnlock("MAP");
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true));
  made.ResetAchievements();
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true)) << "reset reaches no store";
  EXPECT_EQ(fetched, 0) << "only a platform without a back-end announces at creation";
}

// ---- The first store ----

TEST_F(StoreBackEndTest, TheHandheldHintHidesTheHudAndNamesTheHandheldPad) {
  // The hud column also carries the expected handheld state: 0 means the handheld was recognised,
  // 1 means it was not. The last row sets the handheld hint on a client that does not start, and
  // the hint must then have no effect.
  const struct {
    const char* name;
    bool starts;
    bool handheld;
    int hud;
    GamepadType pad;
  } cases[] = {
      {"on the handheld", true, true, 0, GamepadType::STEAM_DECK},
      {"off the handheld", true, false, 1, GamepadType::PS4},
      {"client not started", false, true, 1, GamepadType::PS4},
  };
  Plugin(SteamLibrary);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches must be set before MakePlatform, since the client is started during creation.
    client->starts = c.starts;
    client->handheld = c.handheld;
    DesktopPlatform& made = MakePlatform();
    ASSERT_NE(BackEnd<SteamOnlineSubsystem>(), nullptr) << "kept even when the client did not start";
    EXPECT_EQ(made.DefaultHudSetting(), c.hud);
    EXPECT_EQ(made.OverrideGamepadDisplay(GamepadType::PS4), c.pad);
    EXPECT_EQ(made.IsRunningOnHandHeld(), c.hud == 0);
    EXPECT_EQ(made.HandHeldType(), c.hud == 0 ? Platform::HandHeldTypes::SteamDeck : Platform::HandHeldTypes::None);
    // Each pass needs a platform of its own, so the old one is destroyed at once and not left for
    // a later frame.
    engine::DestroyNow(made.Object());
  }
  // Checked after the loop: the row whose client does not start is the one that logs this.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Steam API failed to initialize."));
}

TEST_F(StoreBackEndTest, TheClientsNoticesAreLoggedAndStatsMakeAchievementsFetched) {
  Plugin(SteamLibrary);
  DesktopPlatform& made = MakePlatform();
  ASSERT_NE(BackEnd<SteamOnlineSubsystem>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Selected online subsystem SteamOnlineSubsystem"));
  // The stats are requested during creation, but until the reply arrives the achievements do not
  // count as fetched.
  EXPECT_EQ(client->statsRequests, 1);
  EXPECT_FALSE(made.AreAchievementsFetched());

  // The queued notices are delivered together by the one frame below. A stats reply with an error
  // is logged and leaves the fetch open, so fetched stays 0 until the later OK reply raises it to
  // 1.
  client->QueueStats(engine::StoreResult::Timeout);
  client->QueueOverlay(true);
  client->QueueOverlay(false);
  client->QueueStored("MAP", 3, 10);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Steam failed to receive stats: Timeout"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam overlay became opened."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam overlay became closed."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam achievement MAP (3/10) upload complete"));
  EXPECT_FALSE(made.AreAchievementsFetched());
  EXPECT_EQ(fetched, 0);

  client->QueueStats(engine::StoreResult::OK);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam stats received."));
  EXPECT_TRUE(made.AreAchievementsFetched());
  EXPECT_EQ(fetched, 1);

  ASSERT_TRUE(client->hook);
  // Severity 1 is logged as a warning and severity 0 as information.
  client->hook(1, "disk almost full");
  client->hook(0, "hello");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Steam: disk almost full"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam: hello"));
}

TEST_F(StoreBackEndTest, TheStoreAnswersFirstAndThePlatformKeepsItsOwnFlag) {
  Plugin(SteamLibrary);
  DesktopPlatform& made = MakePlatform();
  // Set after creation, which works because the store is asked at the time of each query.
  client->achievements = {{"MAP", true}, {"ZAVIR", false}};
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true));
  EXPECT_EQ(made.IsAchievementUnlocked("ZAVIR"), std::optional<bool>(false));
  // The fake does not know this name, so the store call fails. The error is logged and the
  // platform's unset flag supplies the false.
  EXPECT_EQ(made.IsAchievementUnlocked("HUNTER_1"), std::optional<bool>(false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to retrieve achievement state for HUNTER_1"));

  made.PushAchievementUnlock("ZAVIR");
  EXPECT_EQ(client->set, std::vector<std::string>{"ZAVIR"});
  // Setting an achievement is followed by one store call, so that the change is sent on.
  EXPECT_EQ(client->statsStored, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pushing achievement ZAVIR"));
  // The platform records the unlock as well, which lets it answer later if the store cannot.
  EXPECT_TRUE(made.RoamingSharedData().GetBool("ZAVIR", false));

  made.ResetAchievements();
  EXPECT_EQ(client->resets, std::vector<bool>{true}) << "achievements go with the stats";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reset all stats"));
}

TEST_F(StoreBackEndTest, APushAfterTheClientShutDownIsRefusedButThePlatformStillRecordsIt) {
  Plugin(SteamLibrary);
  DesktopPlatform& made = MakePlatform();
  client->QueueShutdown();
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Steam shut down."));
  // The back-end object is still there after the shutdown notice; only its initialised state has
  // changed. That is why the calls below are refused with an error instead of being skipped
  // silently.
  EXPECT_FALSE(BackEnd<SteamOnlineSubsystem>()->DidInitialize());

  made.PushAchievementUnlock("MAP");
  EXPECT_TRUE(client->set.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to unlock achievement MAP, because Steam is not initialized"));
  EXPECT_TRUE(made.RoamingSharedData().GetBool("MAP", false));
  // The store refuses to answer, so this true is the flag written by the push above.
  EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Unable to retrieve achievement state for MAP, because Steam is not initialized"));
  made.ResetAchievements();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to reset all stats, because Steam is not initialized"));
  EXPECT_TRUE(client->resets.empty());

  engine::DestroyNow(made.Object());
  EXPECT_EQ(client->shutdowns, 0) << "a client that shut itself down is not shut down again";
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Shutting down Steam API."));
}

TEST_F(StoreBackEndTest, AchievementsFailedDropsTheBackEndThenAnnouncesTheFetchOnce) {
  Plugin(SteamLibrary);
  // The handheld hint is switched on so that the HUD setting has something to lose: 0 while the
  // back-end is there, 1 once it is dropped.
  client->handheld = true;
  DesktopPlatform& made = MakePlatform();
  ASSERT_NE(BackEnd<SteamOnlineSubsystem>(), nullptr);
  ASSERT_FALSE(made.AreAchievementsFetched());
  ASSERT_EQ(made.DefaultHudSetting(), 0);
  ASSERT_EQ(fetched, 0);

  // Dropping happens in two steps. The platform lets go of the back-end and announces the fetch
  // within this call, while the client is shut down in the next frame, so a back-end may make this
  // call from its own code.
  made.OnOnlineSubsystemAchievementsFailed();
  EXPECT_EQ(made.OnlineSubsystem(), nullptr);
  EXPECT_EQ(fetched, 1);
  EXPECT_TRUE(made.AreAchievementsFetched());
  EXPECT_EQ(made.DefaultHudSetting(), 1);
  EXPECT_EQ(made.OverrideGamepadDisplay(GamepadType::PS4), GamepadType::PS4);
  EXPECT_EQ(made.HandHeldType(), Platform::HandHeldTypes::None);
  EXPECT_EQ(client->shutdowns, 0) << "disposed only once the call has returned";
  Frames(1);
  EXPECT_EQ(client->shutdowns, 1);
  // The frame that disposes of the back-end must not announce a second time.
  EXPECT_EQ(fetched, 1);
  engine::DestroyNow(made.Object());
  EXPECT_EQ(client->shutdowns, 1) << "not twice";
}

TEST_F(StoreBackEndTest, DestroyingThePlatformShutsTheClientDownAndTakesBackItsRegistrations) {
  Plugin(SteamLibrary);
  DesktopPlatform& made = MakePlatform();
  // The four registrations made at creation must all be taken back, or the client could call into
  // a destroyed back-end.
  EXPECT_EQ(client->Registrations(), 4u);
  engine::DestroyNow(made.Object());
  EXPECT_EQ(client->shutdowns, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Shutting down Steam API."));
  EXPECT_EQ(client->Registrations(), 0u);
  EXPECT_FALSE(client->hook);
}

// ---- The second store ----

TEST_F(StoreBackEndTest, TheSecondStoreFailingToStartIsDropped) {
  Plugin(StoreBuildSettings::SecondStoreGlueLibrary());
  // Must be set before creation, which is when the SDK is started.
  sdk->initError = "no client running";
  DesktopPlatform& made = MakePlatform();
  EXPECT_EQ(made.OnlineSubsystem(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "no client running"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GOG failed to initialize"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GOG was not initialised, will not be used as online subsystem."));
  // A failed start ends the sequence before the sign-in and before any listener is registered, so
  // nothing is left to undo.
  EXPECT_EQ(sdk->signIns, 0);
  EXPECT_TRUE(sdk->authListeners.empty());
  EXPECT_TRUE(sdk->shutdowns.empty()) << "an SDK that never started is not shut down";
}

TEST_F(StoreBackEndTest, TheSecondStoreSignsInAndFetches) {
  Plugin(StoreBuildSettings::SecondStoreGlueLibrary());
  DesktopPlatform& made = MakePlatform();
  ASSERT_NE(BackEnd<GOGGalaxyOnlineSubsystem>(), nullptr);
  EXPECT_EQ(sdk->initParams.clientId, StoreBuildSettings::SecondStoreClientId());
  EXPECT_EQ(sdk->initParams.clientSecret, StoreBuildSettings::SecondStoreClientSecret());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GOG signing in..."));
  EXPECT_EQ(sdk->signIns, 1);
  EXPECT_EQ(sdk->authListeners.size(), 1u);
  EXPECT_EQ(sdk->statsListeners.size(), 1u);

  // The sign-in is answered later, through a listener. Its success is what triggers the stats
  // request, so the order is start, sign-in, stats.
  sdk->QueueAuthSuccess();
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GOG authorized"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GOG requesting user stats and achievements..."));
  EXPECT_EQ(sdk->statsRequests, 1);

  // Signed in, but the stats have not arrived: the store cannot answer yet.
  sdk->achievements = {{"MAP", true}};
  // Only the platform knows this flag, so a true answer shows that the query fell back to it.
  made.RoamingSharedData().SetBool("ZAVIR", true);
  EXPECT_EQ(made.IsAchievementUnlocked("ZAVIR"), std::optional<bool>(true));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to get achievement ZAVIR, because GOG is not authenticated."));
  made.PushAchievementUnlock("MAP");
  EXPECT_EQ(sdk->set, std::vector<std::string>{"MAP"}) << "pushing needs only the sign-in";

  // A failed stats reply leaves the sign-in and the back-end in place, so a later success can
  // still complete the fetch.
  sdk->QueueStatsFailure(engine::StoreSdkStatsFailureReason::ConnectionFailure);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to retrieve stats: ConnectionFailure"));
  EXPECT_FALSE(made.AreAchievementsFetched());
  EXPECT_EQ(fetched, 0);

  sdk->QueueStatsSuccess();
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Retrieved stats"));
  EXPECT_TRUE(made.AreAchievementsFetched());
  EXPECT_EQ(fetched, 1);
  // The store now contradicts the flag set above, so the false can only be the store's answer.
  sdk->achievements = {{"ZAVIR", false}};
  EXPECT_EQ(made.IsAchievementUnlocked("ZAVIR"), std::optional<bool>(false)) << "the store's answer wins";
}

TEST_F(StoreBackEndTest, SignInLostAfterTheStartWithdrawsTheBackEndAndShutsTheSdkDownOnce) {
  const struct {
    const char* name;
    bool lost;
    const char* error;
  } cases[] = {
      {"lost", true, "GOG authorization lost"},
      {"failed", false, "GOG authorization failed: NoLicense"},
  };
  Plugin(StoreBuildSettings::SecondStoreGlueLibrary());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fakes and the counter live through both passes, so what the first pass recorded is
    // cleared. The log is kept, which does no harm because the two rows look for different texts.
    sdk->shutdowns.clear();
    fetched = 0;
    DesktopPlatform& made = MakePlatform();
    // Both replies are handled in one frame, sign-in first, which brings the platform to the
    // fetched state with one announcement.
    sdk->QueueAuthSuccess();
    sdk->QueueStatsSuccess();
    Frames(1);
    ASSERT_TRUE(made.AreAchievementsFetched());
    ASSERT_EQ(fetched, 1);
    // If the count is N here, the frame that delivers the loss makes it N+1, and the two frames
    // further down must leave it there.
    const int processedBefore = sdk->processed;

    if (c.lost) {
      sdk->QueueAuthLost();
    } else {
      sdk->QueueAuthFailure(engine::StoreSdkAuthFailureReason::NoLicense);
    }
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_EQ(made.OnlineSubsystem(), nullptr);
    EXPECT_EQ(fetched, 2) << "the achievements menu reads again, from the platform's flags";
    EXPECT_EQ(sdk->shutdowns, std::vector<bool>{true});
    EXPECT_FALSE(sdk->shutDownInsideProcessData) << "freed only after the SDK's call returned";
    EXPECT_TRUE(sdk->authListeners.empty());
    EXPECT_TRUE(sdk->statsListeners.empty());

    // Flag and store are set to disagree, so the true answer proves that the withdrawn store is no
    // longer asked.
    made.RoamingSharedData().SetBool("MAP", true);
    sdk->achievements = {{"MAP", false}};
    EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true));
    EXPECT_TRUE(made.AreAchievementsFetched());
    Frames(2);
    EXPECT_EQ(sdk->processed, processedBefore + 1) << "a withdrawn back-end is pumped no more";
    engine::DestroyNow(made.Object());
    EXPECT_EQ(sdk->shutdowns, std::vector<bool>{true}) << "not twice";
  }
}

TEST_F(StoreBackEndTest, ThrowingStoreCallsAreLoggedAndSwallowed) {
  // Each row names one store call that throws. The same steps run for all rows, and between them
  // they reach every call listed.
  const struct {
    const char* call;
    bool secondStore;
  } cases[] = {
      {"SetAchievement", false}, {"GetAchievement", false}, {"ResetAllStats", false}, {"RunCallbacks", false},
      {"IsOnHandheldDevice", false}, {"SetAchievement", true}, {"StoreStatsAndAchievements", true},
      {"GetAchievement", true}, {"ResetStatsAndAchievements", true}, {"ProcessData", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.secondStore ? " (second store)" : " (first store)"));
    // The library of the previous row has to go: with two stores packaged the platform would quit
    // and have no back-end.
    ASSERT_TRUE(Files::DeleteFolder(Files::Combine(engine::App::DataFolder(), "Plugins")) ||
                !Files::Exists(Files::Combine(engine::App::DataFolder(), "Plugins")));
    Plugin(c.secondStore ? StoreBuildSettings::SecondStoreGlueLibrary() : SteamLibrary);
    // The fakes outlive a pass, so the last row's failure is lifted before the next platform
    // starts its store.
    client->throwing.clear();
    sdk->throwing.clear();
    DesktopPlatform& made = MakePlatform();
    ASSERT_NE(made.OnlineSubsystem(), nullptr);
    if (c.secondStore) {
      // The second store is asked for an achievement only after sign-in and stats have arrived;
      // without them GetAchievement would not be reached.
      sdk->QueueAuthSuccess();
      sdk->QueueStatsSuccess();
      Frames(1);
    }
    // The stores know no achievement, so the platform's flag answers whenever a call fails.
    (c.secondStore ? static_cast<servicestest::Scripted&>(*sdk) : *client).throwing = {c.call};
    // Cleared after creation, so the exception found below comes from the steps of this row.
    log.Clear();

    made.PushAchievementUnlock("MAP");
    EXPECT_EQ(made.IsAchievementUnlocked("MAP"), std::optional<bool>(true))
        << "the platform's flag answers when the store cannot";
    made.ResetAchievements();
    // When the handheld query itself throws, the setting falls back to the ordinary value 1.
    EXPECT_EQ(made.DefaultHudSetting(), 1);
    // One frame is needed for the rows whose throwing call is the per-frame pump, RunCallbacks or
    // ProcessData.
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, std::string(c.call) + " blew up"));
    engine::DestroyNow(made.Object());
  }
}

}  // namespace
