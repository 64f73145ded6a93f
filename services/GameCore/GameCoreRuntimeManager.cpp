// The cloud-save front: the save-system flag, its event and the storage operations on the
// active user's store.

#include "services/GameCore/GameCoreRuntimeManager.h"

#include <mutex>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "persistence/Platform.h"

namespace Tolvane::GameCore {

namespace {

using User = GameCoreRuntimeManager::User;
using Body = std::function<void(const std::shared_ptr<User>&)>;

// The state behind the storage front, shared by all users; each user's waiting operations sit in
// that user's own queue. The flag decides whether RunOrQueue runs an operation at once or queues
// it.
struct SaveState {
  // Recursive: the event's handlers and the queued operations run under it, and may issue
  // further operations.
  std::recursive_mutex saveLock;
  // True only between a successful store start for the active user and the next clear, by
  // CloseSaveHandler, DisposeSave or ResetState.
  bool saveSystemInitialised = false;
  engine::Event<> onSaveSystemInitialised;
};

// A function-local static is built on first use, so the state is ready even if code running during
// static initialisation reaches it.
SaveState& State() {
  static SaveState state;
  return state;
}

// Writes the flag directly instead of through SetSaveSystemInitialised, so the platform is not
// told. Users' queues are not touched here.
void ResetState() {
  SaveState& state = State();
  std::lock_guard lock(state.saveLock);
  state.saveSystemInitialised = false;
  state.onSaveSystemInitialised.Clear();
}

// The bool exists only so that its initialiser runs at static initialisation and hands ResetState
// to the engine.
const bool gameCoreRuntimeManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"GameCoreRuntimeManager", 1, nullptr, &ResetState});
  return true;
}();

// Under saveLock.
void SetSaveSystemInitialised(bool value) {
  SaveState& state = State();
  // Setting the value it already has is silent; the platform hears changes only.
  if (state.saveSystemInitialised == value) return;
  state.saveSystemInitialised = value;
  // Runs with saveLock held, so other threads' storage calls wait until the platform has finished.
  if (Platform* platform = Platform::Current()) platform->LoadSharedDataAndNotify(value);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Builds the label for the failure log: "Save : " with container save1 and blob user1.dat gives
// Save : "save1" : "user1.dat".
std::string OneBlob(const char* prefix, const std::string& containerName, const std::string& blobName) {
  return prefix + Quoted(containerName) + " : " + Quoted(blobName);
}

// Runs `body` for the active user now when the store is ready, else queues it with that user.
// `fail` answers the caller with the failure value.
void RunOrQueue(const std::string& friendlyName, Body body, const std::function<void()>& fail) {
  // The user is fixed here, once. Queued work stays in this user's queue even if another user
  // becomes active before the store is ready.
  const std::shared_ptr<User> user = GameCoreRuntimeManager::ActiveUserRecord();
  if (!user) {
    engine::Log::Error(friendlyName + " failed. No user detected.");
    fail();
    return;
  }
  {
    // The flag test and the enqueue share one hold of the lock. NotifyUserSaveInitialised sets the
    // flag and drains the queue under the same lock, so an operation cannot slip into the queue
    // just after the drain and be stranded.
    std::lock_guard lock(State().saveLock);
    if (!State().saveSystemInitialised) {
      user->EnqueueSaveOperation(std::move(body));
      return;
    }
  }
  // Runs after the manager's lock is released. If the store has gone since the test,
  // WithSaveHandler returns false and the body answers with its failure value.
  body(user);
}

}  // namespace

// Adding does not look at the flag: a subscriber that may arrive after the store became ready
// should also ask SaveSystemInitialised.
GameCoreRuntimeManager::SaveSystemEvent::Token GameCoreRuntimeManager::SaveSystemEvent::Add(
    std::function<void()> handler) {
  std::lock_guard lock(State().saveLock);
  return State().onSaveSystemInitialised.Add(std::move(handler));
}

void GameCoreRuntimeManager::SaveSystemEvent::Remove(Token token) {
  std::lock_guard lock(State().saveLock);
  State().onSaveSystemInitialised.Remove(token);
}

bool GameCoreRuntimeManager::SaveSystemInitialised() {
  std::lock_guard lock(State().saveLock);
  return State().saveSystemInitialised;
}

void GameCoreRuntimeManager::SetSaveSystemFlag(bool value) {
  std::lock_guard lock(State().saveLock);
  SetSaveSystemInitialised(value);
}

std::recursive_mutex& GameCoreRuntimeManager::SaveLock() { return State().saveLock; }

// Only the flag changes. The user's handler and queue stay as they are, and operations issued from
// now on are queued until the next successful start.
void GameCoreRuntimeManager::CloseSaveHandler() { SetSaveSystemFlag(false); }

