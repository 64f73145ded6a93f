#include "services/GameCore/GameCoreSharedData.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/CoreLoop.h"
#include "services/GameCore/GameCoreRuntimeManager.h"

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
  GameCoreRuntimeManager::LoadSaveDataWithOutcome(
      container, fileName, [this, alive](Outcome outcome, std::optional<std::vector<uint8_t>> bytes) {
        if (alive.expired()) return;
        sharedData.clear();
        bool loaded = false;
        if (bytes) {
          if (std::optional<std::string> json = BytesToJson(std::span<const uint8_t>(*bytes), false)) {
            loaded = LoadFromJSON(*json);
          }
        }
        if (!loaded) engine::Log::Error("Failed to load data " + container + " " + fileName);
        // Only a blob that is not there yet may be written over; one that could not be read
        // (or not understood) keeps its stored contents.
        const bool keepStored = !loaded && outcome != Outcome::Missing;
        CoreLoop::InvokeSafe([this, alive, keepStored] {
          if (alive.expired()) return;
          lastLoadFailed = keepStored;
          OnLoadCompleted();
        });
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
  GameCoreRuntimeManager::Save(container, fileName, JsonToBytes(SaveToJSON(), false), nullptr);
}

}  // namespace Tolvane::GameCore
