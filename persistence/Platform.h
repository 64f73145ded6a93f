#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/BindingSource.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLanguageId.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "persistence/Stores/ISharedData.h"

namespace engine {
class Texture;
}
class GameSettings;

// The one service through which the game reaches what differs between machines: save slots,
// the two key-value stores, achievements, the engaged user, graphics tier and frame rate, the
// hand-held screen mode, menu confirmation style and background loading priority.
//
// Exactly one platform exists, on a persistent object made by Init before the first scene; it
// is reachable through Current (null before start-up). Everything runs on the main thread.
// Asynchronous results never arrive inside the request: they come on the main thread on a
// later frame through CoreLoop. No operation throws to its caller.
class Platform : public engine::Component {
 public:
  using ISharedData = ::ISharedData;
  using BoolCallback = std::function<void(bool)>;
  // None: the slot holds no data.
  using BytesCallback = std::function<void(std::optional<std::vector<uint8_t>>)>;

  static constexpr int SaveSlotCount = 5;
  static inline const std::string FirstSaveFileName = "user.dat";
  static inline const std::string NonFirstSaveFileNameFormat = "user{0}.dat";
  static inline const std::string BackupSuffix = ".bak";
  static inline const std::string BackupMarkedForDeletionSuffix = ".del";

  enum class ScreenModeState : int32_t {
    Standard = 0,
    HandHeld = 2,
    HandHeldSmall = 4,
    IncludeFutureFlags = INT32_MIN,
  };
  enum class HandHeldTypes : int32_t {
    None = 0,
    Switch = 1,
    SteamDeck = 4,
    IncludeFutureFlags = INT32_MIN,
  };
  enum class ResolutionModes : int32_t { Native = 0, Scale = 1, NativeHUDScaledMain = 2 };
  enum class SaveSlotFileNameUsage : int32_t { Primary = 0, Backup = 1, BackupMarkedForDeletion = 2 };
  enum class GraphicsTiers : int32_t { VeryLow = 0, Low = 1, Medium = 2, High = 3 };
  enum class AcceptRejectInputStyles : int32_t { NonJapaneseStyle = 0, JapaneseStyle = 1 };
  enum class MenuActions : int32_t { None = 0, Submit = 1, Cancel = 2 };
  enum class EngagementRequirements : int32_t { Invisible = 0, MustDisplay = 1 };
  enum class EngagementStates : int32_t { NotEngaged = 0, EngagePending = 1, Engaged = 2 };

  class IDisengageHandler {
   public:
    virtual ~IDisengageHandler() = default;
    // Leaves play, then calls `next`.
    virtual void OnDisengage(std::function<void()> next) = 0;
  };

  // Data another platform could import; no platform of this system produces any.
  class ImportDataInfo {
   public:
    virtual ~ImportDataInfo() = default;
    int32_t slot = 0;
    bool isSaveSlot = false;
    // Writes the offered data into `slot` (0 for data that is not a save slot) and reports,
    // on a later frame, whether it was written.
    virtual void Save(int slot, std::function<void(bool)> callback) = 0;
  };
  struct ImportDataResult {
    int32_t importedCount = 0;
    int32_t importTotal = 0;
    bool success = false;
  };

  struct AchievementState {
    bool isValid = false;
    bool isUnlocked = false;
    bool isProgressive = false;
    int64_t progressValue = 0;
    int64_t maxValue = 0;
    static AchievementState Invalid() { return {}; }
  };

  // What the platform reads of the game's input handler. The input subsystem installs
  // `readInputHandler` with its handler; an empty reader, or none returned, means no handler
  // exists yet (before the title scene).
  struct InputHandlerState {
    engine::BindingSourceType lastActiveController = engine::BindingSourceType::None;
    GlobalEnums::GamepadType activeGamepadType = GlobalEnums::GamepadType::NONE;
  };
  static inline std::function<std::optional<InputHandlerState>()> readInputHandler;
  // Switches the camera hub's main camera on or off; empty while there is no hub with a main
  // camera. Installed by the presentation subsystem.
  static inline std::function<void(bool)> switchMainCamera;