void GameCoreRuntimeManager::NotifyUserSaveInitialised(const std::shared_ptr<User>& user, int hresult) {
  if (!Succeeded(hresult, "XGameSaveInitializeProviderAsync") || !user) return;
  // A store that finished for a user who is not active leaves the flag and that user's queue
  // alone.
  if (ActiveUserRecord() != user) return;
  SaveState& state = State();
  // Held until the queue is empty, so an operation issued meanwhile on another thread waits in
  // RunOrQueue and runs after the queued ones.
  std::lock_guard lock(state.saveLock);
  // Setting true over true would be silent, so the flag drops first; a restarted store is then
  // announced to the platform like a new one.
  SetSaveSystemInitialised(false);
  SetSaveSystemInitialised(true);
  // The flag is already true here, so an operation issued by a handler runs at once instead of
  // joining the queue.
  state.onSaveSystemInitialised.Raise();
  User::SaveOperation operation;
  while (user->DequeueSaveOperation(operation)) {
    try {
      operation(user);
    } catch (...) {
      // One failing operation must not keep the rest from running.
    }
  }
}

void GameCoreRuntimeManager::Save(const std::string& containerName, const std::string& blobName,
                                  std::vector<uint8_t> data, BoolCallback callback) {
  // The bytes are moved into the body because it may outlive this call in the queue. The callback
  // is copied, since the failure lambda below still refers to it.
  auto body = [containerName, blobName, data = std::move(data), callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.Save(containerName, blobName, data, [callback](int hresult) {
        if (callback) callback(Succeeded(hresult, "Save"));
      });
    });
    // `started` says only that a handler existed; the result of the write itself arrives through
    // the completion above.
    if (!started && callback) callback(false);
  };
  RunOrQueue(OneBlob("Save : ", containerName, blobName), std::move(body), [&callback] {
    if (callback) callback(false);
  });
}

void GameCoreRuntimeManager::FileExists(const std::string& containerName, const std::string& blobName,
                                        BoolCallback callback) {
  // Calling an empty std::function throws, so the lambdas below rely on this early return and call
  // without testing.
  if (!callback) return;
  auto body = [containerName, blobName, callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.QueryContainerBlobs(containerName, [blobName, callback](int, std::map<std::string, uint32_t> blobs) {
        // The map alone decides: with only a.dat listed, asking for b.dat counts 0 and answers
        // false.
        callback(blobs.count(blobName) != 0);
      });
    });
    if (!started) callback(false);
  };
  RunOrQueue(OneBlob("Check File Exists : ", containerName, blobName), std::move(body), [&callback] { callback(false); });
}

void GameCoreRuntimeManager::EnumerateFiles(const std::string& containerName, NamesCallback callback) {
  if (!callback) return;
  auto body = [containerName, callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.QueryContainerBlobs(containerName, [callback](int hresult, std::map<std::string, uint32_t> blobs) {
        // An empty container gets the same answer as a failed query, so a caller that receives a
        // list can count on at least one name.
        if (!Succeeded(hresult, "QueryContainerBlobs") || blobs.empty()) return callback(std::nullopt);
        std::vector<std::string> names;
        names.reserve(blobs.size());
        for (const auto& entry : blobs) names.push_back(entry.first);
        callback(std::move(names));
      });
    });
    if (!started) callback(std::nullopt);
  };
  RunOrQueue("Enumerate " + Quoted(containerName), std::move(body), [&callback] { callback(std::nullopt); });
}

void GameCoreRuntimeManager::LoadSaveData(const std::string& containerName, const std::string& blobName,
                                          BytesCallback callback) {
  if (!callback) return;
  // Drops the outcome, so Missing and Failed both reach the caller as an empty optional.
  LoadSaveDataWithOutcome(containerName, blobName,
                          [callback = std::move(callback)](LoadOutcome, std::optional<std::vector<uint8_t>> bytes) {
                            callback(std::move(bytes));
                          });
}

void GameCoreRuntimeManager::LoadSaveDataWithOutcome(const std::string& containerName, const std::string& blobName,
                                                     LoadCallback callback) {
  if (!callback) return;
  auto body = [containerName, blobName, callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.Load(containerName, blobName, [callback](int hresult, std::optional<std::vector<uint8_t>> data) {
        // Data decides first; the result code is consulted only when no bytes came back.
        if (data) return callback(LoadOutcome::Loaded, std::move(data));
        callback(hresult == engine::ConsoleBlobNotFound ? LoadOutcome::Missing : LoadOutcome::Failed, std::nullopt);
      });
    });
    if (!started) callback(LoadOutcome::Failed, std::nullopt);
  };
  RunOrQueue(OneBlob("Loaded Blob : ", containerName, blobName), std::move(body),
             [&callback] { callback(LoadOutcome::Failed, std::nullopt); });
}

void GameCoreRuntimeManager::DeleteContainer(const std::string& containerName, BoolCallback callback) {
  auto body = [containerName, callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.Delete(containerName, [callback](int hresult) {
        if (callback) callback(Succeeded(hresult, "DeleteContainer"));
      });
    });
    if (!started && callback) callback(false);
  };
  RunOrQueue("Deleted Container : " + Quoted(containerName), std::move(body), [&callback] {
    if (callback) callback(false);
  });
}

