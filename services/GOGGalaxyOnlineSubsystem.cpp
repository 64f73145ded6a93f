/*
 * Runs the second store's SDK for the platform that owns this back-end. The constructor
 * initialises the SDK, creates the two listeners and starts the sign-in; Update then pumps the
 * SDK, and OnAuthorized turns a completed sign-in into the stats request. News goes back through
 * the platform reference, which may have become empty by then. didInitialize gates the pumping and
 * the shutdown, and Dispose takes the parts down in the reverse order of their creation.
 */
#include "services/GOGGalaxyOnlineSubsystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoreServices.h"
#include "persistence/DesktopPlatform.h"
#include "services/StoreBuildSettings.h"
#include "services/StoreCall.h"

bool GOGGalaxyOnlineSubsystem::IsPackaged(DesktopPlatform& platform) {
  return platform.IncludesPlugin(engine::Files::Combine("x86_64", StoreBuildSettings::SecondStoreGlueLibrary()));
}

GOGGalaxyOnlineSubsystem::GOGGalaxyOnlineSubsystem(DesktopPlatform& owner)
    : ClientId(StoreBuildSettings::SecondStoreClientId()),
      ClientSecret(StoreBuildSettings::SecondStoreClientSecret()),
      platform(&owner) {
  StoreCall([&] {
    engine::StoreServices::Sdk().Init(engine::StoreSdkInitParams{ClientId, ClientSecret});
    // Set after Init within the same guarded call, so an Init that throws leaves it false and the
    // check below ends the construction without listeners.
    didInitialize = true;
  });
  if (!didInitialize) {
    engine::Log::Error("GOG failed to initialize");
    return;
  }
  // Both listeners exist before SignIn: OnAuthorized skips the stats request while statistics is
  // null, and the achievements would then stay unfetched.
  authorization = std::make_unique<Authorization>(*this);
  statistics = std::make_unique<Statistics>(*this);
  authorization->SignIn();
}

GOGGalaxyOnlineSubsystem::~GOGGalaxyOnlineSubsystem() {
  // The SDK must not keep listeners that are about to go.
  Dispose();
}

void GOGGalaxyOnlineSubsystem::Dispose() {
  // The listeners go while the SDK still runs. Each part is cleared as it goes, so the destructor
  // finds nothing left to do after an explicit Dispose.
  if (statistics) {
    statistics->Dispose();
    statistics.reset();
  }
  if (authorization) {
    authorization->Dispose();
    authorization.reset();
  }
  if (didInitialize) {
    didInitialize = false;
    StoreCall([] { engine::StoreServices::Sdk().Shutdown(true); });
  }
}

void GOGGalaxyOnlineSubsystem::Update() {
  if (didInitialize) StoreCall([] { engine::StoreServices::Sdk().ProcessData(); });
}

bool GOGGalaxyOnlineSubsystem::AreAchievementsFetched() const { return statistics && statistics->DidReceive(); }

std::optional<bool> GOGGalaxyOnlineSubsystem::IsAchievementUnlocked(const std::string& achievementId) {
  // An empty answer means that the state is unknown; false means that the stats say locked.
  if (!IsAuthorized() || !AreAchievementsFetched() || statistics->Stats() == nullptr) {
    engine::Log::Error(engine::Format("Unable to get achievement {0}, because GOG is not authenticated.", achievementId));
    return std::nullopt;
  }
  std::optional<bool> answer;
  StoreCall([&] {
    bool unlocked = false;
    uint32_t unlockTime = 0;
    statistics->Stats()->GetAchievement(achievementId, unlocked, unlockTime);
    // Assigned after the query, so a query that throws yields empty instead of false.
    answer = unlocked;
  });
  return answer;
}

void GOGGalaxyOnlineSubsystem::PushAchievementUnlock(const std::string& achievementId) {
  if (!IsAuthorized()) {
    engine::Log::Error(engine::Format("Unable to push achievement {0}, because GOG is not authenticated.", achievementId));
    return;
  }
  StoreCall([&] {
    engine::IStoreSdkStats& stats = engine::StoreServices::Sdk().Stats();
    stats.SetAchievement(achievementId);
    // SetAchievement changes the local state; this call sends it to the store.
    stats.StoreStatsAndAchievements();
  });
}

void GOGGalaxyOnlineSubsystem::ResetAchievements() {
  if (!IsAuthorized()) {
    engine::Log::Error("Unable to reset achievements, because GOG is not authenticated.");
    return;
  }
  StoreCall([] { engine::StoreServices::Sdk().Stats().ResetStatsAndAchievements(); });
}

void GOGGalaxyOnlineSubsystem::OnAuthorized() {
  if (statistics) statistics->Request();
}

void GOGGalaxyOnlineSubsystem::OnAuthFailed() {
  DesktopPlatform* owner = platform.Get();
  // Once withdrawn, a later failure of the same sign-in is no longer the platform's news.
  if (owner == nullptr || owner->OnlineSubsystem() != this) return;
  // The platform disposes this back-end once the SDK call that brought the news has returned.
  owner->OnOnlineSubsystemAchievementsFailed();
}

void GOGGalaxyOnlineSubsystem::OnStatisticsReceived() {
  if (DesktopPlatform* owner = platform.Get()) owner->OnOnlineSubsystemAchievementsFetched();
}
