/*
 * Connects the desktop platform to the Steam client. The constructor starts the client and
 * registers callbacks; Update then pumps them, and their handlers change the two state flags that
 * the other methods depend on. didInitialize gates the store operations until Dispose or a client
 * shutdown notice clears it. Calls to the client go through StoreCall, so results are written to
 * locals that already hold the failure answer.
 */
#include "services/SteamOnlineSubsystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoreServices.h"
#include "persistence/DesktopPlatform.h"
#include "services/StoreCall.h"

namespace {

engine::IStoreClient& Client() { return engine::StoreServices::Client(); }

}  // namespace

// Tests for the client library among the packaged plug-ins, so it needs no running client.
bool SteamOnlineSubsystem::IsPackaged(DesktopPlatform& platform) {
  return platform.IncludesPlugin(engine::Files::Combine("x86_64", "steam_api64.dll"));
}

SteamOnlineSubsystem::SteamOnlineSubsystem(DesktopPlatform& owner) : platform(&owner) {
  // Stays false if Init throws, so an exception and a plain refusal take the same failure path.
  bool started = false;
  StoreCall([&] { started = Client().Init(); });
  if (!started) {
    engine::Log::Error("Steam API failed to initialize.");
    return;
  }
  didInitialize = true;
  // One StoreCall covers the whole block: an exception in any step skips the remaining ones, but
  // the subsystem still counts as initialised.
  StoreCall([&] {
    // The hook and the callbacks below capture this, so the object must stay at its address and
    // must withdraw them before it dies.
    warningCallback = [this](int severity, std::string_view text) { OnSteamLogMessage(severity, text); };
    Client().SetWarningMessageHook(warningCallback);
    gameOverlayCallback =
        Client().RegisterOverlayActivated([this](const engine::StoreOverlayActivated& ev) { OnGameOverlayActivated(ev); });
    statsReceivedCallback =
        Client().RegisterStatsReceived([this](const engine::StoreStatsReceived& ev) { OnStatsReceived(ev); });
    steamShutdownCallback =
        Client().RegisterClientShutdown([this](const engine::StoreClientShutdown& ev) { OnSteamShutdown(ev); });
    achievementStoredCallback = Client().RegisterAchievementStored(
        [this](const engine::StoreAchievementStored& ev) { OnAchievementStored(ev); });
    // Comes after the registrations so that the handler for received stats is in place before the
    // stats are requested.
    engine::Log::Info(engine::Format("Steam user: {0}", Client().UserDisplayName()));
    (void)Client().RequestCurrentStats();
  });
}

SteamOnlineSubsystem::~SteamOnlineSubsystem() {
  StoreCall([&] {
    // The hook is set first during setup, so an empty one means that startup failed and nothing
    // was registered.
    if (!warningCallback) return;
    Client().SetWarningMessageHook(nullptr);
    for (engine::StoreCallbackId id :
         {gameOverlayCallback, statsReceivedCallback, steamShutdownCallback, achievementStoredCallback}) {
      // An id of 0 marks a registration that was not reached, for example after an exception
      // midway through setup.
      if (id != 0) Client().UnregisterCallback(id);
    }
  });
}

// Answers false when the client is not running or the query throws, so callers then get the
// desktop defaults.
bool SteamOnlineSubsystem::IsRunningOnSteamDeck() const {
  bool handheld = false;
  if (didInitialize) StoreCall([&] { handheld = Client().IsOnHandheldDevice(); });
  return handheld;
}

// Calling it again does nothing, because the flag is cleared before the shutdown call, even if
// that call throws.
void SteamOnlineSubsystem::Dispose() {
  if (!didInitialize) return;
  engine::Log::Info("Shutting down Steam API.");
  // Once shut down, every later call takes the not-initialised path.
  didInitialize = false;
  StoreCall([] { Client().Shutdown(); });
}

// Must be called regularly: without it the notices are not pumped and statsReceived stays false.
void SteamOnlineSubsystem::Update() {
  if (didInitialize) StoreCall([] { Client().RunCallbacks(); });
}

