/*
 * Turns each save request into console runtime calls and keeps the save provider open for as long
 * as an operation may use it. A request wraps its callback with Counted on the calling thread,
 * which raises activeOperations, then calls the runtime directly or posts a task to the shared
 * worker pool; running the wrapped callback ends the operation. Dispose and the end of an
 * operation both go through ReleaseProviderIfIdle, which closes the provider once the handler is
 * disposed and the count is zero. Requests have a provider to work on only after InitializeAsync
 * has completed successfully. handleLock covers just the reading and swapping of the two handles,
 * never a runtime call.
 */
#include "services/GameCore/GameCoreSaveHandler.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/ThreadPoolExecutor.h"
#include "engine/platform/StoreServices.h"

namespace Tolvane::GameCore {

namespace {

engine::IConsoleRuntime& Runtime() { return engine::StoreServices::Console(); }

bool Succeeded(int hresult) { return engine::ConsoleSucceeded(hresult); }

// An empty executor means the standard pool has yet to be created; Workers does that on first
// demand.
struct WorkerPool {
  std::mutex lock;
  std::shared_ptr<engine::Executor> executor;
};

WorkerPool& Pool() {
  static WorkerPool pool;
  return pool;
}

// A fresh engine run starts with the standard pool; the old one finishes its tasks first.
const bool gameCoreSaveHandlerRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"GameCoreSaveHandler", 2, nullptr, [] { GameCoreSaveHandler::SetWorkers(nullptr); }});
  return true;
}();

}  // namespace

// Creation happens under the lock, so two first callers get the same pool. The returned shared_ptr
// keeps that pool alive for the caller even if SetWorkers swaps it out meanwhile.
std::shared_ptr<engine::Executor> GameCoreSaveHandler::Workers() {
  WorkerPool& pool = Pool();
  std::lock_guard lock(pool.lock);
  if (!pool.executor) pool.executor = std::make_shared<engine::ThreadPoolExecutor>(2);
  return pool.executor;
}

void GameCoreSaveHandler::SetWorkers(std::shared_ptr<engine::Executor> workers) {
  // Declared outside the locked block so the old pool outlives the lock. If it ended under the
  // lock, a queued task calling Workers() would wait for a lock whose holder is waiting for that
  // task.
  std::shared_ptr<engine::Executor> previous;
  {
    WorkerPool& pool = Pool();
    std::lock_guard lock(pool.lock);
    previous = std::exchange(pool.executor, std::move(workers));
  }
  // Destroyed outside the lock: a pool runs its queued tasks before it ends.
  previous.reset();
}

std::shared_ptr<GameCoreSaveHandler> GameCoreSaveHandler::Create() {
  // The constructor is private, so std::make_shared cannot reach it. Shared ownership is required
  // because Counted, OnWorker and InitializeAsync call shared_from_this().
  return std::shared_ptr<GameCoreSaveHandler>(new GameCoreSaveHandler());
}

GameCoreSaveHandler::~GameCoreSaveHandler() {
  Release();
  // Nothing is in flight any more: every operation holds the handler.
  engine::ConsoleSaveProviderHandle provider = 0;
  {
    std::lock_guard lock(handleLock);
    // Yields 0 if Release has already closed the provider, so it is not closed twice.
    provider = std::exchange(m_gameSaveProviderHandle, 0);
  }
  if (provider != 0) Runtime().CloseSaveProvider(provider);
}

// Each call of the returned callback lowers the count by one, so an operation must call it exactly
// once on every path, failures included. Without that call, the count would stay up and hold the
// provider open after Dispose.
template <class... Args>
std::function<void(Args...)> GameCoreSaveHandler::Counted(std::function<void(Args...)> callback) {
  StartOperation();
  return [self = shared_from_this(), callback = std::move(callback)](Args... args) {
    // A destructor drops the count, so it happens after the callback returns and also when the
    // callback is skipped or throws.
    struct Finish {
      GameCoreSaveHandler* handler;
      ~Finish() { handler->FinishOperation(); }
    } finish{self.get()};
    // Disposal is checked when the result arrives, not when the request was made; an empty
    // callback is skipped but still counted.
    if (!self->isDisposed && callback) callback(std::move(args)...);
  };
}

