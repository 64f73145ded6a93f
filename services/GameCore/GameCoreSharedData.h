#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "persistence/Stores/CustomSharedData.h"

namespace Tolvane::GameCore {

// A shared-data store kept as one blob (the plain pairs JSON form) in a named container of the
// console's cloud-save store. Reads and writes work on the map in memory; the map is filled by
// a load from the cloud store, which construction starts. Imports wait until a load is in, and
// Save writes only a loaded store while the cloud store is ready. A load that could not read
// the stored blob leaves the store loaded and empty, but Save then refuses until a later load
// succeeds, so a failed read never replaces the stored data.
//
// Called on the main thread. Reads and writes of the cloud store run on worker tasks; a load's
// pairs are parsed into a new map off the main thread and swapped in on the main thread on a
// later frame, so the map, HasLoaded and the load callbacks change only there.
class GameCoreSharedData final : public CustomSharedData {
 public:
  using Callback = std::function<void()>;

  GameCoreSharedData(std::string container, std::string fileName);

  bool HasLoaded() const { return hasLoaded.load(); }
  // Starts a load, or joins the one under way; `callback` (may be empty) runs on the main
  // thread when it completes. A loaded store loads again and replaces its map.
  void LoadData(Callback callback);
  // Adds the entries of another store that this one lacks; before the load is in, right after
  // it, over the loaded data.
  void ImportData(const ISharedData* otherData) override;
  void Save() override;

  const std::string& Container() const { return container; }
  const std::string& FileName() const { return fileName; }

 private:
  // Parses a blob apart from the store's own map.
  class Parser final : public CustomSharedData {
   public:
    void Save() override {}
  };

  void OnLoadCompleted();

  std::atomic<bool> hasLoaded = false;
  bool dataRequested = false;
  // The latest load could not read the stored blob: saving would replace it with less.
  bool lastLoadFailed = false;
  std::string container;
  std::string fileName;
  std::vector<Callback> onDataLoaded;
  std::mutex loadLock;
  // Expires with the store; answers that arrive later see it.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Tolvane::GameCore
