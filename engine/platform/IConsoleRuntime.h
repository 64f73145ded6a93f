#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Result codes of the console runtime: negative means failure.
using ConsoleResult = int32_t;
constexpr ConsoleResult ConsoleOk = 0;
constexpr ConsoleResult ConsoleNotPresent = -1;

// A signed-in user; 0 is no user.
using ConsoleUserId = uint64_t;

enum class ConsoleUserState { SignedIn, SigningOut, SignedOut };
enum class ConsoleUserChange { SignedInAgain, SigningOut, SignedOut, GamertagChanged, GamerPictureChanged };

struct ConsoleSaveBlob {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The console runtime layer (game runtime, users, achievements, cloud saves) as the game's
// console code uses it. Completions of the *Async calls run on the main thread from inside
// Dispatch, never inside the call. Implementations report ConsoleNotPresent where no runtime exists.
class IConsoleRuntime {
 public:
  virtual ~IConsoleRuntime() = default;
  virtual bool IsPresent() const = 0;

  virtual ConsoleResult Initialize() = 0;
  virtual void Uninitialize() = 0;
  virtual std::optional<uint32_t> TitleId() const = 0;
  // Runs the completions that are due.
  virtual void Dispatch() = 0;

  // Users.
  virtual void AddUserAsync(bool silent, std::function<void(ConsoleResult, ConsoleUserId)> done) = 0;
  virtual ConsoleUserState UserState(ConsoleUserId user) const = 0;
  virtual std::string Gamertag(ConsoleUserId user) const = 0;
  virtual void GamerPictureAsync(ConsoleUserId user, std::function<void(ConsoleResult, std::vector<uint8_t>)> done) = 0;
  // Returns a token for UnregisterUserChange.
  virtual int RegisterUserChange(std::function<void(ConsoleUserId, ConsoleUserChange)> handler) = 0;
  virtual void UnregisterUserChange(int token) = 0;
  virtual void CloseUser(ConsoleUserId user) = 0;

  // Achievements.
  virtual void UpdateAchievementAsync(ConsoleUserId user, std::string_view id, uint32_t percent,
                                      std::function<void(ConsoleResult)> done) = 0;
  virtual void AchievementsAsync(ConsoleUserId user,
                                 std::function<void(ConsoleResult, std::vector<std::pair<std::string, uint32_t>>)> done) = 0;

  // Cloud saves: one provider per user, containers of named blobs.
  virtual void InitializeSaveProviderAsync(ConsoleUserId user, std::function<void(ConsoleResult)> done) = 0;
  virtual void CloseSaveProvider() = 0;
  virtual std::vector<std::string> ContainerNames() const = 0;
  virtual void ReadBlobsAsync(std::string_view container, std::vector<std::string> names,
                              std::function<void(ConsoleResult, std::vector<ConsoleSaveBlob>)> done) = 0;
  // Writes and deletes in one update of the container.
  virtual void SubmitUpdateAsync(std::string_view container, std::vector<ConsoleSaveBlob> writes,
                                 std::vector<std::string> deletes, std::function<void(ConsoleResult)> done) = 0;
  virtual void DeleteContainerAsync(std::string_view container, std::function<void(ConsoleResult)> done) = 0;
  virtual void RemainingQuotaAsync(std::function<void(ConsoleResult, int64_t)> done) = 0;

  // Store package updates.
  virtual void DownloadAndInstallUpdatesAsync(ConsoleUserId user, std::vector<std::string> packageIds,
                                              std::function<void(ConsoleResult)> done) = 0;
};

}  // namespace engine
