#include "services/GameCore/GameCoreRuntimeManager.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/StoreServices.h"
#include "persistence/Platform.h"

namespace Tolvane::GameCore {

namespace {

using Operation = std::function<void()>;

struct SaveState {
  // Recursive: queued operations run under it, and one of them may issue another.
  std::recursive_mutex saveLock;
  bool saveSystemInitialised = false;
  engine::ConsoleUserId activeUser = 0;
  std::map<engine::ConsoleUserId, std::deque<Operation>> saveQueues;
};

SaveState& State() {
  static SaveState state;
  return state;
}

void ResetState() {
  SaveState& state = State();
  std::lock_guard lock(state.saveLock);
  state.saveSystemInitialised = false;
  state.activeUser = 0;
  state.saveQueues.clear();
}

const bool registered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"GameCoreRuntimeManager", 1, nullptr, &ResetState});
  return true;
}();

// Under saveLock.
void SetSaveSystemInitialised(bool value) {
  SaveState& state = State();
  if (state.saveSystemInitialised == value) return;
  state.saveSystemInitialised = value;
  if (Platform* platform = Platform::Current()) platform->LoadSharedDataAndNotify(value);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Runs `body` now when the store is ready, else queues it for the active user. `fail` answers
// the caller when there is no user at all.
void RunOrQueue(const std::string& friendlyName, Operation body, const Operation& fail) {
  SaveState& state = State();
  std::unique_lock lock(state.saveLock);
  if (state.activeUser == 0) {
    lock.unlock();
    engine::Log::Error(friendlyName + " failed. No user detected.");
    fail();
    return;
  }
  if (!state.saveSystemInitialised) {
    state.saveQueues[state.activeUser].push_back(std::move(body));
    return;
  }
  lock.unlock();
  body();
}

}  // namespace

bool GameCoreRuntimeManager::SaveSystemInitialised() {
  std::lock_guard lock(State().saveLock);
  return State().saveSystemInitialised;
}

void GameCoreRuntimeManager::SetSaveSystemFlag(bool value) {
  std::lock_guard lock(State().saveLock);
  SetSaveSystemInitialised(value);
}

void GameCoreRuntimeManager::CloseSaveHandler() {
  std::lock_guard lock(State().saveLock);
  SetSaveSystemInitialised(false);
}

engine::ConsoleUserId GameCoreRuntimeManager::ActiveUser() {
  std::lock_guard lock(State().saveLock);
  return State().activeUser;
}

void GameCoreRuntimeManager::SetActiveUser(engine::ConsoleUserId user) {
  SaveState& state = State();
  std::lock_guard lock(state.saveLock);
  if (state.activeUser == user) return;
  // What the previous user queued is never run for the new one.
  state.saveQueues.erase(state.activeUser);
  state.activeUser = user;
  SetSaveSystemInitialised(false);
}

void GameCoreRuntimeManager::NotifyUserSaveInitialised(engine::ConsoleUserId user, engine::ConsoleResult hresult) {
  SaveState& state = State();
  if (hresult < 0 || user == 0) return;
  std::lock_guard lock(state.saveLock);
  if (user != state.activeUser) return;
  SetSaveSystemInitialised(false);
  SetSaveSystemInitialised(true);
  auto found = state.saveQueues.find(user);
  if (found == state.saveQueues.end()) return;
  std::deque<Operation> queued = std::move(found->second);
  state.saveQueues.erase(found);
  for (Operation& operation : queued) {
    try {
      operation();
    } catch (...) {
      // One failing operation must not keep the rest from running.
    }
  }
}

void GameCoreRuntimeManager::Save(const std::string& containerName, const std::string& blobName,
                                  std::vector<uint8_t> data, BoolCallback callback) {
  const std::string friendlyName = "Save : " + Quoted(containerName) + " : " + Quoted(blobName);
  auto body = [containerName, blobName, data = std::move(data), callback]() mutable {
    std::vector<engine::ConsoleSaveBlob> writes;
    writes.push_back(engine::ConsoleSaveBlob{blobName, std::move(data)});
    engine::StoreServices::Console().SubmitUpdateAsync(containerName, std::move(writes), {},
                                                      [callback](engine::ConsoleResult result) {
                                                        if (callback) callback(result >= 0);
                                                      });
  };
  RunOrQueue(friendlyName, std::move(body), [&callback] {
    if (callback) callback(false);
  });
}

void GameCoreRuntimeManager::LoadSaveData(const std::string& containerName, const std::string& blobName,
                                          BytesCallback callback) {
  if (!callback) return;
  LoadSaveDataWithOutcome(containerName, blobName,
                          [callback = std::move(callback)](LoadOutcome, std::optional<std::vector<uint8_t>> bytes) {
                            callback(std::move(bytes));
                          });
}

void GameCoreRuntimeManager::LoadSaveDataWithOutcome(const std::string& containerName, const std::string& blobName,
                                                     LoadCallback callback) {
  if (!callback) return;
  const std::string friendlyName = "Loaded Blob : " + Quoted(containerName) + " : " + Quoted(blobName);
  auto body = [containerName, blobName, callback] {
    engine::StoreServices::Console().ReadBlobsAsync(
        containerName, {blobName},
        [blobName, callback](engine::ConsoleResult result, std::vector<engine::ConsoleSaveBlob> blobs) {
          if (result < 0) return callback(LoadOutcome::Failed, std::nullopt);
          for (engine::ConsoleSaveBlob& blob : blobs) {
            if (blob.name == blobName) return callback(LoadOutcome::Loaded, std::move(blob.bytes));
          }
          callback(LoadOutcome::Missing, std::nullopt);
        });
  };
  RunOrQueue(friendlyName, std::move(body), [&callback] { callback(LoadOutcome::Failed, std::nullopt); });
}

}  // namespace Tolvane::GameCore