void GameCoreSaveHandler::OnWorker(std::function<void(const std::shared_ptr<GameCoreSaveHandler>&)> task) {
  Workers()->Post([self = shared_from_this(), task = std::move(task)] { task(self); });
}

// Gives 0 while no provider is held. The value is a copy, and it is the operation count, not the
// lock, that keeps the handle open during the runtime call.
engine::ConsoleSaveProviderHandle GameCoreSaveHandler::Provider() {
  std::lock_guard lock(handleLock);
  return m_gameSaveProviderHandle;
}

void GameCoreSaveHandler::StartOperation() { ++activeOperations; }

void GameCoreSaveHandler::FinishOperation() {
  // Lowered before the check; otherwise the last operation would still count itself and leave the
  // provider open.
  --activeOperations;
  ReleaseProviderIfIdle();
}

// Example: with two loads out, Dispose finds a count of 2 and leaves the provider open; the first
// load to end makes it 1, the second makes it 0 and closes the provider. Two threads may both see
// 0, but the exchange under the lock gives the handle to only one of them.
void GameCoreSaveHandler::ReleaseProviderIfIdle() {
  if (!isDisposed || activeOperations.load() != 0) return;
  engine::ConsoleSaveProviderHandle provider = 0;
  {
    std::lock_guard lock(handleLock);
    provider = std::exchange(m_gameSaveProviderHandle, 0);
  }
  if (provider != 0) Runtime().CloseSaveProvider(provider);
}

void GameCoreSaveHandler::InitializeAsync(engine::ConsoleUserHandle userHandle, const std::string& scid,
                                          InitializeCallback callback) {
  if (isInitialising || isInitialised || isDisposed) return;
  isInitialising = true;
  engine::ConsoleUserHandle previousUser = 0;
  engine::ConsoleSaveProviderHandle previousProvider = 0;
  {
    std::lock_guard lock(handleLock);
    previousUser = std::exchange(m_userHandle, 0);
    previousProvider = std::exchange(m_gameSaveProviderHandle, 0);
  }
  if (previousProvider != 0) Runtime().CloseSaveProvider(previousProvider);
  if (previousUser != 0) Runtime().CloseUserHandle(previousUser);

  // The handler keeps its own duplicate and closes only that; the caller's userHandle is never
  // closed here.
  engine::ConsoleUserHandle duplicate = 0;
  const engine::ConsoleResult duplicated = Runtime().DuplicateUserHandle(userHandle, duplicate);
  // The start stays marked as under way: the handler takes no second one.
  if (!Succeeded(duplicated)) {
    // Runs on the caller's thread, before InitializeAsync returns.
    if (callback) callback(duplicated);
    return;
  }
  {
    std::lock_guard lock(handleLock);
    m_userHandle = duplicate;
  }
  // The start is not counted in activeOperations, so its completion keeps the handler alive
  // through self and deals with disposal itself.
  Runtime().InitializeSaveProviderAsync(
      duplicate, scid, false,
      [self = shared_from_this(), callback = std::move(callback)](engine::ConsoleResult hresult,
                                                                  engine::ConsoleSaveProviderHandle provider) {
        // The disposed check and the store share one lock. Release sets isDisposed before
        // ReleaseProviderIfIdle takes this lock, so either the provider is stored in time for the
        // disposal path to find it, or disposal is seen here and the provider is closed below.
        bool disposed = false;
        {
          std::lock_guard lock(self->handleLock);
          disposed = self->isDisposed;
          if (!disposed) self->m_gameSaveProviderHandle = provider;
        }
        // Disposed while starting: the provider is nobody's.
        if (disposed && provider != 0) Runtime().CloseSaveProvider(provider);
        self->isInitialising = false;
        self->isInitialised = true;
        // Both flags are set by now, so the callback sees IsInitialised() return true whatever the
        // outcome; only hresult tells whether the provider started.
        if (!disposed && callback) callback(hresult);
      });
}

