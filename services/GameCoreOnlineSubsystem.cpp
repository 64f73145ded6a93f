#include "services/GameCoreOnlineSubsystem.h"

#include <exception>
#include <utility>

#include "engine/core/Executor.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/Assets.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/Stores/UpgradedSharedData.h"
#include "services/GameCore/GameCoreSaveHandler.h"

namespace {

using Tolvane::GameCore::GameCoreRuntimeManager;
using Tolvane::GameCore::GameCoreSaveHandler;
using Tolvane::GameCore::GameCoreSharedData;

// Runs `call` on a worker task; the cloud calls may block.
void OnWorker(std::function<void()> call) { GameCoreSaveHandler::Workers()->Post(std::move(call)); }

// The answer of a cloud call, handed to the main thread.
template <class T>
std::function<void(T)> OnMainThread(std::function<void(T)> callback) {
  return [callback = std::move(callback)](T value) {
    CoreLoop::InvokeSafe([callback, value = std::move(value)] { callback(value); });
  };
}

}  // namespace

bool GameCoreOnlineSubsystem::IsPackaged(DesktopPlatform& platform) {
  return platform.IncludesPlugin(engine::Files::Combine("x86_64", StoreBuildSettings::ConsoleRuntimeThunksLibrary()));
}

GameCoreOnlineSubsystem::GameCoreOnlineSubsystem(DesktopPlatform& owner) : platform(&owner) {
  achievementIdMap = engine::Assets::Resource<AchievementIDMap>("XB1AchievementMap");
  GameCoreRuntimeManager::InitializeRuntime(false);
  sharedData = std::make_unique<GameCoreSharedData>("sharedData", "sharedData.dat");
  if (GameCoreRuntimeManager::SaveSystemInitialised()) MigrateLocalSaves();
  saveSystemToken = GameCoreRuntimeManager::OnSaveSystemInitialised.Add([this] { MigrateLocalSaves(); });
}

GameCoreOnlineSubsystem::~GameCoreOnlineSubsystem() {
  // Waits for a raise under way on the dispatch thread: none runs once this returns.
  GameCoreRuntimeManager::OnSaveSystemInitialised.Remove(saveSystemToken);
  lifetime.reset();
  // The routine's finishing step uses this back-end: it runs now or not at all.
  if (loadingSharedDataRoutine) {
    if (DesktopPlatform* host = platform.Get()) host->StopRoutine(loadingSharedDataRoutine);
  }
}

bool GameCoreOnlineSubsystem::IsSaveStoreMounted() const { return GameCoreRuntimeManager::SaveSystemInitialised(); }

std::string GameCoreOnlineSubsystem::GetSaveContainerName(int slotIndex) {
  return GameCoreRuntimeManager::GetSaveSlotContainerName(slotIndex);
}

std::string GameCoreOnlineSubsystem::GetSaveFileName(int slotIndex) {
  return GameCoreRuntimeManager::GetMainSaveName(slotIndex);
}

// ---- Save slots ----

void GameCoreOnlineSubsystem::IsSaveSlotInUse(int slotIndex, Platform::BoolCallback callback) {
  if (!callback) return;
  OnWorker([container = GetSaveContainerName(slotIndex), blob = GetSaveFileName(slotIndex),
            answer = OnMainThread<bool>(std::move(callback))] { GameCoreRuntimeManager::FileExists(container, blob, answer); });
}

void GameCoreOnlineSubsystem::ReadSaveSlot(int slotIndex, Platform::BytesCallback callback) {
  if (!callback) return;
  OnWorker([container = GetSaveContainerName(slotIndex), blob = GetSaveFileName(slotIndex),
            answer = OnMainThread<std::optional<std::vector<uint8_t>>>(std::move(callback))] {
    GameCoreRuntimeManager::LoadSaveData(container, blob, answer);
  });
}

void GameCoreOnlineSubsystem::WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, Platform::BoolCallback callback) {
  GameCoreRuntimeManager::BoolCallback answer;
  if (callback) answer = OnMainThread<bool>(std::move(callback));
  OnWorker([container = GetSaveContainerName(slotIndex), blob = GetSaveFileName(slotIndex), bytes = std::move(bytes),
            answer]() mutable { GameCoreRuntimeManager::Save(container, blob, std::move(bytes), answer); });
}

void GameCoreOnlineSubsystem::ClearSaveSlot(int slotIndex, Platform::BoolCallback callback) {
  GameCoreRuntimeManager::BoolCallback answer;
  if (callback) answer = OnMainThread<bool>(std::move(callback));
  OnWorker([container = GetSaveContainerName(slotIndex), answer] {
    GameCoreRuntimeManager::DeleteContainer(container, answer);
  });
}

// ---- Shared data ----

void GameCoreOnlineSubsystem::LoadSharedDataAndNotify(bool mounted) {
  std::weak_ptr<int> alive = lifetime;
  CoreLoop::InvokeSafe([this, alive, mounted] {
    if (alive.expired()) return;
    DesktopPlatform* host = platform.Get();
    if (loadingSharedDataRoutine) {
      const engine::RoutineHandle running = std::exchange(loadingSharedDataRoutine, {});
      if (host != nullptr) host->StopRoutine(running);
      loadingSharedDataRoutine = {};
    }
    if (!mounted) {
      hasMountedSharedData = false;
      if (host != nullptr) host->NotifySaveMountStateChanged(false);
      return;
    }
    if (host == nullptr) return;
    // A load already in finishes inside the start call: then there is no routine to keep.
    routineRunning = true;
    const engine::RoutineHandle started = host->StartRoutine(LoadSharedDataRoutine(mounted));
    if (routineRunning) loadingSharedDataRoutine = started;
  });
}

