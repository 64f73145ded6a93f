#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/IConsoleRuntime.h"
#include "services/GameCore/DeltaTimeCalculator.h"
#include "services/GameCore/GameCoreSaveHandler.h"
#include "services/StoreBuildSettings.h"

namespace engine {
class Texture;
}

namespace Tolvane::GameCore {

// The static front of the console runtime: starts and stops it, runs the dispatch thread that
// pumps its task queue, keeps the signed-in users, unlocks and fetches online achievements and
// fronts the active user's cloud-save store. Not a component; its state lives for the engine
// run (engine shutdown cleans the runtime up, joins the thread and starts the next run fresh).
//
// Threads: the main thread calls in; the dispatch thread runs the runtime's completions and the
// deferred work. Locks nest as userLock, then the save lock, then a user's own locks; engine
// objects are only touched on the main thread (CoreLoop::InvokeSafe).
//
// Storage operations issued before the active user's store is ready wait in that user's
// queue and run in order once it is; an operation belongs to the user active when it was
// issued. Completions run on the thread that finishes the cloud call (inside the console
// runtime's Dispatch); callers that need the main thread hand over themselves.
class GameCoreRuntimeManager final {
 public:
  using BytesCallback = std::function<void(std::optional<std::vector<uint8_t>>)>;
  using BoolCallback = std::function<void(bool)>;
  using NamesCallback = std::function<void(std::optional<std::vector<std::string>>)>;
  // How a read ended: the blob came back, the store answered that it has no such blob, or
  // the store was not read (no user, no store, a failed read).
  enum class LoadOutcome { Loaded, Missing, Failed };
  using LoadCallback = std::function<void(LoadOutcome, std::optional<std::vector<uint8_t>>)>;

  enum class UserState { NotSignedIn = 0, SignedIn = 1, SigningOut = 2, SignedOut = 3 };
  // Hears whether the sign-in succeeded.
  using UserSignInEvent = std::function<void(bool)>;
  using SleepFunction = std::function<void(std::chrono::milliseconds)>;
  class RateLimiter;
  class User;

  GameCoreRuntimeManager() = delete;

  // ---- Runtime ----

  // Starts the runtime, the dispatch thread and a sign-in; a forced call repeats all but the
  // thread and the event registrations on a started runtime.
  static void InitializeRuntime(bool forceInitialization);
  // Disposes the users, stops and joins the dispatch thread and stops the runtime.
  static void CleanUpRuntime();
  static uint32_t TitleID() { return s_TitleId.load(); }
  static std::string SCID();
  static void SetSCID(std::string scid);
  static std::string GetSCID() { return DEFAULT_SCID; }
  // HRESULT rule: not negative. The name is for the reader of the call site.
  static bool Succeeded(int hresult, const std::string& operationFriendlyName);
  static void RegisterEvents();
  static void UnregisterEvents();
  static void OnSuspend() {}
  // Hands the resume work to the main thread: a forced start, a re-check of the active user on
  // the next dispatch pass and the 120 Hz display mode.
  static void OnResume(double secondssuspended);
  static void TrySet120hz();
  static void HandleQueryForUpdatesComplete(int hresult, std::span<const engine::ConsolePackageUpdate> packageUpdates);
  static void DownloadFinishedCallback(int hresult);

  // The dispatch thread's name.
  static constexpr const char* DispatchThreadName = "GXDK Task Queue Dispatch";
  // One pass of the dispatch loop, on the calling thread: re-check of the active user, a
  // queued achievement fetch, the sign-out deferrals, then the runtime's due completions.
  static void RunDispatchPass();
  // How the dispatch thread waits between passes (32 ms); empty restores the real sleep.
  static void SetDispatchSleep(SleepFunction sleep);
  static bool DispatchThreadRunning() { return threadActive.load(); }
  // The thread has been asked to end after its current pass.
  static bool DispatchThreadEnding() { return threadEnding.load(); }

  // ---- Users ----

