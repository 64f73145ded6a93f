#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Executor.h"
#include "engine/platform/IConsoleRuntime.h"

namespace Tolvane::GameCore {

// One console user's connection to the cloud-save store: turns each request into the runtime's
// container, update and blob calls and reports every outcome with the runtime's result code.
// Queries, reads and writes run on worker tasks; quota and deletions on the caller's thread;
// asynchronous completions on the console dispatch thread. Callbacks run on whichever of these
// finished the operation.
//
// The provider stays open until the operations in flight have completed, even after Dispose;
// what completes after Dispose calls nobody back. Always held by shared_ptr (Create): worker
// tasks and completions keep the handler alive.
class GameCoreSaveHandler final : public std::enable_shared_from_this<GameCoreSaveHandler> {
 public:
  using InitializeCallback = std::function<void(int hresult)>;
  using GetQuotaCallback = std::function<void(int hresult, int64_t remainingQuota)>;
  using QueryContainersCallback = std::function<void(int hresult, std::vector<std::string> containerNames)>;
  using QueryBlobsCallback = std::function<void(int hresult, std::map<std::string, uint32_t> blobSizes)>;
  using LoadCallback = std::function<void(int hresult, std::optional<std::vector<uint8_t>> blobData)>;
  using SaveCallback = std::function<void(int hresult)>;
  using DeleteCallback = std::function<void(int hresult)>;
  using UpdateCallback = std::function<void(int hresult)>;
  // Blobs to write, in the order they are submitted.
  using BlobMap = std::vector<engine::ConsoleSaveBlob>;

  static std::shared_ptr<GameCoreSaveHandler> Create();
  // Releases what Dispose releases when the handler was never disposed.
  ~GameCoreSaveHandler();
  GameCoreSaveHandler(const GameCoreSaveHandler&) = delete;
  GameCoreSaveHandler& operator=(const GameCoreSaveHandler&) = delete;

  // The pool the handlers' worker tasks run on; a test installs a manual one. Empty restores
  // the standard thread pool.
  static std::shared_ptr<engine::Executor> Workers();
  static void SetWorkers(std::shared_ptr<engine::Executor> workers);

  // Starts the provider; nothing (not even the callback) while a start is under way, once
  // started, or once disposed.
  void InitializeAsync(engine::ConsoleUserHandle userHandle, const std::string& scid, InitializeCallback callback);
  void GetQuotaAsync(GetQuotaCallback callback);
  void QueryContainers(const std::string& containerNamePrefix, QueryContainersCallback callback);
  void QueryContainerBlobs(const std::string& containerName, QueryBlobsCallback callback);
  void Load(const std::string& containerName, const std::string& blobName, LoadCallback callback);
  void Save(const std::string& containerName, const std::string& blobName, std::vector<uint8_t> blobData,
            SaveCallback callback);
  // The whole container.
  void Delete(const std::string& containerName, DeleteCallback callback);
  void Delete(const std::string& containerName, const std::string& blobName, DeleteCallback callback);
  void Delete(const std::string& containerName, const std::vector<std::string>& blobNames, DeleteCallback callback);
  // One update of the container; either collection may be absent.
  void Update(const std::string& containerName, std::optional<BlobMap> blobsToSave,
              std::optional<std::vector<std::string>> blobsToDelete, UpdateCallback callback);

  void StartOperation();
  void FinishOperation();
  void Dispose();

  bool IsInitialised() const { return isInitialised.load(); }
  int32_t ActiveOperations() const { return activeOperations.load(); }
  bool IsDisposed() const { return isDisposed.load(); }

 private:
  GameCoreSaveHandler() = default;
  // Runs `task` on a worker with the handler kept alive.
  void OnWorker(std::function<void(const std::shared_ptr<GameCoreSaveHandler>&)> task);

  // Counts one operation; the returned callback calls `callback` (unless disposed by then),
  // then drops the count.
  template <class... Args>
  std::function<void(Args...)> Counted(std::function<void(Args...)> callback);
  // The update steps, for an operation already counted.
  void SubmitUpdate(const std::string& containerName, const std::optional<BlobMap>& blobsToSave,
                    const std::optional<std::vector<std::string>>& blobsToDelete,
                    const std::function<void(int)>& done);
  engine::ConsoleSaveProviderHandle Provider();
  // Closes the provider once disposed and idle.
  void ReleaseProviderIfIdle();
  void Release();

  // Guards the two handles: the provider may be closed by whichever thread ends the last operation.
  std::mutex handleLock;
  engine::ConsoleUserHandle m_userHandle = 0;
  engine::ConsoleSaveProviderHandle m_gameSaveProviderHandle = 0;
  std::atomic<bool> isInitialised{false};
  std::atomic<int32_t> activeOperations{0};
  std::atomic<bool> isInitialising{false};
  std::atomic<bool> isDisposed{false};
};

}  // namespace Tolvane::GameCore
