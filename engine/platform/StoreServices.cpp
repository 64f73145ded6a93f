/*
 * Holds the process's three store back ends and hands them out by reference through StoreServices.
 * Each starts as an "absent" implementation that reports failure, so callers need no null checks
 * and can follow their ordinary failure paths. A real or test back end is installed with a setter;
 * passing null, or calling Reset, brings the absent one back. The absent console runtime is the
 * one with state: it queues the answers to asynchronous calls until Dispatch runs them. The name
 * functions turn result codes into text.
 */
#include "engine/platform/StoreServices.h"

#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {

// Queries and requests answer false or empty, and output parameters are left untouched.
// Registrations drop the callback and return id 0, so no callback is ever made, and unregistering
// any id does nothing.
class AbsentStoreClient final : public IStoreClient {
 public:
  bool IsPresent() const override { return false; }
  bool Init() override { return false; }
  void Shutdown() override {}
  void RunCallbacks() override {}
  void SetWarningMessageHook(StoreWarningHook) override {}
  StoreCallbackId RegisterOverlayActivated(std::function<void(const StoreOverlayActivated&)>) override { return 0; }
  StoreCallbackId RegisterStatsReceived(std::function<void(const StoreStatsReceived&)>) override { return 0; }
  StoreCallbackId RegisterClientShutdown(std::function<void(const StoreClientShutdown&)>) override { return 0; }
  StoreCallbackId RegisterAchievementStored(std::function<void(const StoreAchievementStored&)>) override { return 0; }
  void UnregisterCallback(StoreCallbackId) override {}
  bool IsOnHandheldDevice() const override { return false; }
  std::string UserDisplayName() const override { return {}; }
  bool RequestCurrentStats() override { return false; }
  bool GetAchievement(std::string_view, bool&) override { return false; }
  bool SetAchievement(std::string_view) override { return false; }
  bool StoreStats() override { return false; }
  bool ResetAllStats(bool) override { return false; }
};

// Listeners are not kept, so none is ever notified and unregistering one has nothing to undo. Both
// shutdown calls do nothing, so tear-down code can run even though Init failed.
class AbsentStoreSdk final : public IStoreSdk {
 public:
  bool IsPresent() const override { return false; }
  // Init returns nothing, so the exception is its way to report failure. Callers must be ready to
  // catch StoreSdkError.
  void Init(const StoreSdkInitParams&) override { throw StoreSdkError("not present"); }
  void Shutdown(bool) override {}
  void ShutdownEx(const StoreSdkShutdownParams&) override {}
  void ProcessData() override {}
  void RegisterAuthListener(IStoreSdkAuthListener*) override {}
  void UnregisterAuthListener(IStoreSdkAuthListener*) override {}
  void RegisterStatsListener(IStoreSdkStatsListener*) override {}
  void UnregisterStatsListener(IStoreSdkStatsListener*) override {}
  // A reference cannot be null, so with no user or stats object to return, these two throw.
  // Callers should check IsPresent first or catch the error.
  IStoreSdkUser& User() override { throw StoreSdkError("not present"); }
  IStoreSdkStats& Stats() override { throw StoreSdkError("not present"); }
};

// Completions never run inside the call, even when the answer is known at once. Dispatch may
// run on another thread than the calls, so the queue has a lock.
class AbsentConsoleRuntime final : public IConsoleRuntime {
 public:
  // The synchronous calls below return ConsoleNotPresent without writing their output parameters,
  // so a caller must look at the result before using them. The closing and unregistering calls
  // accept any handle and do nothing.
  bool IsPresent() const override { return false; }
  ConsoleResult Initialize() override { return ConsoleNotPresent; }
  void Uninitialize() override {}
  ConsoleResult GetTitleId(uint32_t&) override { return ConsoleNotPresent; }
  ConsoleResult InitializeLive(std::string_view) override { return ConsoleNotPresent; }

