#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/IConsoleRuntime.h"

namespace testsupport {

// A console runtime whose cloud-save store is a map of containers of blobs. Reads and writes
// complete inside Dispatch, in the order issued; a read of a container listed in
// `failingContainers` fails. Nothing else of the runtime is present.
class ScriptedCloudStore final : public engine::IConsoleRuntime {
 public:
  using Container = std::map<std::string, std::vector<uint8_t>>;

  std::map<std::string, Container, std::less<>> containers;
  std::vector<std::string> failingContainers;
  int reads = 0;
  int writes = 0;

  bool IsPresent() const override { return true; }
  engine::ConsoleResult Initialize() override { return engine::ConsoleOk; }
  void Uninitialize() override {}

  void Dispatch() override {
    std::vector<std::function<void()>> due = std::move(pending_);
    pending_.clear();
    for (auto& completion : due) completion();
  }
  bool HasPending() const { return !pending_.empty(); }

  void ReadBlobsAsync(std::string_view container, std::vector<std::string> names,
                      std::function<void(engine::ConsoleResult, std::vector<engine::ConsoleSaveBlob>)> done) override {
    ++reads;
    pending_.push_back([this, container = std::string(container), names = std::move(names), done = std::move(done)] {
      for (const std::string& failing : failingContainers) {
        if (failing == container) return done(-2, {});
      }
      std::vector<engine::ConsoleSaveBlob> found;
      auto it = containers.find(container);
      if (it != containers.end()) {
        for (const std::string& name : names) {
          if (auto blob = it->second.find(name); blob != it->second.end()) found.push_back({name, blob->second});
        }
      }
      done(engine::ConsoleOk, std::move(found));
    });
  }
  void SubmitUpdateAsync(std::string_view container, std::vector<engine::ConsoleSaveBlob> blobWrites,
                         std::vector<std::string> deletes, std::function<void(engine::ConsoleResult)> done) override {
    ++writes;
    pending_.push_back([this, container = std::string(container), blobWrites = std::move(blobWrites),
                        deletes = std::move(deletes), done = std::move(done)] {
      Container& target = containers[container];
      for (const engine::ConsoleSaveBlob& blob : blobWrites) target[blob.name] = blob.bytes;
      for (const std::string& name : deletes) target.erase(name);
      if (done) done(engine::ConsoleOk);
    });
  }

  engine::ConsoleResult GetTitleId(uint32_t&) override { return engine::ConsoleNotPresent; }
  engine::ConsoleResult InitializeLive(std::string_view) override { return engine::ConsoleNotPresent; }
  void AddUserAsync(engine::ConsoleAddUserOptions,
                    std::function<void(engine::ConsoleResult, engine::ConsoleUserHandle)>) override {}
  engine::ConsoleResult GetLocalId(engine::ConsoleUserHandle, engine::ConsoleUserId&) override {
    return engine::ConsoleNotPresent;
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
  void InitializeSaveProviderAsync(engine::ConsoleUserId, std::function<void(engine::ConsoleResult)>) override {}
  void CloseSaveProvider() override {}
  std::vector<std::string> ContainerNames() const override {
    std::vector<std::string> names;
    for (const auto& entry : containers) names.push_back(entry.first);
    return names;
  }
  void DeleteContainerAsync(std::string_view, std::function<void(engine::ConsoleResult)>) override {}
  void RemainingQuotaAsync(std::function<void(engine::ConsoleResult, int64_t)>) override {}

 private:
  std::vector<std::function<void()>> pending_;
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

}  // namespace testsupport
