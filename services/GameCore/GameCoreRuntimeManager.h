#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IConsoleRuntime.h"

namespace Tolvane::GameCore {

// The static front of the console runtime: the engaged user and the cloud-save store of that
// user. Not a component; its state lives for the engine run (a fresh engine starts with no
// user and the save system not ready).
//
// Storage operations issued before the active user's store is ready wait in that user's
// queue and run in order once it is; an operation belongs to the user active when it was
// issued. Completions run on the thread that finishes the cloud call (inside the console
// runtime's Dispatch); callers that need the main thread hand over themselves.
class GameCoreRuntimeManager final {
 public:
  using BytesCallback = std::function<void(std::optional<std::vector<uint8_t>>)>;
  using BoolCallback = std::function<void(bool)>;
  // How a read ended: the blob came back, the store answered that it has no such blob, or
  // the store was not read (no user, no store, a failed read).
  enum class LoadOutcome { Loaded, Missing, Failed };
  using LoadCallback = std::function<void(LoadOutcome, std::optional<std::vector<uint8_t>>)>;

  GameCoreRuntimeManager() = delete;

  // The active user's cloud store is usable. Every change tells the current platform through
  // LoadSharedDataAndNotify.
  static bool SaveSystemInitialised();
  // Clears the save-system flag.
  static void CloseSaveHandler();

  // The engaged user; 0 for none. Choosing another user clears the save-system flag and
  // drops what the previous user had queued.
  static engine::ConsoleUserId ActiveUser();
  static void SetActiveUser(engine::ConsoleUserId user);
  // A user's cloud store finished starting. For the active user and a success: the flag goes
  // false then true (the platform hears both when it was set), then the queue runs.
  static void NotifyUserSaveInitialised(engine::ConsoleUserId user, engine::ConsoleResult hresult);

  // Writes one blob; the callback (may be empty) hears whether the store took it.
  static void Save(const std::string& containerName, const std::string& blobName, std::vector<uint8_t> data,
                   BoolCallback callback);
  // Reads one blob; none when it is missing or unreadable. Nothing at all without a callback.
  static void LoadSaveData(const std::string& containerName, const std::string& blobName, BytesCallback callback);
  // The same read, telling a blob that does not exist from one that could not be read.
  static void LoadSaveDataWithOutcome(const std::string& containerName, const std::string& blobName,
                                      LoadCallback callback);
};

}  // namespace Tolvane::GameCore
