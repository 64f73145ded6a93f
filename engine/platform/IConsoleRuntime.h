#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Result codes of the console runtime, signed: negative means failure, zero or more success.
using ConsoleResult = int32_t;
constexpr ConsoleResult ConsoleOk = 0;
constexpr ConsoleResult ConsoleNotPresent = -1;
constexpr ConsoleResult ConsoleFail = -2;
// Cloud saves: a read named a blob the container does not hold.
constexpr ConsoleResult ConsoleBlobNotFound = -3;
constexpr bool ConsoleSucceeded(ConsoleResult result) { return result >= 0; }

// A user's local id on the console; 0 is no user.
using ConsoleUserId = uint64_t;
// The user's online id.
using ConsoleXboxUserId = uint64_t;
// Handles the runtime gives out; 0 is none. Each one given out must be closed once.
using ConsoleUserHandle = uint64_t;
using ConsoleLiveContextHandle = uint64_t;
using ConsoleStoreContextHandle = uint64_t;
using ConsoleSignOutDeferralHandle = uint64_t;
using ConsoleAchievementsResultHandle = uint64_t;
using ConsoleSaveProviderHandle = uint64_t;
using ConsoleSaveContainerHandle = uint64_t;
using ConsoleSaveUpdateHandle = uint64_t;

enum class ConsoleUserState { SignedIn = 0, SigningOut = 1, SignedOut = 2 };
enum class ConsoleUserChange { SignedInAgain, SigningOut, SignedOut, Gamertag, GamerPicture, Privileges };
enum class ConsoleAddUserOptions { AddDefaultUserAllowingUI, AddDefaultUserSilently };
enum class ConsoleGamertagComponent { Classic, Modern, ModernSuffix, UniqueModern };
enum class ConsoleGamerPictureSize { Small, Medium, Large, ExtraLarge };
enum class ConsoleAchievementType { Unknown, All, Persistent, Challenge };
enum class ConsoleAchievementOrderBy { DefaultOrder, TitleId, UnlockTime };

// An achievement record of the online service, opaque apart from its id.
struct ConsoleAchievement {
  std::string id;
  std::string name;
};

struct ConsolePackageUpdate {
  std::string packageIdentifier;
  bool isMandatory = false;
};

struct ConsoleSaveBlob {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct ConsoleSaveContainerInfo {
  std::string name;
};

struct ConsoleSaveBlobInfo {
  std::string name;
  uint32_t size = 0;
};

// The console runtime layer (game runtime, users, online achievements, cloud saves) as the
// game's console code uses it. Every *Async call completes exactly once, never inside the call:
// the completion runs from inside Dispatch, on the thread that calls Dispatch (the console
// layer's dispatch thread). Implementations report ConsoleNotPresent where no runtime exists.
class IConsoleRuntime {
 public:
  virtual ~IConsoleRuntime() = default;
  virtual bool IsPresent() const = 0;

  virtual ConsoleResult Initialize() = 0;
  virtual void Uninitialize() = 0;
  virtual ConsoleResult GetTitleId(uint32_t& titleId) = 0;
  virtual ConsoleResult InitializeLive(std::string_view scid) = 0;
  // Runs the completions that are due, without waiting for more.
  virtual void Dispatch() = 0;

  // Users. The handle passed to a sign-in completion belongs to the receiver.
  virtual void AddUserAsync(ConsoleAddUserOptions options,
                            std::function<void(ConsoleResult, ConsoleUserHandle)> done) = 0;
  virtual ConsoleResult GetLocalId(ConsoleUserHandle user, ConsoleUserId& localId) = 0;
  // `comparison` 0: both handles are the same user.
  virtual ConsoleResult CompareUsers(ConsoleUserHandle first, ConsoleUserHandle second, int& comparison) = 0;
  virtual void CloseUserHandle(ConsoleUserHandle user) = 0;
  virtual ConsoleResult GetUserState(ConsoleUserHandle user, ConsoleUserState& state) = 0;
  virtual ConsoleResult GetGamertag(ConsoleUserHandle user, ConsoleGamertagComponent component,
                                    std::string& gamertag) = 0;
  // The picture as an encoded image file.
  virtual void GamerPictureAsync(ConsoleUserHandle user, ConsoleGamerPictureSize size,
                                 std::function<void(ConsoleResult, std::vector<uint8_t>)> done) = 0;
  virtual ConsoleResult GetXboxUserId(ConsoleUserHandle user, ConsoleXboxUserId& xboxUserId) = 0;
  // The handler runs from inside Dispatch until unregistered.
  virtual ConsoleResult RegisterUserChange(std::function<void(ConsoleUserId, ConsoleUserChange)> handler,
                                           int& token) = 0;
  virtual void UnregisterUserChange(int token) = 0;
  virtual ConsoleResult GetSignOutDeferral(ConsoleSignOutDeferralHandle& deferral) = 0;
  virtual void CloseSignOutDeferral(ConsoleSignOutDeferralHandle deferral) = 0;