  // False while a sign-in runs; else whether the active user is signed in.
  static bool UserSignedIn();
  static bool UserSignInPending() { return isAddingUser.load(); }
  // The engaged user's display name and picture; empty and null when there is none.
  static std::string GamerTag();
  static void SetGamerTag(std::string gamerTag);
  static std::shared_ptr<engine::Texture> UserDisplayImage();
  static void SetUserDisplayImage(std::shared_ptr<engine::Texture> image);
  static void RequestUserSignIn(UserSignInEvent callback);
  static void SignIn();
  static void SetActiveUser(const std::shared_ptr<User>& user);
  static void RemoveUser(std::shared_ptr<User> user);
  static void RemoveActiveUser(uint64_t localId);
  static void SwitchUser();
  static void ClearAllUsers();
  static void CleanUpUsers();
  static void ConfirmActiveUser();
  static void UpdateEngagedUser(const std::shared_ptr<User>& user);
  static void RegisterUserChangeEvents();
  static void UnregisterUserEvents();
  static void AddDeferredSignOut(const std::shared_ptr<User>& user);
  static void UpdateDeferredSignOuts();
  // The engaged user's record; null when there is none.
  static std::shared_ptr<User> ActiveUserRecord();
  // The record kept for a local id; null when there is none.
  static std::shared_ptr<User> ConnectedUser(uint64_t localId);

  // ---- Achievements ----

  static void UnlockAchievement(int achievementId);
  static void UnlockAchievement(const std::string& achievementId);
  static void UnlockAchievement(const std::string& achievementId, uint32_t progress);
  static void UnlockAchievement(int achievementId, uint32_t progress);
  static void FetchAchievements();
  static void UpdateAchievementState(const std::string& achievementId);
  static bool TryGetAchievement(int achievementId, engine::ConsoleAchievement& record);
  static bool AchievementUpdateQueued() { return achievementUpdateQueued.load(); }

  // ---- Saves ----

  // The active user's cloud store is usable. Every change tells the current platform through
  // LoadSharedDataAndNotify.
  static bool SaveSystemInitialised();
  // Clears the save-system flag.
  static void CloseSaveHandler();
  // A user's cloud store finished starting. For the active user and a success: the flag goes
  // false then true (the platform hears both when it was set), the OnSaveSystemInitialised
  // handlers run, then the user's queue runs in order.
  static void NotifyUserSaveInitialised(const std::shared_ptr<User>& user, int hresult);

  // Raised, under the save lock, each time the active user's store becomes ready. Adding and
  // removing handlers is safe from any thread.
  class SaveSystemEvent {
   public:
    using Token = int;
    Token Add(std::function<void()> handler);
    void Remove(Token token);
  };
  static inline SaveSystemEvent OnSaveSystemInitialised;

  // The storage operations on the active user's store. Issued before the store is ready, they
  // wait in that user's queue; with no active user they log and answer the failure value.
  // Callbacks run on the thread that finished the cloud call.
  //
  // Writes one blob; the callback (may be empty) hears whether the store took it.
  static void Save(const std::string& containerName, const std::string& blobName, std::vector<uint8_t> data,
                   BoolCallback callback);
  // Whether the container holds the blob (false also when the query failed). Nothing at all
  // without a callback.
  static void FileExists(const std::string& containerName, const std::string& blobName, BoolCallback callback);
  // The container's blob names; none when the query failed or the container is empty.
  static void EnumerateFiles(const std::string& containerName, NamesCallback callback);
  // Reads one blob; none when it is missing or unreadable. Nothing at all without a callback.
  static void LoadSaveData(const std::string& containerName, const std::string& blobName, BytesCallback callback);
  // The same read, telling a blob that does not exist from one that could not be read.
  static void LoadSaveDataWithOutcome(const std::string& containerName, const std::string& blobName,
                                      LoadCallback callback);
  static void DeleteContainer(const std::string& containerName, BoolCallback callback);
  static void DeleteBlob(const std::string& containerName, const std::string& blobName, BoolCallback callback);

  // Names of the save-slot storage.
  static std::string GetSaveSlotContainerName(int slot);
  static std::string GetMainSaveName(int slot);
  static std::string GetRestoreContainerName(int slot);