int32_t SteamOnlineSubsystem::DefaultHudSetting() const { return IsRunningOnSteamDeck() ? 0 : 1; }

// Off the handheld, the caller's type passes through unchanged.
GlobalEnums::GamepadType SteamOnlineSubsystem::OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) {
  return IsRunningOnSteamDeck() ? GlobalEnums::GamepadType::STEAM_DECK : currentGamepadType;
}

void SteamOnlineSubsystem::PushAchievementUnlock(const std::string& achievementId) {
  if (!didInitialize) {
    engine::Log::Error(engine::Format("Unable to unlock achievement {0}, because Steam is not initialized", achievementId));
    return;
  }
  // The achievement is set before the stats are stored, since storing is what sends the change.
  // Both results are discarded, so the log line marks an attempt; OnAchievementStored reports the
  // completed upload.
  StoreCall([&] {
    (void)Client().SetAchievement(achievementId);
    (void)Client().StoreStats();
    engine::Log::Info(engine::Format("Pushing achievement {0}", achievementId));
  });
}

// An empty optional means unknown, which callers must keep apart from a known false.
std::optional<bool> SteamOnlineSubsystem::IsAchievementUnlocked(const std::string& achievementId) {
  if (!didInitialize) {
    engine::Log::Error(
        engine::Format("Unable to retrieve achievement state for {0}, because Steam is not initialized", achievementId));
    return std::nullopt;
  }
  // Filled only when the client reports success, so a refusal or an exception leaves it empty.
  std::optional<bool> answer;
  StoreCall([&] {
    bool achieved = false;
    if (Client().GetAchievement(achievementId, achieved)) {
      answer = achieved;
    } else {
      engine::Log::Error(engine::Format("Failed to retrieve achievement state for {0}", achievementId));
    }
  });
  return answer;
}

void SteamOnlineSubsystem::ResetAchievements() {
  if (!didInitialize) {
    engine::Log::Error("Unable to reset all stats, because Steam is not initialized");
    return;
  }
  // The true argument extends the reset from the stats to the achievements as well.
  StoreCall([] {
    (void)Client().ResetAllStats(true);
    engine::Log::Info("Reset all stats");
  });
}

void SteamOnlineSubsystem::OnSteamLogMessage(int severity, std::string_view text) {
  const std::string line = "Steam: " + std::string(text);
  // Severity 1 is logged as a warning; every other value goes to the info log.
  if (severity == 1) {
    engine::Log::Warning(line);
  } else {
    engine::Log::Info(line);
  }
}

void SteamOnlineSubsystem::OnGameOverlayActivated(const engine::StoreOverlayActivated& ev) {
  engine::Log::Info(engine::Format("Steam overlay became {0}.", ev.active != 0 ? "opened" : "closed"));
}

void SteamOnlineSubsystem::OnStatsReceived(const engine::StoreStatsReceived& ev) {
  if (ev.result != engine::StoreResult::OK) {
    engine::Log::Error(engine::Format("Steam failed to receive stats: {0}", engine::StoreResultName(ev.result)));
    return;
  }
  // Set before the platform is told, so that a handler asking AreAchievementsFetched already gets
  // true.
  statsReceived = true;
  engine::Log::Info("Steam stats received.");
  // The platform is held through a reference that can come back null, in which case only the flag
  // is updated.
  if (DesktopPlatform* owner = platform.Get()) owner->OnOnlineSubsystemAchievementsFetched();
}

void SteamOnlineSubsystem::OnSteamShutdown(const engine::StoreClientShutdown& ev) {
  (void)ev;
  engine::Log::Info("Steam shut down.");
  // Later calls then skip the client, and Dispose won't shut it down a second time.
  didInitialize = false;
}

void SteamOnlineSubsystem::OnAchievementStored(const engine::StoreAchievementStored& ev) {
  engine::Log::Info(engine::Format("Steam achievement {0} ({1}/{2}) upload complete", ev.achievementName,
                                   ev.currentProgress, ev.maxProgress));
}
