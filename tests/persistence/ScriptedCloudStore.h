#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Executor.h"
#include "engine/platform/IConsoleRuntime.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "tests/support/FakeGameSave.h"

namespace testsupport {

// Runs each task at once on the posting thread: the save handler's worker tasks become
// synchronous, while the runtime's completions still wait for Dispatch.
class InlineExecutor final : public engine::Executor {
 public:
  InlineExecutor() : engine::Executor(nullptr) {}
  void Post(Task task) override {
    if (task) task();
  }
};

// A console runtime whose cloud-save store is one map of containers of blobs, shared by every
// user. Reads and writes complete inside Dispatch, in the order issued; provider starts wait
// until ReadyStores. A read of a container listed in `failingContainers` fails. User handles
// name their local id; nothing else of the runtime is present.
class ScriptedCloudStore final : public FakeGameSaveRuntime {
 public:
  ScriptedCloudStore()
      : FakeGameSaveRuntime([this](std::function<void()> completion) {
          (startingProvider_ ? providerStarts_ : pending_).push_back(std::move(completion));
        }) {}

  FakeGameSave::Space& containers = gameSave.SpaceOf(0, "");
  std::set<std::string, std::less<>>& failingContainers = gameSave.unreadableContainers;
  int& reads = gameSave.reads;
  int& writes = gameSave.submits;

  bool IsPresent() const override { return true; }
  engine::ConsoleResult Initialize() override { return engine::ConsoleOk; }
  void Uninitialize() override {}

  void Dispatch() override {
    std::vector<std::function<void()>> due = std::move(pending_);
    pending_.clear();
    for (auto& completion : due) completion();
  }
  bool HasPending() const { return !pending_.empty(); }
  // Completes the provider starts issued so far: the users' stores become ready.
  void ReadyStores() {
    std::vector<std::function<void()>> due = std::move(providerStarts_);
    providerStarts_.clear();
    for (auto& completion : due) completion();
  }

  engine::ConsoleResult DuplicateUserHandle(engine::ConsoleUserHandle user, engine::ConsoleUserHandle& duplicate) override {
    duplicate = user;
    return engine::ConsoleOk;
  }
  void InitializeSaveProviderAsync(engine::ConsoleUserHandle, std::string_view, bool,
                                   std::function<void(engine::ConsoleResult, engine::ConsoleSaveProviderHandle)> done) override {
    startingProvider_ = true;
    gameSave.InitializeProvider(0, "", std::move(done));
    startingProvider_ = false;
  }

  engine::ConsoleResult GetTitleId(uint32_t&) override { return engine::ConsoleNotPresent; }
  engine::ConsoleResult InitializeLive(std::string_view) override { return engine::ConsoleNotPresent; }
  void AddUserAsync(engine::ConsoleAddUserOptions,
                    std::function<void(engine::ConsoleResult, engine::ConsoleUserHandle)>) override {}
  engine::ConsoleResult GetLocalId(engine::ConsoleUserHandle user, engine::ConsoleUserId& localId) override {
    localId = user;
    return engine::ConsoleOk;
  }
  engine::ConsoleResult CompareUsers(engine::ConsoleUserHandle, engine::ConsoleUserHandle, int&) override {
    return engine::ConsoleNotPresent;
  }
  void CloseUserHandle(engine::ConsoleUserHandle) override {}
  engine::ConsoleResult GetUserState(engine::ConsoleUserHandle, engine::ConsoleUserState&) override {
    return engine::ConsoleNotPresent;
  }
  engine::ConsoleResult GetGamertag(engine::ConsoleUserHandle, engine::ConsoleGamertagComponent, std::string&) override {
    return engine::ConsoleNotPresent;
  }
  void GamerPictureAsync(engine::ConsoleUserHandle, engine::ConsoleGamerPictureSize,
                         std::function<void(engine::ConsoleResult, std::vector<uint8_t>)>) override {}
  engine::ConsoleResult GetXboxUserId(engine::ConsoleUserHandle, engine::ConsoleXboxUserId&) override {
    return engine::ConsoleNotPresent;
  }
  engine::ConsoleResult RegisterUserChange(std::function<void(engine::ConsoleUserId, engine::ConsoleUserChange)>,
                                           int&) override {
    return engine::ConsoleNotPresent;
  }
  void UnregisterUserChange(int) override {}
  engine::ConsoleResult GetSignOutDeferral(engine::ConsoleSignOutDeferralHandle&) override {
    return engine::ConsoleNotPresent;
  }
  void CloseSignOutDeferral(engine::ConsoleSignOutDeferralHandle) override {}
  engine::ConsoleResult CreateLiveContext(engine::ConsoleUserHandle, engine::ConsoleLiveContextHandle&) override {
    return engine::ConsoleNotPresent;
  }
  void CloseLiveContext(engine::ConsoleLiveContextHandle) override {}
  engine::ConsoleResult CreateStoreContext(engine::ConsoleUserHandle, engine::ConsoleStoreContextHandle&) override {
    return engine::ConsoleNotPresent;
  }
  void CloseStoreContext(engine::ConsoleStoreContextHandle) override {}
  void AchievementsForTitleAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, uint32_t,
                                 engine::ConsoleAchievementType, bool, engine::ConsoleAchievementOrderBy, uint32_t,
                                 uint32_t,
                                 std::function<void(engine::ConsoleResult, engine::ConsoleAchievementsResultHandle)>) override {}
  void AchievementAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, std::string_view, std::string_view,
                        std::function<void(engine::ConsoleResult, engine::ConsoleAchievementsResultHandle)>) override {}
  engine::ConsoleResult ResultAchievements(engine::ConsoleAchievementsResultHandle,
                                           std::vector<engine::ConsoleAchievement>&) override {
    return engine::ConsoleNotPresent;
  }
  void CloseAchievementsResult(engine::ConsoleAchievementsResultHandle) override {}
  void UpdateAchievementAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, std::string_view, uint32_t,
                              std::function<void(engine::ConsoleResult)>) override {}
  void DownloadAndInstallUpdatesAsync(engine::ConsoleStoreContextHandle, std::vector<std::string>,
                                      std::function<void(engine::ConsoleResult)>) override {}
 private:
  bool startingProvider_ = false;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> providerStarts_;
};

// The pairs JSON form of the given entries, as the bytes a blob holds.
inline std::vector<uint8_t> PairsBlob(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = "{\"pairs\":[";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ",";
    text += "{\"Key\":\"" + entries[i].first + "\",\"Value\":\"" + entries[i].second + "\"}";
  }
  text += "]}";
  return {text.begin(), text.end()};
}

// Signs a console user in as the active user, standing in for the runtime's sign-in; its
// store starts and is ready once the cloud's provider starts complete (ReadyStores).
inline std::shared_ptr<Tolvane::GameCore::GameCoreRuntimeManager::User> SignInUser(engine::ConsoleUserId localId) {
  auto user = std::make_shared<Tolvane::GameCore::GameCoreRuntimeManager::User>(localId, localId);
  Tolvane::GameCore::GameCoreRuntimeManager::SetActiveUser(user);
  return user;
}

}  // namespace testsupport