  // Set by InitializeRuntime once the runtime started.
  static inline std::atomic<bool> Initialized{false};

 private:
  friend class User;
  struct ThreadHolder {
    std::thread thread;
    // Joins a thread still running when the process ends.
    ~ThreadHolder();
  };

  static void StartDispatchThread();
  static void DispatchLoop();
  static void OnSignInComplete(engine::ConsoleResult hresult, engine::ConsoleUserHandle userHandle);
  static void OnUserChangeEvent(uint64_t localId, engine::ConsoleUserChange change);
  // The save-system flag, under the save lock.
  static void SetSaveSystemFlag(bool value);
  // The manager's save lock, for the callers that hold it across several steps.
  static std::recursive_mutex& SaveLock();
  // A fresh run: called at engine shutdown after the clean-up.
  static void ResetState();
  static bool registered_;

  // Guarded by userLock.
  static inline std::string scid;
  static constexpr int _100PercentAchievementProgress = 100;
  static inline const std::string DEFAULT_SCID = StoreBuildSettings::ConsoleServiceConfigurationId();
  static constexpr float SIGN_OUT_DELAY = 2.0f;
  static inline std::atomic<uint32_t> s_TitleId{0};
  static inline std::atomic<bool> threadEnding{false};
  static inline std::atomic<bool> threadActive{false};
  // Main thread only.
  static inline ThreadHolder dispatchThread;
  // The save-system flag, its lock and the save queues live with the save front (the .cpp).
  // Guarded by userLock.
  static inline std::string gamerTag;
  static inline std::shared_ptr<engine::Texture> userDisplayImage;
  static inline std::vector<UserSignInEvent> userSignInCallback;
  // Dispatch thread only.
  static inline std::vector<std::shared_ptr<User>> signOutDeferrals;
  // Guarded by userLock, as is activeUser.
  static inline std::map<uint64_t, std::shared_ptr<User>> connectedUsers;
  static inline std::shared_ptr<User> activeUser;
  static inline std::recursive_mutex userLock;
  static inline std::atomic<bool> isAddingUser{false};
  static inline std::atomic<bool> hasSignedInOnce{false};
  // Dispatch thread only.
  static inline bool isDelayingSignOut = false;
  // Guarded by userLock, as is userEventToken.
  static inline bool registeredUserEvents = false;
  static inline int userEventToken = 0;
  static inline std::atomic<bool> hasFetchedSinceUnlock{false};
  static inline std::atomic<bool> achievementUpdateQueued{false};
  static RateLimiter& achivementRateLimiter();
  // Dispatch thread only.
  static inline DeltaTimeCalculator deltaTimeCalculator;
  // Guarded by userLock.
  static inline bool registerSuspendEvent = false;
  static inline std::atomic<bool> reconfirmUser{false};
  // Guarded by userLock.
  static inline SleepFunction dispatchSleep;
};

// Allows `maxCalls` calls per period: bursts of that many, then one per period / maxCalls.
// Safe to share between threads.
class GameCoreRuntimeManager::RateLimiter {
 public:
  // 100-ns ticks of the UTC clock.
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

  RateLimiter(int maxCalls, Ticks perTimeSpan);
  RateLimiter(const RateLimiter& other);
  RateLimiter& operator=(const RateLimiter& other);

  // Takes one call when allowed.
  bool CanMakeCall();

 private:
  // UTC ticks; starts at the earliest date.
  std::atomic<int64_t> nextAllowedTime{0};
  int64_t callInterval = 0;
  int64_t burstLimit = 0;
};

// One console user signed in to the title. Shared: the manager, the deferral list and pending
// completions hold it; a disposed record stays valid and every operation on it does nothing.
class GameCoreRuntimeManager::User : public std::enable_shared_from_this<User> {
 public:
  User(engine::ConsoleUserHandle userHandle, uint64_t localId);
  // Releases what Dispose releases, once.
  ~User();
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  void Init();
  GameCoreRuntimeManager::UserState GetUserState() const { return userState.load(); }
  // Ignored once disposed.
  void SetUserState(GameCoreRuntimeManager::UserState state);
  void SetUserActive(bool active);
  bool IsActiveUser() const { return isActiveUser.load(); }
  void DeferUserSignOut();
  // True while time is left; at the end the sign-out is finished.
  bool UpdateSignOutDeferral(float deltaTime);
  void FinishUserSignOut();
  void Dispose();