  // ---- Overridable operations ----
  virtual std::string DisplayName() const = 0;
  virtual engine::SystemLanguageId GetSystemLanguage();
  virtual bool ShowLanguageSelect() const = 0;
  virtual int32_t GetEstimateAllocatableMemoryMB();
  virtual bool IsRunningOnHandHeld();
  virtual ScreenModeState ScreenMode();
  virtual void ScreenMode(ScreenModeState value);
  virtual HandHeldTypes HandHeldType() const { return HandHeldTypes::None; }
  virtual float EnterSceneWait() const { return 0.0f; }
  virtual bool IsFileSystemProtected() const { return false; }
  virtual bool WillPreloadSaveFiles() const { return true; }
  virtual bool UseAsyncSaveFileLoad() const { return false; }
  virtual bool ShowSaveFileWriteIcon() const { return true; }
  virtual bool IsFileWriteLimited() const { return false; }
  virtual bool IsSaveStoreMounted() const { return true; }
  virtual bool IsSharedDataMounted() const { return true; }
  virtual void LoadSharedDataAndNotify(bool mounted) { NotifySaveMountStateChanged(mounted); }
  virtual void MountSaveStore() {}
  virtual void PrepareForNewGame(int slotIndex) { (void)slotIndex; }
  virtual void OnSetGameData(int slotIndex) { (void)slotIndex; }
  virtual void IsSaveSlotInUse(int slotIndex, BoolCallback callback) = 0;
  virtual void ReadSaveSlot(int slotIndex, BytesCallback callback) = 0;
  virtual void EnsureSaveSlotSpace(int slotIndex, BoolCallback callback) = 0;
  virtual void WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, BoolCallback callback) = 0;
  virtual void ClearSaveSlot(int slotIndex, BoolCallback callback) = 0;
  virtual ISharedData& LocalSharedData() = 0;
  virtual ISharedData& RoamingSharedData() = 0;
  virtual std::string UserDataDirectory() const;
  virtual void SaveScreenCapture(engine::Texture* texture, BoolCallback callback);
  virtual void LoadScreenCaptures(std::function<void(std::optional<std::vector<engine::Texture*>>)> callback);
  virtual bool ShowSaveDataImport() const { return false; }
  virtual std::string SaveImportLabel() const { return "Save Import"; }
  virtual void FetchImportData(
      std::function<void(std::optional<std::vector<std::shared_ptr<ImportDataInfo>>>)> callback);
  virtual void DisplayImportDataResultMessage(const ImportDataResult& result, std::function<void()> callback);
  virtual void CloseSystemDialogs(std::function<void()> callback);
  virtual void AdjustGameSettings(GameSettings& gameSettings) { (void)gameSettings; }
  virtual bool IsFiringAchievementsFromSavesAllowed() const { return true; }
  virtual bool TryGetAchievementState(const std::string& id, AchievementState& state);
  virtual std::optional<bool> IsAchievementUnlocked(const std::string& id) = 0;
  virtual void PushAchievementUnlock(const std::string& id) = 0;
  virtual void UpdateAchievementProgress(const std::string& id, int value, int max) {
    (void)id, (void)value, (void)max;
  }
  virtual void ResetAchievements() = 0;
  virtual bool AreAchievementsFetched() const = 0;
  virtual bool HasNativeAchievementsDialog() const { return false; }
  virtual void ShowNativeAchievementsDialog() {}
  virtual void SetSocialPresence(const std::string& socialStatusKey, bool isActive) {
    (void)socialStatusKey, (void)isActive;
  }
  virtual void AddSocialStat(const std::string& name, int amount) { (void)name, (void)amount; }
  virtual void FlushSocialEvents() {}
  virtual void UpdateLocation(const std::string& location) { (void)location; }
  virtual void UpdatePlayTime(float playTime) { (void)playTime; }
  virtual bool WillManageResolution() const { return false; }
  virtual bool WillDisplayGraphicsSettings() const { return true; }
  virtual bool LimitedGraphicsSettings() const { return false; }
  virtual void AdjustGraphicsSettings(GameSettings& gameSettings) { (void)gameSettings; }
  virtual GraphicsTiers InitialGraphicsTier() const { return GraphicsTiers::High; }
  virtual void OnGraphicsTierChanged(GraphicsTiers tier);
  virtual void OnResolutionModeChanged() { OnGraphicsTierChanged(graphicsTier); }
  virtual bool IsSpriteScalingApplied() const { return false; }
  virtual float SpriteScalingFactor() const { return 1.0f; }
  virtual int32_t DefaultHudSetting() const { return 0; }
  virtual GlobalEnums::GamepadType OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) {
    return currentGamepadType;
  }
  virtual int32_t ExtendedVideoBlankFrames() const { return 0; }
  virtual int32_t MaxVideoFrameRate() const { return 60; }
  virtual int VSyncCount() const;
  virtual void VSyncCount(int value);
  virtual void SetTargetFrameRate(int frameRate);
  virtual bool RecordFrameRate(const engine::Resolution& resolution);
  virtual bool RestoreFrameRate();
  virtual bool WillDisplayControllerSettings() const { return true; }
  virtual bool WillDisplayKeyboardSettings() const { return true; }
  virtual bool WillDisplayQuitButton() const { return true; }
  virtual bool IsControllerImplicit() const { return false; }
  virtual bool IsMouseSupported() const { return true; }
  virtual bool WillEverPauseOnControllerDisconnected() const { return false; }
  virtual bool IsPausingOnControllerDisconnected() const { return false; }
  virtual bool SupportsVibrationFromAudio() const { return false; }
  virtual AcceptRejectInputStyles GetAcceptRejectInputStyle(GlobalEnums::GamepadType gamepadType) const = 0;
  virtual bool FetchScenesBeforeFade() const { return true; }
  virtual float MaximumLoadDurationForNonCriticalGarbageCollection() const { return 0.0f; }
  virtual int32_t MaximumSceneTransitionsWithoutNonCriticalGarbageCollection() const { return 0; }
  virtual bool ChangesBackgroundLoadingPriority() const { return true; }
  virtual float SaveAndQuitFadeInDelay() const { return 0.0f; }
  virtual void SetSceneLoadState(bool isInProgress, bool isHighPriority);
  virtual void SetGameManagerReady() {}
  virtual void OnScreenFaded();
  virtual EngagementRequirements EngagementRequirement() const { return EngagementRequirements::Invisible; }
  virtual EngagementStates EngagementState() const { return EngagementStates::Engaged; }
  virtual bool IsSavingAllowedByEngagement() const { return true; }
  virtual void ClearEngagement() {}
  virtual void BeginEngagement() {}
  virtual void UpdateWaitingForEngagement() {}
  virtual bool CanReEngage() const { return false; }
  // Empty: none.
  virtual std::string EngagedDisplayName() const { return {}; }
  virtual engine::Texture* EngagedDisplayImage() const { return nullptr; }
  virtual void SetDisengageHandler(IDisengageHandler* handler) { disengageHandler = handler; }
  virtual bool IsPlayerPrefsLoaded() const { return true; }
  virtual bool RequiresPreferencesSyncOnEngage() const { return false; }
  virtual void BecomeCurrent();

  // ---- Static helpers and start-up ----
  static Platform* Current() { return current.Get(); }
  // Start-up hook before the first scene: CreatePlatform, then BecomeCurrent on it.
  static void Init();
  // A new persistent "DesktopPlatform" object with its platform component (created at once).
  static Platform& CreatePlatform();
  static bool IsSaveSlotIndexValid(int slotIndex) { return slotIndex >= 0 && slotIndex < SaveSlotCount; }
  static std::string GetSaveSlotFileName(int slotIndex, SaveSlotFileNameUsage usage);
  static int GetMaximumShaderLOD(GraphicsTiers tier);
  static constexpr bool IsPlatformSimulationEnabled() { return false; }

  void SetScreenMode(ScreenModeState newState);
  bool IsTargetHandHeld(HandHeldTypes targetType) { return targetType == HandHeldTypes::None || SharesBit(targetType, HandHeldType()); }
  // Any thread: posts the notice through CoreLoop.InvokeSafe when someone listens.
  void NotifySaveMountStateChanged(bool mounted);
  void OnAchievementsFetched();
  GraphicsTiers GraphicsTier() const { return graphicsTier; }
  void ChangeGraphicsTier(GraphicsTiers tier, bool isForced);
  void RefreshGraphicsTier() { OnGraphicsTierChanged(graphicsTier); }
  ResolutionModes ResolutionMode() const { return resolutionModeOverride.value_or(resolutionMode); }
  void ResolutionMode(ResolutionModes value);
  // Reads the action set's menu-submit, menu-cancel, jump, attack and cast presses of this frame.
  template <class HeroActions>
  MenuActions GetMenuAction(const HeroActions& ia, bool ignoreAttack) {
    return GetMenuAction(ia.menuSubmit.WasPressed(), ia.menuCancel.WasPressed(), ia.jump.WasPressed(),
                         !ignoreAttack && ia.attack.WasPressed(), ia.cast.WasPressed());
  }
  MenuActions GetMenuAction(bool submit, bool cancel, bool jump, bool attack, bool cast);
  bool WasLastInputKeyboard() const;
  void SetBackgroundLoadingPriority(engine::BackgroundLoadingPriority threadPriority);
  void RestoreBackgroundLoadingPriority();
  IDisengageHandler* DisengageHandler() const { return disengageHandler; }
  void NotifyEngagedDisplayInfoChanged();

  void OnCreate() override;

  // ---- Instance data ----
  ScreenModeState screenMode = ScreenModeState::Standard;
  engine::Event<ScreenModeState> OnScreenModeChanged;
  ResolutionModes resolutionMode = ResolutionModes::Native;
  std::optional<ResolutionModes> resolutionModeOverride;
  GraphicsTiers graphicsTier = GraphicsTiers::High;
  bool canRestore = false;
  int32_t vSyncCount = 0;
  int32_t originalFrameRate = 0;
  engine::Resolution originalResolution;
  engine::FullScreenMode originalFullScreenMode = engine::FullScreenMode::Windowed;
  std::optional<engine::BackgroundLoadingPriority> originalLoadingPriority;
  IDisengageHandler* disengageHandler = nullptr;  // not owned
  engine::Event<> EngagedDisplayInfoChanged;

  // ---- Static data ----
  static inline engine::Ref<Platform> current;
  static inline engine::Event<> PlatformBecameCurrent;
  static inline engine::Event<bool> OnSaveStoreStateChanged;
  static inline engine::Event<> AchievementsFetched;
  static inline engine::Event<GraphicsTiers> GraphicsTierChanged;
  static inline bool UseFieldInfoCache = true;

 protected:
  // The input handler as it is now; none when there is none.
  static std::optional<InputHandlerState> InputHandlerNow();

 private:
  static bool SharesBit(HandHeldTypes a, HandHeldTypes b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
  }
};