void GameCoreSaveHandler::GetQuotaAsync(GetQuotaCallback callback) {
  if (isDisposed) return;
  Runtime().RemainingQuotaAsync(Provider(), Counted(std::move(callback)));
}

void GameCoreSaveHandler::QueryContainers(const std::string& containerNamePrefix, QueryContainersCallback callback) {
  if (isDisposed) return;
  // Counted runs while the capture is built, on the caller's thread, so the operation already
  // counts while its task waits in the queue.
  OnWorker([prefix = containerNamePrefix, done = Counted(std::move(callback))](const auto& self) {
    std::vector<engine::ConsoleSaveContainerInfo> infos;
    const engine::ConsoleResult hresult = Runtime().EnumerateContainerInfoByName(self->Provider(), prefix, infos);
    std::vector<std::string> names;
    if (Succeeded(hresult)) {
      names.reserve(infos.size());
      for (engine::ConsoleSaveContainerInfo& info : infos) names.push_back(std::move(info.name));
    }
    done(hresult, std::move(names));
  });
}

void GameCoreSaveHandler::QueryContainerBlobs(const std::string& containerName, QueryBlobsCallback callback) {
  if (isDisposed) return;
  OnWorker([containerName, done = Counted(std::move(callback))](const auto& self) {
    engine::ConsoleSaveContainerHandle container = 0;
    const engine::ConsoleResult opened = Runtime().CreateContainer(self->Provider(), containerName, container);
    // No container was opened, so there is none to close.
    if (!Succeeded(opened)) return done(opened, {});
    std::vector<engine::ConsoleSaveBlobInfo> infos;
    const engine::ConsoleResult hresult = Runtime().EnumerateBlobInfo(container, infos);
    std::map<std::string, uint32_t> blobs;
    if (Succeeded(hresult)) {
      // Keyed by name: the result is sorted, and a repeated name would keep the last size.
      for (engine::ConsoleSaveBlobInfo& info : infos) blobs[std::move(info.name)] = info.size;
    }
    // Closed before done, because done may end the last operation and close the provider the
    // container came from.
    Runtime().CloseContainer(container);
    done(hresult, std::move(blobs));
  });
}

void GameCoreSaveHandler::Load(const std::string& containerName, const std::string& blobName, LoadCallback callback) {
  if (isDisposed) return;
  OnWorker([containerName, blobName, done = Counted(std::move(callback))](const auto& self) {
    engine::ConsoleSaveContainerHandle container = 0;
    const engine::ConsoleResult opened = Runtime().CreateContainer(self->Provider(), containerName, container);
    if (!Succeeded(opened)) return done(opened, std::nullopt);
    // The worker task returns while the read is still out. The container must stay open until the
    // completion closes it, and the copied done keeps the handler alive and counted.
    Runtime().ReadBlobDataAsync(
        container, {blobName},
        [container, done](engine::ConsoleResult hresult, std::vector<engine::ConsoleSaveBlob> blobs) {
          std::optional<std::vector<uint8_t>> data;
          // One name was requested, so only the first blob matters. A stored blob of zero bytes
          // gives an empty vector, while a failure or no blob gives nullopt.
          if (Succeeded(hresult) && !blobs.empty()) data = std::move(blobs.front().bytes);
          Runtime().CloseContainer(container);
          done(hresult, std::move(data));
        });
  });
}

void GameCoreSaveHandler::Save(const std::string& containerName, const std::string& blobName,
                               std::vector<uint8_t> blobData, SaveCallback callback) {
  if (isDisposed) return;
  BlobMap blobs;
  blobs.push_back(engine::ConsoleSaveBlob{blobName, std::move(blobData)});
  OnWorker([containerName, blobs = std::move(blobs), done = Counted(std::move(callback))](const auto& self) {
    self->SubmitUpdate(containerName, blobs, std::nullopt, done);
  });
}

