/*
 * Imitates a console's cloud saves in memory. A provider handle leads to a space, a container
 * handle to a name within that space, and an update handle collects writes and deletes that are
 * applied together on submission. One mutex guards the maps and the counters, while completions
 * are handed to a queue and run later. Tests script failures and read counters through the public
 * fields, and a thin runtime class passes the engine's save calls on to the fake.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IConsoleRuntime.h"

namespace testsupport {

// The cloud-save part of a console runtime for tests: one space of containers per user and
// service id, providers, open containers and updates counted until closed. Asynchronous
// completions go to `post` (the owner's dispatch queue). Safe to call from several threads.
class FakeGameSave {
 public:
  using Container = std::map<std::string, std::vector<uint8_t>>;
  using Space = std::map<std::string, Container, std::less<>>;
  using Post = std::function<void(std::function<void()>)>;

  // The function must queue its argument and return. It is called with the mutex held, and several
  // of the queued completions lock that mutex again, so running one in place would deadlock. The
  // fake must also outlive the completions that use it.
  explicit FakeGameSave(Post post) : post_(std::move(post)) {}

  // ---- Script (under Lock) ----
  engine::ConsoleResult providerResult = engine::ConsoleOk;
  // Names listed here make one kind of call fail for that container: opening, reading blobs or
  // listing blobs. The transparent comparator allows a lookup by string_view without building a
  // string.
  std::set<std::string, std::less<>> unopenableContainers;
  std::set<std::string, std::less<>> unreadableContainers;
  std::set<std::string, std::less<>> unlistableContainers;
  // Holds blob names, not container names; a name here is refused in whichever container it is
  // written to.
  std::set<std::string, std::less<>> refusedBlobWrites;
  engine::ConsoleResult enumerateContainersResult = engine::ConsoleOk;
  // Applies to updates whose container and provider are still open. With a failing code nothing of
  // the update is stored.
  engine::ConsoleResult submitResult = engine::ConsoleOk;
  // A fixed answer of 1048576 unless the test changes it; writes do not reduce it.
  int64_t quota = 1 << 20;

  // ---- Record ----
  int providerStarts = 0;
  // Reads and submits are counted when requested, so those that fail later are included.
  int reads = 0;
  int submits = 0;
  std::vector<std::string> lastScids;
  // Every container opened, by name, in order.
  std::vector<std::string> openedContainers;
  // Calls that named a provider already closed.
  int callsOnClosedProvider = 0;

  // For changing the script or looking into a space while other threads run. The mutex is not
  // recursive, so release this before calling the counting methods or any save call.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }
  // The stored containers of a space; the key is the owner's user identity.
  Space& SpaceOf(uint64_t user, const std::string& scid) { return spaces_[{user, scid}]; }
  // Counts handles that were issued and not yet closed, which lets a test find leaks.
  size_t OpenProviders() {
    std::lock_guard lock(mutex_);
    return providers_.size();
  }
  size_t OpenContainers() {
    std::lock_guard lock(mutex_);
    return containers_.size();
  }
  size_t OpenUpdates() {
    std::lock_guard lock(mutex_);
    return updates_.size();
  }
  // Sums the three maps under one lock, so the total is consistent even when other threads open
  // and close handles.
  size_t OpenHandles() {
    std::lock_guard lock(mutex_);
    return providers_.size() + containers_.size() + updates_.size();
  }

  // The outcome is settled now and only reported later: the result is copied and the handle
  // registered before the completion runs, so OpenProviders counts it at once. On failure the
  // completion gets handle 0 and no space is created. The service id is recorded either way.
  void InitializeProvider(uint64_t user, std::string_view scid,
                          std::function<void(engine::ConsoleResult, engine::ConsoleSaveProviderHandle)> done) {
    std::lock_guard lock(mutex_);
    ++providerStarts;
    lastScids.emplace_back(scid);
    const engine::ConsoleResult result = providerResult;
    engine::ConsoleSaveProviderHandle handle = 0;
    if (engine::ConsoleSucceeded(result)) {
      handle = next_++;
      // Opening again with the same user and service id leads to the same space, so saved data
      // survives closing a provider. The address stays good because std::map does not move its
      // entries.
      providers_[handle] = &spaces_[{user, std::string(scid)}];
    }
    post_([done = std::move(done), result, handle] { done(result, handle); });
  }
  // Containers and updates opened through the provider stay registered and still count as open,
  // but their calls fail from now on.
  void CloseProvider(engine::ConsoleSaveProviderHandle provider) {
    std::lock_guard lock(mutex_);
    providers_.erase(provider);
  }
  void RemainingQuota(engine::ConsoleSaveProviderHandle provider, std::function<void(engine::ConsoleResult, int64_t)> done) {
    std::lock_guard lock(mutex_);
    // Whether the provider is open is decided at the time of the request, so closing it before the
    // completion runs does not change the answer.
    const bool open = Provider(provider) != nullptr;
    const int64_t left = quota;
    post_([done = std::move(done), open, left] { done(open ? engine::ConsoleOk : engine::ConsoleFail, open ? left : 0); });
  }
  engine::ConsoleResult EnumerateContainers(engine::ConsoleSaveProviderHandle provider, std::string_view prefix,
                                            std::vector<engine::ConsoleSaveContainerInfo>& out) {
    std::lock_guard lock(mutex_);
    Space* space = Provider(provider);
    if (space == nullptr) return engine::ConsoleFail;
    if (!engine::ConsoleSucceeded(enumerateContainersResult)) return enumerateContainersResult;
    // Appends matches in name order without clearing the list first. An empty prefix matches every
    // container.
    for (const auto& entry : *space) {
      if (entry.first.starts_with(prefix)) out.push_back({entry.first});
    }
    return engine::ConsoleOk;
  }
  // Opens a handle and stores nothing: the container appears in the space, and in the enumeration,
  // once an update is submitted to it. Opening a name twice gives two independent handles.
  engine::ConsoleResult CreateContainer(engine::ConsoleSaveProviderHandle provider, std::string_view name,
                                        engine::ConsoleSaveContainerHandle& container) {
    std::lock_guard lock(mutex_);
    Space* space = Provider(provider);
    if (space == nullptr) return engine::ConsoleFail;
    if (unopenableContainers.count(name) != 0) return engine::ConsoleFail;
    container = next_++;
    containers_[container] = OpenContainer{provider, std::string(name)};
    openedContainers.emplace_back(name);
    return engine::ConsoleOk;
  }
  void CloseContainer(engine::ConsoleSaveContainerHandle container) {
    std::lock_guard lock(mutex_);
    containers_.erase(container);
  }
  engine::ConsoleResult EnumerateBlobs(engine::ConsoleSaveContainerHandle container,
                                       std::vector<engine::ConsoleSaveBlobInfo>& out) {
    std::lock_guard lock(mutex_);
    const Container* stored = nullptr;
    const OpenContainer* open = Find(container, stored);
    if (open == nullptr) return engine::ConsoleFail;
    if (unlistableContainers.count(open->name) != 0) return engine::ConsoleFail;
    // A container that was opened but has nothing stored lists as empty, with success.
    if (stored != nullptr) {
      for (const auto& [name, bytes] : *stored) out.push_back({name, static_cast<uint32_t>(bytes.size())});
    }
    return engine::ConsoleOk;
  }
  void ReadBlobs(engine::ConsoleSaveContainerHandle container, std::vector<std::string> names,
                 std::function<void(engine::ConsoleResult, std::vector<engine::ConsoleSaveBlob>)> done) {
    std::lock_guard lock(mutex_);
    ++reads;
    // The lookup happens when the completion runs, so it sees writes applied in between and fails
    // if the container or its provider was closed meanwhile. The names are moved into the closure
    // because the request has returned by then.
    post_([this, container, names = std::move(names), done = std::move(done)] {
      engine::ConsoleResult result = engine::ConsoleOk;
      std::vector<engine::ConsoleSaveBlob> found;
      {
        std::lock_guard inner(mutex_);
        const Container* stored = nullptr;
        const OpenContainer* open = Find(container, stored);
        if (open == nullptr || unreadableContainers.count(open->name) != 0) {
          result = engine::ConsoleFail;
        } else {
          for (const std::string& name : names) {
            // With nothing stored the iterator is a mere placeholder; the test below checks the
            // pointer first and does not compare it.
            const auto blob = stored == nullptr ? Container::const_iterator{} : stored->find(name);
            if (stored == nullptr || blob == stored->end()) {
              result = engine::ConsoleBlobNotFound;
              // One missing name spoils the whole read. Asking for a and b when only a is stored
              // gives ConsoleBlobNotFound and an empty list, not a alone.
              found.clear();
              break;
            }
            found.push_back({name, blob->second});
          }
        }
      }
      // Called after the inner lock is released, so the callback may call the fake again.
      done(result, std::move(found));
    });
  }
  // The update remembers its container by handle, and the container is looked up again on
  // submission. The display name is ignored.
  engine::ConsoleResult CreateUpdate(engine::ConsoleSaveContainerHandle container, std::string_view,
                                     engine::ConsoleSaveUpdateHandle& update) {
    std::lock_guard lock(mutex_);
    const Container* stored = nullptr;
    if (Find(container, stored) == nullptr) return engine::ConsoleFail;
    update = next_++;
    updates_[update] = PendingUpdate{container, {}, {}};
    return engine::ConsoleOk;
  }
  engine::ConsoleResult SubmitWrite(engine::ConsoleSaveUpdateHandle update, std::string_view name,
                                    std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto found = updates_.find(update);
    // A refused write leaves the update usable, with the writes collected before it.
    if (found == updates_.end() || refusedBlobWrites.count(name) != 0) return engine::ConsoleFail;
    // The bytes are copied because the span belongs to the caller and the update may be submitted
    // much later.
    found->second.writes.push_back({std::string(name), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    return engine::ConsoleOk;
  }
  engine::ConsoleResult SubmitDelete(engine::ConsoleSaveUpdateHandle update, std::string_view name) {
    std::lock_guard lock(mutex_);
    const auto found = updates_.find(update);
    if (found == updates_.end()) return engine::ConsoleFail;
    found->second.deletes.emplace_back(name);
    return engine::ConsoleOk;
  }
  // The update is looked up when the completion runs. Closing the update, its container or its
  // provider before then makes the submission fail, so callers must keep all three open until they
  // are told the result. Submitting does not close the update.
  void Submit(engine::ConsoleSaveUpdateHandle update, std::function<void(engine::ConsoleResult)> done) {
    std::lock_guard lock(mutex_);
    ++submits;
    post_([this, update, done = std::move(done)] {
      engine::ConsoleResult result = engine::ConsoleFail;
      {
        std::lock_guard inner(mutex_);
        const auto found = updates_.find(update);
        if (found != updates_.end()) {
          const auto open = containers_.find(found->second.container);
          Space* space = open == containers_.end() ? nullptr : Provider(open->second.provider);
          result = space == nullptr ? engine::ConsoleFail : submitResult;
          // All or none.
          if (engine::ConsoleSucceeded(result)) {
            // Creates the container on its first successful update, even if that update holds no
            // writes.
            Container& target = (*space)[open->second.name];
            // Writes go first and deletes second. If one update writes a name twice the later
            // bytes win, and if it also deletes that name the blob is gone.
            for (const engine::ConsoleSaveBlob& blob : found->second.writes) target[blob.name] = blob.bytes;
            for (const std::string& name : found->second.deletes) target.erase(name);
          }
        }
      }
      // The callback may be empty here and in DeleteContainer; the other asynchronous calls need a
      // real one.
      if (done) done(result);
    });
  }
  void CloseUpdate(engine::ConsoleSaveUpdateHandle update) {
    std::lock_guard lock(mutex_);
    updates_.erase(update);
  }
  void DeleteContainer(engine::ConsoleSaveProviderHandle provider, std::string_view name,
                       std::function<void(engine::ConsoleResult)> done) {
    std::lock_guard lock(mutex_);
    // The name is copied because the caller's view need not last until the completion runs.
    post_([this, provider, name = std::string(name), done = std::move(done)] {
      engine::ConsoleResult result = engine::ConsoleFail;
      {
        std::lock_guard inner(mutex_);
        if (Space* space = Provider(provider)) {
          // Deleting a name that is not stored also succeeds. Open handles to the container stay
          // valid and see it as empty, and a later update through them creates it again.
          space->erase(name);
          result = engine::ConsoleOk;
        }
      }
      if (done) done(result);
    });
  }

 private:
  // Refers to its container by name instead of by pointer, so the stored container may be created
  // or deleted while the handle is open.
  struct OpenContainer {
    engine::ConsoleSaveProviderHandle provider = 0;
    std::string name;
  };
  struct PendingUpdate {
    engine::ConsoleSaveContainerHandle container = 0;
    std::vector<engine::ConsoleSaveBlob> writes;
    std::vector<std::string> deletes;
  };

  // Under mutex_.
  Space* Provider(engine::ConsoleSaveProviderHandle provider) {
    const auto found = providers_.find(provider);
    if (found != providers_.end()) return found->second;
    ++callsOnClosedProvider;
    return nullptr;
  }
  // Two different absences are told apart: a null result means the container or its provider is
  // closed, while a null stored with a valid result means nothing is saved under that name. On a
  // null result stored is left untouched, so callers start it at null. Both pointers hold only
  // while the mutex is held.
  const OpenContainer* Find(engine::ConsoleSaveContainerHandle container, const Container*& stored) {
    const auto found = containers_.find(container);
    if (found == containers_.end()) return nullptr;
    Space* space = Provider(found->second.provider);
    if (space == nullptr) return nullptr;
    const auto named = space->find(found->second.name);
    stored = named == space->end() ? nullptr : &named->second;
    return &found->second;
  }

  Post post_;
  std::mutex mutex_;
  std::map<std::pair<uint64_t, std::string>, Space> spaces_;
  // Points into spaces_, whose entries are not removed, so a space outlives the providers opened
  // on it.
  std::map<engine::ConsoleSaveProviderHandle, Space*> providers_;
  std::map<engine::ConsoleSaveContainerHandle, OpenContainer> containers_;
  std::map<engine::ConsoleSaveUpdateHandle, PendingUpdate> updates_;
  // One counter serves all three kinds of handle, so a container handle passed as an update finds
  // nothing instead of hitting another object. It starts above 0, the value given for a failed
  // provider start.
  uint64_t next_ = 5000;
};

// A console runtime whose cloud-save calls are answered by `gameSave`; the provider start, which
// needs the runtime's users, stays the fake's own.
class FakeGameSaveRuntime : public engine::IConsoleRuntime {
 public:
  // The queue function is passed straight to the fake, so the rule that it must not run its
  // argument in place applies here too.
  explicit FakeGameSaveRuntime(FakeGameSave::Post post) : gameSave(std::move(post)) {}

  // Public, so a test can script and inspect the saves through the runtime it hands to the engine.
  FakeGameSave gameSave;

  // This and the overrides below only forward. Locking, failure scripts and counting happen in
  // gameSave, which keeps the rules in one place.
  void CloseSaveProvider(engine::ConsoleSaveProviderHandle provider) override { gameSave.CloseProvider(provider); }
  void RemainingQuotaAsync(engine::ConsoleSaveProviderHandle provider,
                           std::function<void(engine::ConsoleResult, int64_t)> done) override {
    gameSave.RemainingQuota(provider, std::move(done));
  }
  engine::ConsoleResult EnumerateContainerInfoByName(engine::ConsoleSaveProviderHandle provider, std::string_view prefix,
                                                     std::vector<engine::ConsoleSaveContainerInfo>& out) override {
    return gameSave.EnumerateContainers(provider, prefix, out);
  }
  engine::ConsoleResult CreateContainer(engine::ConsoleSaveProviderHandle provider, std::string_view name,
                                        engine::ConsoleSaveContainerHandle& container) override {
    return gameSave.CreateContainer(provider, name, container);
  }
  void CloseContainer(engine::ConsoleSaveContainerHandle container) override { gameSave.CloseContainer(container); }
  engine::ConsoleResult EnumerateBlobInfo(engine::ConsoleSaveContainerHandle container,
                                          std::vector<engine::ConsoleSaveBlobInfo>& blobs) override {
    return gameSave.EnumerateBlobs(container, blobs);
  }
  void ReadBlobDataAsync(engine::ConsoleSaveContainerHandle container, std::vector<std::string> names,
                         std::function<void(engine::ConsoleResult, std::vector<engine::ConsoleSaveBlob>)> done) override {
    gameSave.ReadBlobs(container, std::move(names), std::move(done));
  }
  engine::ConsoleResult CreateUpdate(engine::ConsoleSaveContainerHandle container, std::string_view displayName,
                                     engine::ConsoleSaveUpdateHandle& update) override {
    return gameSave.CreateUpdate(container, displayName, update);
  }
  engine::ConsoleResult SubmitBlobWrite(engine::ConsoleSaveUpdateHandle update, std::string_view name,
                                        std::span<const uint8_t> bytes) override {
    return gameSave.SubmitWrite(update, name, bytes);
  }
  engine::ConsoleResult SubmitBlobDelete(engine::ConsoleSaveUpdateHandle update, std::string_view name) override {
    return gameSave.SubmitDelete(update, name);
  }
  void SubmitUpdateAsync(engine::ConsoleSaveUpdateHandle update, std::function<void(engine::ConsoleResult)> done) override {
    gameSave.Submit(update, std::move(done));
  }
  void CloseUpdate(engine::ConsoleSaveUpdateHandle update) override { gameSave.CloseUpdate(update); }
  void DeleteContainerAsync(engine::ConsoleSaveProviderHandle provider, std::string_view name,
                            std::function<void(engine::ConsoleResult)> done) override {
    gameSave.DeleteContainer(provider, name, std::move(done));
  }
};

}  // namespace testsupport
