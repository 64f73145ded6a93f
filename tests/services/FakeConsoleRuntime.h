/*
 * Stands in for the console's system services, with outcomes scripted by the test and calls
 * recorded for it to check. An asynchronous call settles its outcome and opens its handle at once,
 * but the completion waits in one queue until Dispatch runs it; the cloud-save fake puts its
 * completions into the same queue. User handles are the root: contexts, gamertags and save
 * providers can only be had through an open one. One mutex guards the script, the records and the
 * handle tables, and it is released before completions or handlers run, because they may call back
 * in.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/IConsoleRuntime.h"
#include "tests/support/FakeGameSave.h"

namespace servicestest {

// A console runtime for the console layer's tests. Completions wait in a queue until Dispatch,
// which runs them on the calling thread; every handle given out is counted until closed, so a
// test sees leaks. Safe to call from the test thread and the dispatch thread at once.
class FakeConsoleRuntime final : public testsupport::FakeGameSaveRuntime {
 public:
  // The cloud-save store's spaces are keyed by local id.
  FakeConsoleRuntime()
      : FakeGameSaveRuntime([this](std::function<void()> completion) {
          // The base is constructed before mutex_ and pending_, so it may keep this callback but
          // must not call it from its constructor. The callback takes the lock, so it must not be
          // reached while this thread already holds it.
          std::lock_guard lock(mutex_);
          pending_.push_back(std::move(completion));
        }) {}

  // A sign-in can succeed and still have localId 0: the user gets a handle, but GetLocalId fails
  // for it. Two sign-ins with local ids 5 and 6 and person 9 compare as the same user; with person
  // left at 0 they compare as different ones.
  struct SignIn {
    engine::ConsoleResult result = engine::ConsoleOk;
    uint64_t localId = 0;  // 0: the local id cannot be read
    uint64_t person = 0;   // who signed in, for comparisons; 0: the one of the local id
  };
  // One recorded call of UpdateAchievementAsync, kept even when updateResult makes the call fail.
  struct Update {
    std::string id;
    uint32_t percent = 0;
  };

  // ---- Script (set before the calls; guarded by the same lock) ----
  engine::ConsoleResult initializeResult = engine::ConsoleOk;
  engine::ConsoleResult titleIdResult = engine::ConsoleOk;
  uint32_t titleId = 0x5A17;
  // Outcomes are used up in the order of the calls, not of the completions.
  std::deque<SignIn> signIns;  // one outcome per AddUserAsync; empty: the call fails
  std::map<uint64_t, std::string> gamertags;
  std::map<uint64_t, engine::ConsoleUserState> userStates;  // by local id; default SignedIn
  engine::ConsoleResult deferralResult = engine::ConsoleOk;
  engine::ConsoleResult updateResult = engine::ConsoleOk;
  engine::ConsoleResult fetchResult = engine::ConsoleOk;
  std::vector<engine::ConsoleAchievement> titleAchievements;
  // Fails by default, so a test that wants a picture has to set this as well as the bytes.
  engine::ConsoleResult pictureResult = engine::ConsoleFail;
  std::vector<uint8_t> pictureBytes;
  // Works as a switch: with a failing value here the caller gets ConsoleFail, not the value
  // itself.
  engine::ConsoleResult duplicateResult = engine::ConsoleOk;

  // ---- Record ----
  int initializes = 0;
  int uninitializes = 0;
  std::vector<std::string> liveInitializations;  // the SCIDs
  std::vector<engine::ConsoleAddUserOptions> addUserOptions;
  int dispatches = 0;
  std::thread::id lastDispatchThread;
  std::vector<Update> updates;
  int titleFetches = 0;
  std::vector<std::string> singleFetches;
  std::vector<std::vector<std::string>> downloads;

  // Hold this while touching the public fields when another thread may be dispatching. The mutex
  // is not recursive, so release it before calling any method here that locks, such as OpenHandles
  // or Dispatch.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  // Handles given out and not closed yet.
  size_t OpenHandles() {
    // The store's lock is never taken under ours: its completions are queued under its own.
    const size_t saves = gameSave.OpenHandles();
    std::lock_guard lock(mutex_);
    // Queued completions do not count here, but handles opened for them do, even before the caller
    // has heard of them.
    return users_.size() + liveContexts_.size() + storeContexts_.size() + deferrals_.size() + results_.size() + saves;
  }
  size_t OpenUserHandles() {
    std::lock_guard lock(mutex_);
    return users_.size();
  }
  size_t OpenDeferrals() {
    std::lock_guard lock(mutex_);
    return deferrals_.size();
  }
  size_t Registrations() {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  size_t Pending() {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }
  // Queues a user change notice for every registered handler.
  void RaiseUserChange(uint64_t localId, engine::ConsoleUserChange change) {
    std::lock_guard lock(mutex_);
    // The handlers are looked up when the notice is dispatched, not when it is raised. One that is
    // unregistered in between hears nothing, and one registered in between does hear it.
    pending_.push_back([this, localId, change] {
      std::vector<std::function<void(engine::ConsoleUserId, engine::ConsoleUserChange)>> handlers;
      {
        // Copied under the lock and called after it is released, so a handler can unregister
        // itself or call the runtime. A handler removed by an earlier one during the same notice
        // is still called from the copy.
        std::lock_guard inner(mutex_);
        for (auto& [token, handler] : handlers_) handlers.push_back(handler);
      }
      for (auto& handler : handlers) handler(localId, change);
    });
  }

  bool IsPresent() const override { return true; }
  engine::ConsoleResult Initialize() override {
    std::lock_guard lock(mutex_);
    ++initializes;
    return initializeResult;
  }
  void Uninitialize() override {
    std::lock_guard lock(mutex_);
    ++uninitializes;
  }
  engine::ConsoleResult GetTitleId(uint32_t& id) override {
    std::lock_guard lock(mutex_);
    // On failure the caller's id is left as it was.
    if (engine::ConsoleSucceeded(titleIdResult)) id = titleId;
    return titleIdResult;
  }
  engine::ConsoleResult InitializeLive(std::string_view scid) override {
    std::lock_guard lock(mutex_);
    liveInitializations.emplace_back(scid);
    return engine::ConsoleOk;
  }
  void Dispatch() override {
    // Takes the whole queue at once. A completion that starts another call adds to the emptied
    // queue, so its answer comes with the next Dispatch and this loop is sure to end.
    std::vector<std::function<void()>> due;
    {
      std::lock_guard lock(mutex_);
      ++dispatches;
      // Lets a test check which thread pumps the completions.
      lastDispatchThread = std::this_thread::get_id();
      due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
      pending_.clear();
    }
    // The lock is already released here; a completion that opens or closes a handle would
    // otherwise block on it.
    for (auto& completion : due) completion();
  }

  void AddUserAsync(engine::ConsoleAddUserOptions options,
                    std::function<void(engine::ConsoleResult, engine::ConsoleUserHandle)> done) override {
    std::lock_guard lock(mutex_);
    addUserOptions.push_back(options);
    // The outcome when the script has run out: a failure with no user.
    SignIn outcome{engine::ConsoleFail, 0};
    if (!signIns.empty()) {
      outcome = signIns.front();
      signIns.pop_front();
    }
    engine::ConsoleUserHandle handle = 0;
    if (engine::ConsoleSucceeded(outcome.result)) {
      // The handle exists from the call on, so OpenUserHandles counts it before the completion has
      // delivered it. A failed sign-in delivers handle 0 and opens nothing.
      handle = nextHandle_++;
      users_[handle] = outcome.localId;
      people_[handle] = outcome.person != 0 ? outcome.person : outcome.localId;
    }
    pending_.push_back([done = std::move(done), outcome, handle] { done(outcome.result, handle); });
  }
  engine::ConsoleResult GetLocalId(engine::ConsoleUserHandle user, engine::ConsoleUserId& localId) override {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    // Fails for a closed or unknown handle and for a user scripted with local id 0, leaving
    // localId untouched.
    if (found == users_.end() || found->second == 0) return engine::ConsoleFail;
    localId = found->second;
    return engine::ConsoleOk;
  }
  engine::ConsoleResult CompareUsers(engine::ConsoleUserHandle first, engine::ConsoleUserHandle second,
                                     int& comparison) override {
    std::lock_guard lock(mutex_);
    const auto a = people_.find(first);
    const auto b = people_.find(second);
    // Whether a handle is open is judged by users_ alone, as people_ keeps its entries after a
    // close. Each handle in users_ also has an entry in people_, so both iterators are valid once
    // this check has passed.
    if (users_.count(first) == 0 || users_.count(second) == 0) return engine::ConsoleFail;
    // Tells only same from different; 1 gives no order between the two users.
    comparison = a->second == b->second ? 0 : 1;
    return engine::ConsoleOk;
  }
  void CloseUserHandle(engine::ConsoleUserHandle user) override {
    std::lock_guard lock(mutex_);
    // Other handles of the same user, and contexts made from this one, stay open and have to be
    // closed on their own.
    users_.erase(user);
  }
  engine::ConsoleResult GetUserState(engine::ConsoleUserHandle user, engine::ConsoleUserState& state) override {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end()) return engine::ConsoleFail;
    const auto scripted = userStates.find(found->second);
    // The state is scripted by local id, so a handle and its duplicates report the same one.
    state = scripted == userStates.end() ? engine::ConsoleUserState::SignedIn : scripted->second;
    return engine::ConsoleOk;
  }
  engine::ConsoleResult GetGamertag(engine::ConsoleUserHandle user, engine::ConsoleGamertagComponent,
                                    std::string& gamertag) override {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end()) return engine::ConsoleFail;
    // A user without a scripted gamertag gives a failure, not an empty name. The requested
    // component makes no difference.
    const auto tag = gamertags.find(found->second);
    if (tag == gamertags.end()) return engine::ConsoleFail;
    gamertag = tag->second;
    return engine::ConsoleOk;
  }
  void GamerPictureAsync(engine::ConsoleUserHandle, engine::ConsoleGamerPictureSize,
                         std::function<void(engine::ConsoleResult, std::vector<uint8_t>)> done) override {
    std::lock_guard lock(mutex_);
    // The result and the bytes are copied at the call, so changing the script before Dispatch does
    // not alter an answer already queued. The bytes are passed on even with a failing result.
    pending_.push_back([done = std::move(done), result = pictureResult, bytes = pictureBytes] { done(result, bytes); });
  }
  engine::ConsoleResult GetXboxUserId(engine::ConsoleUserHandle user, engine::ConsoleXboxUserId& xboxUserId) override {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end()) return engine::ConsoleFail;
    // Made from the local id so that a test can predict it: local id 7 gives 2007. Unlike
    // GetLocalId, this succeeds for local id 0 too and gives 2000.
    xboxUserId = 2000 + found->second;
    return engine::ConsoleOk;
  }
  engine::ConsoleResult RegisterUserChange(std::function<void(engine::ConsoleUserId, engine::ConsoleUserChange)> handler,
                                           int& token) override {
    std::lock_guard lock(mutex_);
    // Tokens start at 1 and only grow, so 0 is not given out and an old token cannot remove a
    // newer handler.
    token = nextToken_++;
    handlers_[token] = std::move(handler);
    return engine::ConsoleOk;
  }
  void UnregisterUserChange(int token) override {
    std::lock_guard lock(mutex_);
    handlers_.erase(token);
  }
  engine::ConsoleResult GetSignOutDeferral(engine::ConsoleSignOutDeferralHandle& deferral) override {
    std::lock_guard lock(mutex_);
    // A scripted failure opens no deferral and leaves the caller's handle as it was.
    if (!engine::ConsoleSucceeded(deferralResult)) return deferralResult;
    deferral = nextHandle_++;
    deferrals_.insert(deferral);
    return engine::ConsoleOk;
  }
  void CloseSignOutDeferral(engine::ConsoleSignOutDeferralHandle deferral) override {
    std::lock_guard lock(mutex_);
    deferrals_.erase(deferral);
  }
  engine::ConsoleResult CreateLiveContext(engine::ConsoleUserHandle user, engine::ConsoleLiveContextHandle& context) override {
    std::lock_guard lock(mutex_);
    // The user handle must be open at this moment only; closing it later does not close the
    // context.
    if (users_.count(user) == 0) return engine::ConsoleFail;
    context = nextHandle_++;
    liveContexts_.insert(context);
    return engine::ConsoleOk;
  }
  void CloseLiveContext(engine::ConsoleLiveContextHandle context) override {
    std::lock_guard lock(mutex_);
    liveContexts_.erase(context);
  }
  engine::ConsoleResult CreateStoreContext(engine::ConsoleUserHandle user,
                                           engine::ConsoleStoreContextHandle& context) override {
    std::lock_guard lock(mutex_);
    if (users_.count(user) == 0) return engine::ConsoleFail;
    context = nextHandle_++;
    storeContexts_.insert(context);
    return engine::ConsoleOk;
  }
  void CloseStoreContext(engine::ConsoleStoreContextHandle context) override {
    std::lock_guard lock(mutex_);
    storeContexts_.erase(context);
  }

  void AchievementsForTitleAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, uint32_t,
                                 engine::ConsoleAchievementType, bool, engine::ConsoleAchievementOrderBy, uint32_t,
                                 uint32_t maxItems,
                                 std::function<void(engine::ConsoleResult, engine::ConsoleAchievementsResultHandle)> done) override {
    std::lock_guard lock(mutex_);
    ++titleFetches;
    std::vector<engine::ConsoleAchievement> page = titleAchievements;
    // Cuts the copy and not the script: three scripted records with maxItems 2 give the first two,
    // and the next fetch starts again from all three. The filter, the order and the number of
    // items to skip are ignored.
    if (page.size() > maxItems) page.resize(maxItems);
    Result(fetchResult, std::move(page), std::move(done));
  }
  void AchievementAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, std::string_view,
                        std::string_view achievementId,
                        std::function<void(engine::ConsoleResult, engine::ConsoleAchievementsResultHandle)> done) override {
    std::lock_guard lock(mutex_);
    singleFetches.emplace_back(achievementId);
    // Answers for any id, whether or not titleAchievements has it; the second value "single" lets
    // a test tell this answer from a title fetch.
    Result(fetchResult, {engine::ConsoleAchievement{std::string(achievementId), "single"}}, std::move(done));
  }
  engine::ConsoleResult ResultAchievements(engine::ConsoleAchievementsResultHandle result,
                                           std::vector<engine::ConsoleAchievement>& achievements) override {
    std::lock_guard lock(mutex_);
    const auto found = results_.find(result);
    if (found == results_.end()) return engine::ConsoleFail;
    // Gives out a copy, so the records stay valid after the result is closed. Reading does not
    // close it.
    achievements = found->second;
    return engine::ConsoleOk;
  }
  void CloseAchievementsResult(engine::ConsoleAchievementsResultHandle result) override {
    std::lock_guard lock(mutex_);
    results_.erase(result);
  }
  void UpdateAchievementAsync(engine::ConsoleLiveContextHandle, engine::ConsoleXboxUserId, std::string_view achievementId,
                              uint32_t percentComplete, std::function<void(engine::ConsoleResult)> done) override {
    std::lock_guard lock(mutex_);
    updates.push_back({std::string(achievementId), percentComplete});
    // The update is recorded at the call, while its result reaches the caller only with the next
    // Dispatch.
    pending_.push_back([done = std::move(done), result = updateResult] { done(result); });
  }
  void DownloadAndInstallUpdatesAsync(engine::ConsoleStoreContextHandle, std::vector<std::string> packageIds,
                                      std::function<void(engine::ConsoleResult)> done) override {
    std::lock_guard lock(mutex_);
    downloads.push_back(std::move(packageIds));
    // Downloads have no scripted result and report success.
    pending_.push_back([done = std::move(done)] { done(engine::ConsoleOk); });
  }

  engine::ConsoleResult DuplicateUserHandle(engine::ConsoleUserHandle user, engine::ConsoleUserHandle& duplicate) override {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end() || !engine::ConsoleSucceeded(duplicateResult)) return engine::ConsoleFail;
    // A duplicate is a handle of its own with the same local id and person. CompareUsers finds the
    // two equal, and each must be closed separately.
    duplicate = nextHandle_++;
    users_[duplicate] = found->second;
    people_[duplicate] = people_[user];
    return engine::ConsoleOk;
  }

  void InitializeSaveProviderAsync(engine::ConsoleUserHandle user, std::string_view scid, bool,
                                   std::function<void(engine::ConsoleResult, engine::ConsoleSaveProviderHandle)> done) override {
    uint64_t localId = 0;
    {
      std::lock_guard lock(mutex_);
      const auto found = users_.find(user);
      if (found == users_.end()) {
        // Even this early failure goes through the queue, so the caller's completion does not run
        // inside its own call.
        pending_.push_back([done = std::move(done)] { done(engine::ConsoleFail, 0); });
        return;
      }
      localId = found->second;
    }
    // Called with our lock released, because the save fake has a lock of its own and queues
    // completions through the callback that takes ours. It gets the local id and not the handle,
    // so duplicates of a user reach the same save spaces.
    gameSave.InitializeProvider(localId, scid, std::move(done));
  }

 private:
  // Under mutex_.
  void Result(engine::ConsoleResult result, std::vector<engine::ConsoleAchievement> records,
              std::function<void(engine::ConsoleResult, engine::ConsoleAchievementsResultHandle)> done) {
    // The result handle is opened whatever the result code, so it counts as open until
    // CloseAchievementsResult is called, even after a scripted failure.
    const engine::ConsoleAchievementsResultHandle handle = nextHandle_++;
    results_[handle] = std::move(records);
    pending_.push_back([done = std::move(done), result, handle] { done(result, handle); });
  }

  std::mutex mutex_;
  // Completions in the order in which they were queued, which is also the order Dispatch runs them
  // in.
  std::deque<std::function<void()>> pending_;
  // The open user handles, each with its local id; being in this map is what makes a handle valid.
  std::map<engine::ConsoleUserHandle, uint64_t> users_;
  std::map<engine::ConsoleUserHandle, uint64_t> people_;
  std::set<uint64_t> liveContexts_;
  std::set<uint64_t> storeContexts_;
  std::set<uint64_t> deferrals_;
  std::map<uint64_t, std::vector<engine::ConsoleAchievement>> results_;
  std::map<int, std::function<void(engine::ConsoleUserId, engine::ConsoleUserChange)>> handlers_;
  // One counter serves users, contexts, deferrals and achievement results and is not turned back.
  // No two of them share a number, so a handle closed as the wrong kind stays in its own table and
  // shows up as still open.
  uint64_t nextHandle_ = 100;
  int nextToken_ = 1;
};

}  // namespace servicestest