void GameCoreSaveHandler::Delete(const std::string& containerName, DeleteCallback callback) {
  if (isDisposed) return;
  Runtime().DeleteContainerAsync(Provider(), containerName, Counted(std::move(callback)));
}

void GameCoreSaveHandler::Delete(const std::string& containerName, const std::string& blobName,
                                 DeleteCallback callback) {
  // The explicit vector type selects the overload below, which becomes an Update with nothing to
  // write and one name to delete.
  Delete(containerName, std::vector<std::string>{blobName}, std::move(callback));
}

void GameCoreSaveHandler::Delete(const std::string& containerName, const std::vector<std::string>& blobNames,
                                 DeleteCallback callback) {
  Update(containerName, std::nullopt, blobNames, std::move(callback));
}

void GameCoreSaveHandler::Update(const std::string& containerName, std::optional<BlobMap> blobsToSave,
                                 std::optional<std::vector<std::string>> blobsToDelete, UpdateCallback callback) {
  if (isDisposed) return;
  // Unlike Save, this prepares the update on the caller's thread, so a refused step calls back
  // before Update returns.
  SubmitUpdate(containerName, blobsToSave, blobsToDelete, Counted(std::move(callback)));
}

// Every path calls done once, as the count requires. The reference parameters are used only during
// the call; the completion takes its own copy of done.
void GameCoreSaveHandler::SubmitUpdate(const std::string& containerName, const std::optional<BlobMap>& blobsToSave,
                                       const std::optional<std::vector<std::string>>& blobsToDelete,
                                       const std::function<void(int)>& done) {
  engine::IConsoleRuntime& runtime = Runtime();
  engine::ConsoleSaveContainerHandle container = 0;
  const engine::ConsoleResult opened = runtime.CreateContainer(Provider(), containerName, container);
  if (!Succeeded(opened)) return done(opened);
  engine::ConsoleSaveUpdateHandle update = 0;
  // The container's name is also its display name.
  const engine::ConsoleResult created = runtime.CreateUpdate(container, containerName, update);
  if (!Succeeded(created)) {
    runtime.CloseContainer(container);
    return done(created);
  }
  // Abandons the whole update: if the second of three writes is refused, the third is not tried,
  // SubmitUpdateAsync is not reached, and done gets the second write's code.
  auto refuse = [&](engine::ConsoleResult hresult) {
    runtime.CloseUpdate(update);
    runtime.CloseContainer(container);
    done(hresult);
  };
  // An absent collection and an empty one both add nothing; the update is submitted either way.
  if (blobsToSave) {
    for (const engine::ConsoleSaveBlob& blob : *blobsToSave) {
      const engine::ConsoleResult written = runtime.SubmitBlobWrite(update, blob.name, blob.bytes);
      if (!Succeeded(written)) return refuse(written);
    }
  }
  if (blobsToDelete) {
    for (const std::string& name : *blobsToDelete) {
      const engine::ConsoleResult deleted = runtime.SubmitBlobDelete(update, name);
      if (!Succeeded(deleted)) return refuse(deleted);
    }
  }
  // Both handles stay open until the submission completes, and the completion closes them before
  // done can release the provider.
  runtime.SubmitUpdateAsync(update, [update, container, done](engine::ConsoleResult hresult) {
    Runtime().CloseUpdate(update);
    Runtime().CloseContainer(container);
    done(hresult);
  });
}

void GameCoreSaveHandler::Dispose() { Release(); }

void GameCoreSaveHandler::Release() {
  // The exchange lets only the first call through, so Dispose followed by the destructor releases
  // the user once. Setting the flag before the idle check matters: an operation ending at the same
  // moment either sees the flag and closes the provider, or has already lowered the count this
  // call reads.
  if (isDisposed.exchange(true)) return;
  engine::ConsoleUserHandle user = 0;
  {
    std::lock_guard lock(handleLock);
    user = std::exchange(m_userHandle, 0);
  }
  if (user != 0) Runtime().CloseUserHandle(user);
  // Operations in flight still use the provider; the last one to finish closes it.
  ReleaseProviderIfIdle();
}

}  // namespace Tolvane::GameCore