void GameCoreRuntimeManager::DeleteBlob(const std::string& containerName, const std::string& blobName,
                                        BoolCallback callback) {
  auto body = [containerName, blobName, callback](const std::shared_ptr<User>& user) {
    const bool started = user->WithSaveHandler([&](GameCoreSaveHandler& handler) {
      handler.Delete(containerName, blobName, [callback](int hresult) {
        if (callback) callback(Succeeded(hresult, "DeleteBlob"));
      });
    });
    if (!started && callback) callback(false);
  };
  RunOrQueue(OneBlob("Deleted Blob : ", containerName, blobName), std::move(body), [&callback] {
    if (callback) callback(false);
  });
}

// Slot 2 gives save2 here, user2.dat from GetMainSaveName and restore2 from
// GetRestoreContainerName. Changing a pattern makes saves stored under the old name unreachable.
std::string GameCoreRuntimeManager::GetSaveSlotContainerName(int slot) { return engine::Format("save{0}", slot); }

std::string GameCoreRuntimeManager::GetMainSaveName(int slot) { return engine::Format("user{0}.dat", slot); }

std::string GameCoreRuntimeManager::GetRestoreContainerName(int slot) { return engine::Format("restore{0}", slot); }

// ---- The user's store ----

void GameCoreRuntimeManager::User::EnqueueSaveOperation(SaveOperation operation) {
  std::lock_guard lock(saveQueueLock);
  saveQueue.push_back(std::move(operation));
}

// Moves the operation out so that it runs without saveQueueLock. That mutex is not recursive, so
// an operation run under it could not enqueue another.
bool GameCoreRuntimeManager::User::DequeueSaveOperation(SaveOperation& operation) {
  std::lock_guard lock(saveQueueLock);
  if (saveQueue.empty()) return false;
  operation = std::move(saveQueue.front());
  saveQueue.pop_front();
  return true;
}

size_t GameCoreRuntimeManager::User::QueuedSaveOperations() const {
  std::lock_guard lock(saveQueueLock);
  return saveQueue.size();
}

// Holding saveLock through the call keeps DisposeSave or a reinitialise on another thread from
// disposing the handler halfway.
bool GameCoreRuntimeManager::User::WithSaveHandler(const std::function<void(GameCoreSaveHandler&)>& call) {
  std::lock_guard lock(saveLock);
  if (!saveHandler) return false;
  call(*saveHandler);
  return true;
}

// The returned pointer keeps the object alive but does not stop another thread from disposing the
// handler; WithSaveHandler does.
std::shared_ptr<GameCoreSaveHandler> GameCoreRuntimeManager::User::SaveHandler() const {
  std::lock_guard lock(saveLock);
  return saveHandler;
}

void GameCoreRuntimeManager::User::InitialiseSaveSystem(bool reinitialise) {
  if (IsDisposed()) return;
  // Read before the user's save lock: userLock is never taken under it.
  const engine::ConsoleUserHandle handle = UserHandle();
  const std::string scid = GameCoreRuntimeManager::SCID();
  std::lock_guard lock(saveLock);
  if (reinitialise) {
    if (saveHandler) saveHandler->Dispose();
    saveHandler.reset();
  } else if (saveHandler) {
    // A handler that is still starting counts too, so repeated calls do not begin a second start.
    return;
  }
  std::shared_ptr<GameCoreSaveHandler> handler = GameCoreSaveHandler::Create();
  // Stored before the start begins, because the completion compares its own handler with this
  // field to recognise a replaced start.
  saveHandler = handler;
  saveInitialised = false;
  // Weak references, so a pending start keeps neither the user nor the handler alive.
  std::weak_ptr<User> weakUser = weak_from_this();
  std::weak_ptr<GameCoreSaveHandler> weakHandler = handler;
  handler->InitializeAsync(handle, scid, [weakUser, weakHandler](int hresult) {
    const std::shared_ptr<User> user = weakUser.lock();
    if (!user) return;
    {
      std::lock_guard inner(user->saveLock);
      // A start replaced since answers for nobody.
      if (user->saveHandler != weakHandler.lock()) return;
      if (Succeeded(hresult, "InitializeAsync")) {
        user->saveInitialised = true;
      } else {
        // Dropping the failed handler lets a later call without `reinitialise` try again.
        user->saveHandler.reset();
      }
    }
    // Placed after the inner scope so that this callback's hold on the user's lock ends before the
    // manager's locks are taken.
    NotifyUserSaveInitialised(user, hresult);
  });
}

void GameCoreRuntimeManager::User::DisposeSave() {
  {
    std::lock_guard lock(saveLock);
    // With nothing to stop, the save-system flag is left alone as well.
    if (!saveInitialised && !saveHandler) return;
    saveInitialised = false;
    if (saveHandler) saveHandler->Dispose();
    saveHandler.reset();
  }
  std::lock_guard lock(userLock);
  // Compared under userLock so the active user cannot change between the test and the clear.
  // Stopping another user's store leaves the flag set.
  if (activeUser.get() == this) SetSaveSystemFlag(false);
}

}  // namespace Tolvane::GameCore