engine::Routine GameCoreOnlineSubsystem::LoadSharedDataRoutine(bool mounted) {
  // The finishing step is the routine's clean-up: it also runs when the routine is stopped.
  // A routine stopped before the load is in (a restart of the save system, an unmount) mounts,
  // migrates and notifies nothing: the store it would work on is still empty, and the load
  // that completes later would replace what the migration put in.
  struct Finish {
    GameCoreOnlineSubsystem* self;
    bool mounted;
    bool loaded = false;
    ~Finish() {
      if (loaded) {
        self->hasMountedSharedData = true;
        self->MigrateSharedData();
        if (DesktopPlatform* host = self->platform.Get()) host->NotifySaveMountStateChanged(mounted);
      }
      self->loadingSharedDataRoutine = {};
      self->routineRunning = false;
    }
  } finish{this, mounted};
  sharedData->LoadData(nullptr);
  while (!sharedData->HasLoaded()) co_await engine::NextFrame{};
  finish.loaded = true;
}

// ---- Migration ----

void GameCoreOnlineSubsystem::MigrateLocalSaves() {
  if (didMigrateLocalSaves.exchange(true)) return;
  if (engine::IsMainThread()) {
    StartLocalSlotMigration();
    return;
  }
  // From the dispatch thread, under the manager's save lock: the reads start on the main thread.
  std::weak_ptr<int> alive = lifetime;
  CoreLoop::InvokeSafe([this, alive] {
    if (!alive.expired()) StartLocalSlotMigration();
  });
}

void GameCoreOnlineSubsystem::StartLocalSlotMigration() {
  DesktopPlatform* host = platform.Get();
  if (host != nullptr) {
    const engine::Ref<DesktopPlatform> target = platform;
    for (int slot = 1; slot <= 4; ++slot) {
      host->LocalReadSaveSlot(slot, [target, slot](std::optional<std::vector<uint8_t>> local) {
        DesktopPlatform* reader = target.Get();
        if (!local || reader == nullptr) return;
        reader->ReadSaveSlot(slot, [target, slot, local = std::move(*local)](std::optional<std::vector<uint8_t>> cloud) {
          DesktopPlatform* writer = target.Get();
          // The cloud copy wins; the local file is left alone.
          if (cloud || writer == nullptr) return;
          writer->WriteSaveSlot(slot, local, [slot](bool) {
            engine::Log::Info(engine::Format("Migrated local slot {0} to cloud.", slot));
          });
        });
      });
    }
  }
  MigrateSharedData();
}

void GameCoreOnlineSubsystem::MigrateSharedData() {
  if (didMigrateSharedData || !IsSharedDataMounted()) return;
  didMigrateSharedData = true;
  DesktopPlatform* host = platform.Get();
  if (host == nullptr) return;
  std::shared_ptr<Platform::ISharedData> old = host->roamingSharedData;
  // The local roaming data is the upgrade wrapper: its "shared.dat" store holds the entries.
  // Keys the cloud store already has keep their cloud values.
  if (auto* wrapper = dynamic_cast<UpgradedSharedData*>(old.get())) {
    sharedData->ImportData(&wrapper->NewSharedData());
  } else {
    sharedData->ImportData(old.get());
  }
  // Only for the key upgrades it makes on creation; the wrapper is not kept.
  std::shared_ptr<Platform::ISharedData> cloud(sharedData.get(), [](Platform::ISharedData*) {});
  (void)DesktopPlatform::CreateUpgradedSharedData(cloud, old);
}

// ---- Achievements and engagement ----

void GameCoreOnlineSubsystem::PushAchievementUnlock(const std::string& achievementId) {
  AchievementIDMap* map = achievementIdMap.Get();
  AchievementIDMap::AchievementIDPair pair;
  if (map == nullptr || !map->TryGetAchievementInformation(achievementId, pair)) return;
  try {
    GameCoreRuntimeManager::UnlockAchievement(pair.serviceId);
    GameCoreRuntimeManager::FetchAchievements();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

std::optional<bool> GameCoreOnlineSubsystem::IsAchievementUnlocked(const std::string& achievementId) {
  (void)achievementId;
  return std::nullopt;
}

Platform::EngagementStates GameCoreOnlineSubsystem::EngagementState() const {
  if (GameCoreRuntimeManager::UserSignedIn()) return Platform::EngagementStates::Engaged;
  if (GameCoreRuntimeManager::UserSignInPending()) return Platform::EngagementStates::EngagePending;
  return Platform::EngagementStates::NotEngaged;
}

std::string GameCoreOnlineSubsystem::EngagedDisplayName() const { return GameCoreRuntimeManager::GamerTag(); }

engine::Texture* GameCoreOnlineSubsystem::EngagedDisplayImage() const {
  // The manager keeps the picture alive until the engaged user changes.
  return GameCoreRuntimeManager::UserDisplayImage().get();
}

void GameCoreOnlineSubsystem::BeginEngagement() { GameCoreRuntimeManager::RequestUserSignIn(nullptr); }
