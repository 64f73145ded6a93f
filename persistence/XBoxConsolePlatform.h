#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "input/Vibration/PlatformVibrationHelper.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/Platform.h"

class AchievementIDMap;
namespace Tolvane::GameCore {
class GameCoreSharedData;
}

// The platform of the console runtime. This system never creates it (CreatePlatform always
// makes the desktop one); it keeps what a console answers differently. It stores no save
// slots: every slot request is answered inside the call, reads with none and writes with
// false. The two stores live in the runtime's cloud save ("localSharedData" and
// "sharedData"), and are loaded again each time the runtime reports the user's store mounted.
// Achievements belong to the runtime, so every achievement question here has no answer.
//
// Like the desktop platform it owns the gamepad vibration mixer and feeds the active controller
// once a frame.
class XBoxConsolePlatform : public Platform, public VibrationManager::IVibrationMixerProvider {
 public:
  using GameCoreSharedData = Tolvane::GameCore::GameCoreSharedData;

  ~XBoxConsolePlatform() override;

  std::string DisplayName() const override;
  bool ShowLanguageSelect() const override { return false; }
  float EnterSceneWait() const override;
  bool IsFileSystemProtected() const override { return false; }
  bool WillPreloadSaveFiles() const override { return false; }
  bool ShowSaveFileWriteIcon() const override { return true; }
  bool IsFileWriteLimited() const override { return false; }
  bool IsSaveStoreMounted() const override { return true; }
  bool IsSharedDataMounted() const override { return true; }
  // Any thread: the work is handed to the main thread.
  void LoadSharedDataAndNotify(bool mounted) override;
  void MountSaveStore() override {}
  void PrepareForNewGame(int slotIndex) override { (void)slotIndex; }
  void OnSetGameData(int slotIndex) override { (void)slotIndex; }
  void IsSaveSlotInUse(int slotIndex, BoolCallback callback) override;
  void ReadSaveSlot(int slotIndex, BytesCallback callback) override;
  void EnsureSaveSlotSpace(int slotIndex, BoolCallback callback) override;
  void WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, BoolCallback callback) override;
  void ClearSaveSlot(int slotIndex, BoolCallback callback) override;
  ISharedData& LocalSharedData() override;
  ISharedData& RoamingSharedData() override;
  void AdjustGameSettings(GameSettings& gameSettings) override { (void)gameSettings; }
  bool IsFiringAchievementsFromSavesAllowed() const override { return false; }
  bool TryGetAchievementState(const std::string& id, AchievementState& state) override;
  std::optional<bool> IsAchievementUnlocked(const std::string& id) override;
  void PushAchievementUnlock(const std::string& id) override;
  void UpdateAchievementProgress(const std::string& id, int value, int max) override;
  void ResetAchievements() override {}
  bool AreAchievementsFetched() const override { return false; }
  bool HasNativeAchievementsDialog() const override { return true; }
  void ShowNativeAchievementsDialog() override {}
  bool WillManageResolution() const override { return false; }
  bool WillDisplayGraphicsSettings() const override { return true; }
  bool LimitedGraphicsSettings() const override { return true; }
  bool IsSpriteScalingApplied() const override { return false; }
  int32_t DefaultHudSetting() const override { return 0; }
  int32_t ExtendedVideoBlankFrames() const override;
  int32_t MaxVideoFrameRate() const override;
  void SetTargetFrameRate(int frameRate) override;
  bool RestoreFrameRate() override;
  bool WillDisplayControllerSettings() const override { return true; }
  bool WillDisplayKeyboardSettings() const override { return false; }
  bool WillDisplayQuitButton() const override { return false; }
  bool IsControllerImplicit() const override { return true; }
  bool IsMouseSupported() const override { return false; }
  AcceptRejectInputStyles GetAcceptRejectInputStyle(GlobalEnums::GamepadType gamepadType) const override {
    (void)gamepadType;
    return AcceptRejectInputStyles::NonJapaneseStyle;
  }
  EngagementRequirements EngagementRequirement() const override { return EngagementRequirements::MustDisplay; }
  EngagementStates EngagementState() const override { return EngagementStates::Engaged; }
  bool IsSavingAllowedByEngagement() const override { return true; }
  bool CanReEngage() const override { return false; }
  bool IsPlayerPrefsLoaded() const override { return isPlayerPrefsLoaded; }
  bool RequiresPreferencesSyncOnEngage() const override { return true; }

  // The runtime calls this once the preferences are in.
  void OnPlayerPrefsInitialised() { isPlayerPrefsLoaded = true; }
  bool HasMountedSharedData() const { return hasMountedSharedData; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  VibrationMixer* GetVibrationMixer() override {
    return platformVibrationHelper ? platformVibrationHelper->GetMixer() : nullptr;
  }

  std::unique_ptr<PlatformVibrationHelper> platformVibrationHelper;
  std::shared_ptr<GameCoreSharedData> localSharedData;
  std::shared_ptr<GameCoreSharedData> sharedData;
  // Null when the build carries no map.
  engine::Ref<AchievementIDMap> achievementIDMap;
  bool isPlayerPrefsLoaded = false;
  engine::RoutineHandle loadingSharedDataRoutine;
  bool hasMountedSharedData = false;
  bool hasEverCalledResolution = false;

 private:
  engine::Routine LoadSharedDataRoutine(bool mounted);
  // The two newer-runtime devices, whose frame rate goes through the display's refresh rate.
  static bool IsGameCoreConsole();
  static bool IsXboxOne();
  void LookUpAchievement(const std::string& id);
};