  uint64_t LocalId() const { return localId; }
  engine::ConsoleUserHandle UserHandle() const;
  std::string GamerTag() const;
  void SetGamerTag(std::string value);
  std::shared_ptr<engine::Texture> UserDisplayImage() const;
  void SetUserDisplayImage(std::shared_ptr<engine::Texture> image);
  // Creates the online context when it is missing; 0 when it cannot be had.
  engine::ConsoleLiveContextHandle XblContextHandle();
  engine::ConsoleStoreContextHandle StoreContext() const;
  bool SaveInitialised() const;
  void SetSaveInitialised(bool value);
  // Starts the user's cloud store; without `reinitialise` only when it has no handler yet.
  void InitialiseSaveSystem(bool reinitialise);
  // Stops the user's cloud store; clears the save-system flag when this is the active user.
  void DisposeSave();
  // The user's handler; null when it has none.
  std::shared_ptr<GameCoreSaveHandler> SaveHandler() const;
  using SaveOperation = std::function<void(const std::shared_ptr<User>&)>;
  // The queue of operations waiting for the store (saveQueue); safe from any thread.
  void EnqueueSaveOperation(SaveOperation operation);
  // The oldest waiting operation; false when none waits.
  bool DequeueSaveOperation(SaveOperation& operation);
  size_t QueuedSaveOperations() const;
  // The handler call of an operation, under the user's save lock: false, with nothing called,
  // when the user has no handler.
  bool WithSaveHandler(const std::function<void(GameCoreSaveHandler&)>& call);
  bool HasSignOutDeferral() const;
  float SignOutTimer() const;

  GameCoreRuntimeManager::RateLimiter& FetchRateLimiter() { return fetchRateLimiter; }
  bool IsFetchingAchievementData() const { return isFetchingAchievementData.load(); }
  bool IsDisposed() const { return isDisposed.load(); }

  void FetchAchievements();
  void UpdateAchievementState(const std::string& achievementId);
  void UnlockAchievement(const std::string& achievementId, uint32_t progress);
  bool TryGetAchievement(int achievementId, engine::ConsoleAchievement& record) const;

 private:
  // Keeps the records whose id is a decimal number, under unlockLock.
  void StoreAchievements(const std::vector<engine::ConsoleAchievement>& records);

  // Handles and names below are guarded by the manager's userLock.
  engine::ConsoleUserHandle userHandle = 0;
  const uint64_t localId = 0;
  std::atomic<GameCoreRuntimeManager::UserState> userState{GameCoreRuntimeManager::UserState::NotSignedIn};
  std::string gamerTag;
  std::shared_ptr<engine::Texture> userDisplayImage;
  engine::ConsoleLiveContextHandle xblContextHandle = 0;
  engine::ConsoleStoreContextHandle xblStoreContext = 0;
  // Guards saveHandler and saveInitialised; released before userLock or the manager's save lock
  // is taken.
  mutable std::recursive_mutex saveLock;
  std::shared_ptr<GameCoreSaveHandler> saveHandler;
  bool saveInitialised = false;
  // Operations waiting for this user's store, first in first out.
  mutable std::mutex saveQueueLock;
  std::deque<SaveOperation> saveQueue;
  GameCoreRuntimeManager::RateLimiter fetchRateLimiter;
  std::atomic<bool> isFetchingAchievementData{false};
  // Guarded by unlockLock, as is activeUnlocks.
  std::map<int, engine::ConsoleAchievement> xblAchievements;
  mutable std::mutex unlockLock;
  std::map<std::string, uint32_t> activeUnlocks;
  std::atomic<bool> isActiveUser{false};
  engine::ConsoleSignOutDeferralHandle signOutDeferralHandle = 0;
  float signOutTimer = 0.0f;
  std::atomic<bool> isDisposed{false};
};

}  // namespace Tolvane::GameCore
