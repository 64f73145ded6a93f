#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "persistence/DesktopOnlineSubsystem.h"
#include "services/AchievementIDMap.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "services/GameCore/GameCoreSharedData.h"
#include "services/StoreBuildSettings.h"

class DesktopPlatform;

// The desktop back-end of the console runtime: save slots live in the signed-in user's cloud
// containers, the roaming shared data in a cloud-backed store, engagement is the console
// sign-in and achievements go to the online service through the id map. At first use the
// local slots are copied into empty cloud slots and the local unlock records carried over.
// The desktop platform creates it only when the runtime's thunk library is packaged.
//
// Main thread, apart from LoadSharedDataAndNotify and MigrateLocalSaves, which may come from
// the console dispatch thread and hand their work to the main thread. Slot answers always
// arrive on the main thread on a later frame.
class GameCoreOnlineSubsystem final : public DesktopOnlineSubsystem {
 public:
  // The title's service configuration id (a build setting); the runtime manager holds the id
  // it uses.
  static inline const std::string SCID = StoreBuildSettings::ConsoleServiceConfigurationId();

  // Whether the runtime's thunk library lies in the plug-in folder.
  static bool IsPackaged(DesktopPlatform& platform);

  explicit GameCoreOnlineSubsystem(DesktopPlatform& platform);
  ~GameCoreOnlineSubsystem() override;
  GameCoreOnlineSubsystem(const GameCoreOnlineSubsystem&) = delete;
  GameCoreOnlineSubsystem& operator=(const GameCoreOnlineSubsystem&) = delete;

  bool HandlesGameSaves() const override { return true; }
  bool HandlesRoamingSharedData() const override { return true; }
  bool HandleLoadSharedDataAndNotify() const override { return true; }
  bool WillPreloadSaveFiles() const override { return false; }
  Platform::ISharedData* RoamingSharedData() override { return sharedData.get(); }
  bool IsSaveStoreMounted() const override;
  bool IsSharedDataMounted() const override { return hasMountedSharedData.load(); }
  void IsSaveSlotInUse(int slotIndex, Platform::BoolCallback callback) override;
  void ReadSaveSlot(int slotIndex, Platform::BytesCallback callback) override;
  void WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, Platform::BoolCallback callback) override;
  void ClearSaveSlot(int slotIndex, Platform::BoolCallback callback) override;
  void LoadSharedDataAndNotify(bool mounted) override;
  void PushAchievementUnlock(const std::string& achievementId) override;
  // No answer: the platform answers from the unlock flags of the roaming shared data.
  std::optional<bool> IsAchievementUnlocked(const std::string& achievementId) override;
  void ResetAchievements() override {}
  bool AreAchievementsFetched() const override { return false; }
  bool HasNativeAchievementsDialog() const override { return true; }
  Platform::EngagementRequirements EngagementRequirement() const override {
    return Platform::EngagementRequirements::MustDisplay;
  }
  Platform::EngagementStates EngagementState() const override;
  std::string EngagedDisplayName() const override;
  engine::Texture* EngagedDisplayImage() const override;
  void BeginEngagement() override;
  void ClearEngagment() override {}

  // Copies the local slots into the empty cloud slots and carries the shared data over; once
  // per back-end.
  void MigrateLocalSaves();
  // Once, and only while the cloud shared data is mounted.
  void MigrateSharedData();
  static std::string GetSaveContainerName(int slotIndex);
  static std::string GetSaveFileName(int slotIndex);

  Tolvane::GameCore::GameCoreSharedData& SharedData() { return *sharedData; }
  bool LoadingSharedData() const { return static_cast<bool>(loadingSharedDataRoutine); }

 private:
  engine::Routine LoadSharedDataRoutine(bool mounted);
  // Local slot reads of the migration, on the main thread.
  void StartLocalSlotMigration();

  engine::Ref<AchievementIDMap> achievementIdMap;
  engine::Ref<DesktopPlatform> platform;
  std::unique_ptr<Tolvane::GameCore::GameCoreSharedData> sharedData;
  std::atomic<bool> didMigrateLocalSaves{false};
  bool didMigrateSharedData = false;
  std::atomic<bool> hasMountedSharedData{false};
  engine::RoutineHandle loadingSharedDataRoutine;
  // The load routine has not reached its finishing step yet.
  bool routineRunning = false;
  Tolvane::GameCore::GameCoreRuntimeManager::SaveSystemEvent::Token saveSystemToken = 0;
  // Expires with the back-end; answers handed to the main thread later see it.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