  // Takes the whole queue under the lock but runs it unlocked, because a completion may start
  // another asynchronous call, which locks the same non-recursive mutex and would deadlock. With
  // two completions queued, of which the first starts a new request, this call runs the two and
  // the new answer waits for the next Dispatch.
  void Dispatch() override {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard lock(mutex_);
      due = std::move(pending_);
      // A moved-from vector is only promised to be valid, not empty; clearing it makes sure no
      // completion runs twice.
      pending_.clear();
    }
    for (auto& completion : due) completion();
  }

  void AddUserAsync(ConsoleAddUserOptions, std::function<void(ConsoleResult, ConsoleUserHandle)> done) override {
    // An empty callback is not queued, since calling an empty std::function throws. The caller's
    // handle argument is 0 and means nothing beside the failure result.
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, 0); });
  }
  ConsoleResult GetLocalId(ConsoleUserHandle, ConsoleUserId&) override { return ConsoleNotPresent; }
  ConsoleResult CompareUsers(ConsoleUserHandle, ConsoleUserHandle, int&) override { return ConsoleNotPresent; }
  void CloseUserHandle(ConsoleUserHandle) override {}
  ConsoleResult GetUserState(ConsoleUserHandle, ConsoleUserState&) override { return ConsoleNotPresent; }
  ConsoleResult GetGamertag(ConsoleUserHandle, ConsoleGamertagComponent, std::string&) override {
    return ConsoleNotPresent;
  }
  void GamerPictureAsync(ConsoleUserHandle, ConsoleGamerPictureSize,
                         std::function<void(ConsoleResult, std::vector<uint8_t>)> done) override {
    // The picture arrives as an empty byte list along with the failure result.
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, {}); });
  }
  ConsoleResult GetXboxUserId(ConsoleUserHandle, ConsoleXboxUserId&) override { return ConsoleNotPresent; }
  ConsoleResult RegisterUserChange(std::function<void(ConsoleUserId, ConsoleUserChange)>, int&) override {
    // The registration token is not written and the callback is dropped, so no user change is ever
    // reported.
    return ConsoleNotPresent;
  }
  void UnregisterUserChange(int) override {}
  ConsoleResult GetSignOutDeferral(ConsoleSignOutDeferralHandle&) override { return ConsoleNotPresent; }
  void CloseSignOutDeferral(ConsoleSignOutDeferralHandle) override {}
  ConsoleResult CreateLiveContext(ConsoleUserHandle, ConsoleLiveContextHandle&) override { return ConsoleNotPresent; }
  void CloseLiveContext(ConsoleLiveContextHandle) override {}
  ConsoleResult CreateStoreContext(ConsoleUserHandle, ConsoleStoreContextHandle&) override { return ConsoleNotPresent; }
  void CloseStoreContext(ConsoleStoreContextHandle) override {}

  void AchievementsForTitleAsync(ConsoleLiveContextHandle, ConsoleXboxUserId, uint32_t, ConsoleAchievementType, bool,
                                 ConsoleAchievementOrderBy, uint32_t, uint32_t,
                                 std::function<void(ConsoleResult, ConsoleAchievementsResultHandle)> done) override {
    // The request arguments are ignored: the same failure is queued whatever page, type or order
    // was asked for.
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, 0); });
  }
  void AchievementAsync(ConsoleLiveContextHandle, ConsoleXboxUserId, std::string_view, std::string_view,
                        std::function<void(ConsoleResult, ConsoleAchievementsResultHandle)> done) override {
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, 0); });
  }
  ConsoleResult ResultAchievements(ConsoleAchievementsResultHandle, std::vector<ConsoleAchievement>&) override {
    // The vector is not cleared, so entries from an earlier call would still be in it.
    return ConsoleNotPresent;
  }
  void CloseAchievementsResult(ConsoleAchievementsResultHandle) override {}
  void UpdateAchievementAsync(ConsoleLiveContextHandle, ConsoleXboxUserId, std::string_view, uint32_t,
                              std::function<void(ConsoleResult)> done) override {
    // LaterResult serves the calls whose completion takes nothing but a result code.
    LaterResult(std::move(done));
  }
  void DownloadAndInstallUpdatesAsync(ConsoleStoreContextHandle, std::vector<std::string>,
                                      std::function<void(ConsoleResult)> done) override {
    LaterResult(std::move(done));
  }

  ConsoleResult DuplicateUserHandle(ConsoleUserHandle, ConsoleUserHandle&) override { return ConsoleNotPresent; }
  void InitializeSaveProviderAsync(ConsoleUserHandle, std::string_view, bool,
                                   std::function<void(ConsoleResult, ConsoleSaveProviderHandle)> done) override {
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, 0); });
  }
  void CloseSaveProvider(ConsoleSaveProviderHandle) override {}
  void RemainingQuotaAsync(ConsoleSaveProviderHandle, std::function<void(ConsoleResult, int64_t)> done) override {
    // The 0 comes with a failure and is not a measured quota; a caller that skips the result would
    // take it for a full store.
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, 0); });
  }
  ConsoleResult EnumerateContainerInfoByName(ConsoleSaveProviderHandle, std::string_view,
                                             std::vector<ConsoleSaveContainerInfo>&) override {
    // Failing, rather than succeeding with an empty list, lets a caller tell "no service" from "no
    // saves".
    return ConsoleNotPresent;
  }
  ConsoleResult CreateContainer(ConsoleSaveProviderHandle, std::string_view, ConsoleSaveContainerHandle&) override {
    return ConsoleNotPresent;
  }
  void CloseContainer(ConsoleSaveContainerHandle) override {}
  ConsoleResult EnumerateBlobInfo(ConsoleSaveContainerHandle, std::vector<ConsoleSaveBlobInfo>&) override {
    return ConsoleNotPresent;
  }
  void ReadBlobDataAsync(ConsoleSaveContainerHandle, std::vector<std::string>,
                         std::function<void(ConsoleResult, std::vector<ConsoleSaveBlob>)> done) override {
    // Delivers no blobs at all, not one empty blob for each name asked for.
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent, {}); });
  }
  ConsoleResult CreateUpdate(ConsoleSaveContainerHandle, std::string_view, ConsoleSaveUpdateHandle&) override {
    return ConsoleNotPresent;
  }
  ConsoleResult SubmitBlobWrite(ConsoleSaveUpdateHandle, std::string_view, std::span<const uint8_t>) override {
    // The data is neither read nor kept, so the caller's buffer may go away right after the call.
    return ConsoleNotPresent;
  }
  ConsoleResult SubmitBlobDelete(ConsoleSaveUpdateHandle, std::string_view) override { return ConsoleNotPresent; }
  void SubmitUpdateAsync(ConsoleSaveUpdateHandle, std::function<void(ConsoleResult)> done) override {
    LaterResult(std::move(done));
  }
  void CloseUpdate(ConsoleSaveUpdateHandle) override {}
  void DeleteContainerAsync(ConsoleSaveProviderHandle, std::string_view, std::function<void(ConsoleResult)> done) override {
    LaterResult(std::move(done));
  }

 private:
  // May be called from any thread and from inside a completion, as Dispatch does not hold the lock
  // while running them.
  void Later(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(completion));
  }
  void LaterResult(std::function<void(ConsoleResult)> done) {
    if (done) Later([done = std::move(done)] { done(ConsoleNotPresent); });
  }
  // Guards pending_, which Later fills and Dispatch empties, possibly on different threads.
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

