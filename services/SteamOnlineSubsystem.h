#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/IStoreClient.h"
#include "persistence/DesktopOnlineSubsystem.h"

class DesktopPlatform;

// The back-end of the first store: achievements through the store client's stats, and the
// handheld hints. Created by the desktop platform only when the client's library is packaged.
// The client's notices arrive from inside Update on the main thread. No store call lets an
// exception out: each is logged and the operation ends without an answer or an effect.
class SteamOnlineSubsystem final : public DesktopOnlineSubsystem {
 public:
  static bool IsPackaged(DesktopPlatform& platform);

  explicit SteamOnlineSubsystem(DesktopPlatform& platform);
  // Takes the hook and the registrations back from the client.
  ~SteamOnlineSubsystem() override;
  SteamOnlineSubsystem(const SteamOnlineSubsystem&) = delete;
  SteamOnlineSubsystem& operator=(const SteamOnlineSubsystem&) = delete;

  // The client started and has not reported shutting down.
  bool DidInitialize() const { return didInitialize; }
  bool IsRunningOnSteamDeck() const;

  void Dispose() override;
  void Update() override;
  // 0 (no HUD) on the handheld, else 1.
  int32_t DefaultHudSetting() const override;
  GlobalEnums::GamepadType OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) override;
  bool AreAchievementsFetched() const override { return statsReceived; }
  void PushAchievementUnlock(const std::string& achievementId) override;
  std::optional<bool> IsAchievementUnlocked(const std::string& achievementId) override;
  void ResetAchievements() override;

  void OnSteamLogMessage(int severity, std::string_view text);
  void OnGameOverlayActivated(const engine::StoreOverlayActivated& ev);
  void OnStatsReceived(const engine::StoreStatsReceived& ev);
  void OnSteamShutdown(const engine::StoreClientShutdown& ev);
  void OnAchievementStored(const engine::StoreAchievementStored& ev);

 private:
  engine::Ref<DesktopPlatform> platform;
  bool didInitialize = false;
  bool statsReceived = false;
  engine::StoreWarningHook warningCallback;
  engine::StoreCallbackId gameOverlayCallback = 0;
  engine::StoreCallbackId statsReceivedCallback = 0;
  engine::StoreCallbackId steamShutdownCallback = 0;
  engine::StoreCallbackId achievementStoredCallback = 0;
};
