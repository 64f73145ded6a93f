#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/Vibration/PlatformVibrationHelper.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/DesktopOnlineSubsystem.h"
#include "persistence/Platform.h"

class UpgradedSharedData;

// The platform this system creates on every device. Save slots are files in the persistent
// data folder: a write goes through primary + ".new" (flushed to disk), keeps the old primary
// as a numbered backup (at most three), and leaves a copy named after the game version. A
// crash or a full disk at any step leaves the previous slot readable. Local settings live in
// the preferences store, cross-save records and achievement flags in the roaming store
// ("shared.dat"). At creation one optional store back-end is looked for by plug-in files; when
// none is packaged (always, on this system) every answer is the one without a back-end.
//
// File work is synchronous on the main thread; only the callbacks are deferred, to a later
// frame through CoreLoop. A missing callback is skipped.
//
// It also owns the gamepad vibration mixer (the vibration manager finds it here) and feeds the
// mixed levels to the active controller once a frame.
class DesktopPlatform : public Platform, public VibrationManager::IVibrationMixerProvider {
 public:
  // One store back-end the platform probes for at creation, in table order.
  struct OnlineSubsystemProbe {
    std::string className;
    std::function<bool(DesktopPlatform&)> isPackaged;
    // Empty while the back-end is not part of the build: then nothing is collected for it.
    std::function<std::unique_ptr<DesktopOnlineSubsystem>(DesktopPlatform&)> create;
  };
  // The probes used by the next creation: Steam, GOG Galaxy, Xbox PC, streaming. The store
  // services install their factories here; tests may replace the table.
  static std::vector<OnlineSubsystemProbe>& OnlineSubsystemProbes();
  static std::vector<OnlineSubsystemProbe> DefaultOnlineSubsystemProbes();

  ~DesktopPlatform() override;

  std::string DisplayName() const override { return "Desktop"; }
  bool ShowLanguageSelect() const override { return true; }
  bool IsRunningOnHandHeld() override;
  using Platform::ScreenMode;
  ScreenModeState ScreenMode() override;
  void ScreenMode(ScreenModeState value) override;
  HandHeldTypes HandHeldType() const override;
  bool WillPreloadSaveFiles() const override;
  bool IsSaveStoreMounted() const override;
  bool IsSharedDataMounted() const override;
  void LoadSharedDataAndNotify(bool mounted) override;
  void IsSaveSlotInUse(int slotIndex, BoolCallback callback) override;
  void ReadSaveSlot(int slotIndex, BytesCallback callback) override;
  void EnsureSaveSlotSpace(int slotIndex, BoolCallback callback) override;
  void WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, BoolCallback callback) override;
  void ClearSaveSlot(int slotIndex, BoolCallback callback) override;
  ISharedData& LocalSharedData() override { return *localSharedData; }
  ISharedData& RoamingSharedData() override;
  std::optional<bool> IsAchievementUnlocked(const std::string& id) override;
  void PushAchievementUnlock(const std::string& id) override;
  void ResetAchievements() override;
  bool AreAchievementsFetched() const override;
  bool HasNativeAchievementsDialog() const override;
  bool LimitedGraphicsSettings() const override;
  int32_t DefaultHudSetting() const override;
  GlobalEnums::GamepadType OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) override;
  bool IsControllerImplicit() const override;
  AcceptRejectInputStyles GetAcceptRejectInputStyle(GlobalEnums::GamepadType gamepadType) const override {
    (void)gamepadType;
    return AcceptRejectInputStyles::NonJapaneseStyle;
  }
  EngagementRequirements EngagementRequirement() const override;
  EngagementStates EngagementState() const override;
  void ClearEngagement() override;
  void BeginEngagement() override;
  std::string EngagedDisplayName() const override;
  engine::Texture* EngagedDisplayImage() const override;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  ISharedData& LocalRoamingSharedData() { return *roamingSharedData; }
  // The slot's primary file, whatever back-end handles the saves; the bytes (none for a
  // missing or unreadable file) arrive on the main thread on a later frame.
  void LocalReadSaveSlot(int slotIndex, BytesCallback callback);
  std::string GetSaveSlotPath(int slotIndex, SaveSlotFileNameUsage usage) const;
  // The copy every write leaves beside the slot: the file name's ".dat" ending replaced by
  // "_<game version>.dat" ("…/user1.dat" gives "…/user1_1.5.12620.dat"); folders are kept.
  static std::string GetVersionCopyPath(const std::string& primaryPath);
  // The number the next backup of `backupBase` (primary + ".bak") gets; when more than two
  // files begin with it, the lowest-numbered one is deleted first.
  static int GetBackupNumber(const std::string& backupBase);
  bool IncludesPlugin(const std::string& pluginName) const;
  static std::shared_ptr<UpgradedSharedData> CreateUpgradedSharedData(std::shared_ptr<ISharedData> newSharedData,
                                                                       std::shared_ptr<ISharedData> oldSharedData);
  void OnOnlineSubsystemAchievementsFetched() { OnAchievementsFetched(); }
  // The back-end cannot serve achievements: it is dropped, so from now on the platform answers
  // as without one, and then the fetch is announced. The back-end calls this from inside its
  // own store calls, so it is disposed and freed only once those have returned (after the next
  // Update, or when the platform goes).
  void OnOnlineSubsystemAchievementsFailed();
  DesktopOnlineSubsystem* OnlineSubsystem() const { return onlineSubsystem.get(); }
  // The vibration helper's mixer; null before creation.
  VibrationMixer* GetVibrationMixer() override { return vibrationHelper ? vibrationHelper->GetMixer() : nullptr; }

  std::string saveDirPath;
  std::shared_ptr<ISharedData> localSharedData;
  std::shared_ptr<ISharedData> roamingSharedData;
  std::unique_ptr<DesktopOnlineSubsystem> onlineSubsystem;
  std::unique_ptr<PlatformVibrationHelper> vibrationHelper;

 private:
  void CreateOnlineSubsystem();
  void DisposeWithdrawnOnlineSubsystems();
  bool HandlesSaves() const { return onlineSubsystem && onlineSubsystem->HandlesGameSaves(); }
  // The Steam back-end's answer; false with any other back-end or none.
  bool OnSteamDeck() const;
  bool HasSteamBackEnd() const;
  bool WriteSlotFiles(int slotIndex, const std::vector<uint8_t>& bytes);

  std::vector<std::unique_ptr<DesktopOnlineSubsystem>> withdrawnOnlineSubsystems_;
};