// The three pointers are never null: they start with the absent implementations, and the setters
// replace a null argument with one. The accessors below rely on this when they dereference without
// a check.
struct Services {
  std::unique_ptr<IStoreClient> client = std::make_unique<AbsentStoreClient>();
  std::unique_ptr<IStoreSdk> sdk = std::make_unique<AbsentStoreSdk>();
  std::unique_ptr<IConsoleRuntime> console = std::make_unique<AbsentConsoleRuntime>();
};

// Created on first use, so the services are available even to code that runs during static
// initialization.
Services& StoreGlobals() {
  static Services services;
  return services;
}

}  // namespace

std::string StoreResultName(StoreResult result) {
  switch (result) {
    case StoreResult::OK: return "OK";
    case StoreResult::Fail: return "Fail";
    case StoreResult::NoConnection: return "NoConnection";
    case StoreResult::InvalidParam: return "InvalidParam";
    case StoreResult::AccessDenied: return "AccessDenied";
    case StoreResult::Timeout: return "Timeout";
    case StoreResult::Busy: return "Busy";
    case StoreResult::ServiceUnavailable: return "ServiceUnavailable";
  }
  // A code that matches no case is written as its decimal number, so a log line still identifies
  // it. The switch has no default, which lets compilers warn about an enumerator left out.
  return std::to_string(static_cast<int32_t>(result));
}

std::string StoreSdkFailureName(StoreSdkAuthFailureReason reason) {
  switch (reason) {
    case StoreSdkAuthFailureReason::Undefined: return "Undefined";
    case StoreSdkAuthFailureReason::ServiceUnavailable: return "ServiceUnavailable";
    case StoreSdkAuthFailureReason::NotSignedIn: return "NotSignedIn";
    case StoreSdkAuthFailureReason::ConnectionFailure: return "ConnectionFailure";
    case StoreSdkAuthFailureReason::NoLicense: return "NoLicense";
    case StoreSdkAuthFailureReason::InvalidCredentials: return "InvalidCredentials";
    case StoreSdkAuthFailureReason::NotInitialized: return "NotInitialized";
    case StoreSdkAuthFailureReason::ExternalServiceFailure: return "ExternalServiceFailure";
  }
  return std::to_string(static_cast<int32_t>(reason));
}

// Separate from the overload above because the two enums number their reasons independently; the
// argument's type picks the right table.
std::string StoreSdkFailureName(StoreSdkStatsFailureReason reason) {
  switch (reason) {
    case StoreSdkStatsFailureReason::Undefined: return "Undefined";
    case StoreSdkStatsFailureReason::ConnectionFailure: return "ConnectionFailure";
  }
  return std::to_string(static_cast<int32_t>(reason));
}

// The references stay valid until the matching setter or Reset destroys the object, so fetch them
// anew instead of keeping them.
IStoreClient& StoreServices::Client() { return *StoreGlobals().client; }
IStoreSdk& StoreServices::Sdk() { return *StoreGlobals().sdk; }
IConsoleRuntime& StoreServices::Console() { return *StoreGlobals().console; }

void StoreServices::SetClient(std::unique_ptr<IStoreClient> client) {
  // The previous client is destroyed here without a call to its Shutdown, so a caller that needs
  // an orderly end must shut it down first. The same holds for the two setters below.
  StoreGlobals().client = client ? std::move(client) : std::make_unique<AbsentStoreClient>();
}
void StoreServices::SetSdk(std::unique_ptr<IStoreSdk> sdk) {
  StoreGlobals().sdk = sdk ? std::move(sdk) : std::make_unique<AbsentStoreSdk>();
}
void StoreServices::SetConsole(std::unique_ptr<IConsoleRuntime> console) {
  // Completions still queued in a replaced absent runtime are destroyed with it and never run.
  StoreGlobals().console = console ? std::move(console) : std::make_unique<AbsentConsoleRuntime>();
}
// Replaces all three at once, which also discards any queued completions.
void StoreServices::Reset() { StoreGlobals() = Services{}; }

}  // namespace engine
