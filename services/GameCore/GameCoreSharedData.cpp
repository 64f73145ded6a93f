#include "services/GameCore/GameCoreSharedData.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/CoreLoop.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "services/GameCore/GameCoreSaveHandler.h"

namespace Tolvane::GameCore {

GameCoreSharedData::GameCoreSharedData(std::string containerName, std::string blobName)
    : container(std::move(containerName)), fileName(std::move(blobName)) {
  LoadData(nullptr);
}

void GameCoreSharedData::LoadData(Callback callback) {
  {
    std::lock_guard lock(loadLock);
    if (callback) onDataLoaded.push_back(std::move(callback));
    if (dataRequested) return;
    dataRequested = true;
    hasLoaded = false;
  }
  // The load stays under way for good: nothing can be read without both names.
  if (container.empty()) {
    engine::Log::Error("Unable to load shared data. Missing container name.");
    return;
  }
  if (fileName.empty()) {
    engine::Log::Error("Unable to load shared data. Missing file name.");
    return;
  }
  // A store destroyed while its read is out ignores the answer.
  std::weak_ptr<int> alive = lifetime;
  using Outcome = GameCoreRuntimeManager::LoadOutcome;
  auto completion = [this, alive, containerName = container, blobName = fileName](
                        Outcome outcome, std::optional<std::vector<uint8_t>> bytes) {
    // Off the main thread: the map game code reads is left alone; a new one is filled here
    // and swapped in by the finishing step.
    Dictionary loadedPairs;
    bool loaded = false;
    if (bytes) {
      if (std::optional<std::string> json = BytesToJson(std::span<const uint8_t>(*bytes), false)) {
        Parser parser;
        loaded = parser.LoadFromJSON(*json);
        if (loaded) loadedPairs = parser.SharedData();
      }
    }
    if (!loaded) engine::Log::Error("Failed to load data " + containerName + " " + blobName);
    // Only a blob that is not there yet may be written over; one that could not be read
    // (or not understood) keeps its stored contents.
    const bool keepStored = !loaded && outcome != Outcome::Missing;
    CoreLoop::InvokeSafe([this, alive, keepStored, loadedPairs = std::move(loadedPairs)]() mutable {
      if (alive.expired()) return;
      sharedData = std::move(loadedPairs);
      lastLoadFailed = keepStored;
      OnLoadCompleted();
    });
  };
  GameCoreSaveHandler::Workers()->Post([containerName = container, blobName = fileName, completion] {
    GameCoreRuntimeManager::LoadSaveDataWithOutcome(containerName, blobName, completion);
  });
}

void GameCoreSharedData::OnLoadCompleted() {
  std::vector<Callback> callbacks;
  {
    std::lock_guard lock(loadLock);
    callbacks = std::move(onDataLoaded);
    onDataLoaded.clear();
    hasLoaded = true;
    dataRequested = false;
  }
  for (Callback& callback : callbacks) callback();
}

void GameCoreSharedData::ImportData(const ISharedData* otherData) {
  {
    std::lock_guard lock(loadLock);
    if (!hasLoaded) {
      onDataLoaded.push_back([this, otherData] { ImportData(otherData); });
      return;
    }
  }
  CustomSharedData::ImportData(otherData);
}

void GameCoreSharedData::Save() {
  if (!hasLoaded) return;
  if (container.empty()) {
    engine::Log::Error("Unable to save shared data. Missing container name.");
    return;
  }
  if (fileName.empty()) {
    engine::Log::Error("Unable to save shared data. Missing file name.");
    return;
  }
  if (!GameCoreRuntimeManager::SaveSystemInitialised()) return;
  if (lastLoadFailed) {
    engine::Log::Error("Unable to save shared data. The last load failed.");
    return;
  }
  // Serialised here, where the map is read and written; only the cloud call goes to a worker.
  GameCoreSaveHandler::Workers()->Post(
      [containerName = container, blobName = fileName, bytes = JsonToBytes(SaveToJSON(), false)]() mutable {
        GameCoreRuntimeManager::Save(containerName, blobName, std::move(bytes), nullptr);
      });
}

}  // namespace Tolvane::GameCore