  // Contexts of the online service and of the store, per user.
  virtual ConsoleResult CreateLiveContext(ConsoleUserHandle user, ConsoleLiveContextHandle& context) = 0;
  virtual void CloseLiveContext(ConsoleLiveContextHandle context) = 0;
  virtual ConsoleResult CreateStoreContext(ConsoleUserHandle user, ConsoleStoreContextHandle& context) = 0;
  virtual void CloseStoreContext(ConsoleStoreContextHandle context) = 0;

  // Online achievements. A result handle given to a completion belongs to the receiver, also
  // with a failed result (it may then be 0).
  virtual void AchievementsForTitleAsync(ConsoleLiveContextHandle context, ConsoleXboxUserId xboxUserId,
                                         uint32_t titleId, ConsoleAchievementType type, bool unlockedOnly,
                                         ConsoleAchievementOrderBy orderBy, uint32_t skipItems, uint32_t maxItems,
                                         std::function<void(ConsoleResult, ConsoleAchievementsResultHandle)> done) = 0;
  virtual void AchievementAsync(ConsoleLiveContextHandle context, ConsoleXboxUserId xboxUserId, std::string_view scid,
                                std::string_view achievementId,
                                std::function<void(ConsoleResult, ConsoleAchievementsResultHandle)> done) = 0;
  // One page of records.
  virtual ConsoleResult ResultAchievements(ConsoleAchievementsResultHandle result,
                                           std::vector<ConsoleAchievement>& achievements) = 0;
  virtual void CloseAchievementsResult(ConsoleAchievementsResultHandle result) = 0;
  virtual void UpdateAchievementAsync(ConsoleLiveContextHandle context, ConsoleXboxUserId xboxUserId,
                                      std::string_view achievementId, uint32_t percentComplete,
                                      std::function<void(ConsoleResult)> done) = 0;

  // Store package updates.
  virtual void DownloadAndInstallUpdatesAsync(ConsoleStoreContextHandle context, std::vector<std::string> packageIds,
                                              std::function<void(ConsoleResult)> done) = 0;

  // A second handle of the same user, to be closed with CloseUserHandle.
  virtual ConsoleResult DuplicateUserHandle(ConsoleUserHandle user, ConsoleUserHandle& duplicate) = 0;

  // Cloud saves: a provider per user and service id, holding named containers of named blobs.
  // A provider handed to the completion belongs to the receiver.
  virtual void InitializeSaveProviderAsync(ConsoleUserHandle user, std::string_view scid, bool syncOnDemand,
                                           std::function<void(ConsoleResult, ConsoleSaveProviderHandle)> done) = 0;
  virtual void CloseSaveProvider(ConsoleSaveProviderHandle provider) = 0;
  virtual void RemainingQuotaAsync(ConsoleSaveProviderHandle provider,
                                   std::function<void(ConsoleResult, int64_t)> done) = 0;
  // The containers whose names begin with the prefix.
  virtual ConsoleResult EnumerateContainerInfoByName(ConsoleSaveProviderHandle provider, std::string_view prefix,
                                                     std::vector<ConsoleSaveContainerInfo>& containers) = 0;
  // Opens the named container; one that does not exist yet opens empty.
  virtual ConsoleResult CreateContainer(ConsoleSaveProviderHandle provider, std::string_view name,
                                        ConsoleSaveContainerHandle& container) = 0;
  virtual void CloseContainer(ConsoleSaveContainerHandle container) = 0;
  virtual ConsoleResult EnumerateBlobInfo(ConsoleSaveContainerHandle container,
                                          std::vector<ConsoleSaveBlobInfo>& blobs) = 0;
  // A named blob the container lacks fails the read with ConsoleBlobNotFound.
  virtual void ReadBlobDataAsync(ConsoleSaveContainerHandle container, std::vector<std::string> names,
                                 std::function<void(ConsoleResult, std::vector<ConsoleSaveBlob>)> done) = 0;
  // An update collects writes and deletes of one container; submitting applies all or none.
  virtual ConsoleResult CreateUpdate(ConsoleSaveContainerHandle container, std::string_view displayName,
                                     ConsoleSaveUpdateHandle& update) = 0;
  virtual ConsoleResult SubmitBlobWrite(ConsoleSaveUpdateHandle update, std::string_view name,
                                        std::span<const uint8_t> bytes) = 0;
  virtual ConsoleResult SubmitBlobDelete(ConsoleSaveUpdateHandle update, std::string_view name) = 0;
  virtual void SubmitUpdateAsync(ConsoleSaveUpdateHandle update, std::function<void(ConsoleResult)> done) = 0;
  virtual void CloseUpdate(ConsoleSaveUpdateHandle update) = 0;
  virtual void DeleteContainerAsync(ConsoleSaveProviderHandle provider, std::string_view name,
                                    std::function<void(ConsoleResult)> done) = 0;
};

}  // namespace engine
