/*
 * Stands in for two store services in tests, holding everything in memory. A test scripts the
 * answers through public fields, queues notices with the Queue methods, lets the code under test
 * run, and then reads the counters and recorded calls. Queued notices are closures that run when
 * RunCallbacks or ProcessData is called, so what a listener hears depends on who is registered at
 * that moment. The two fakes report an unknown achievement differently: the client returns false,
 * while the SDK throws its own error type.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/IStoreClient.h"
#include "engine/platform/IStoreSdk.h"

namespace servicestest {

// Any call named in `throwing` throws instead of answering.
class Scripted {
 public:
  // Names must match exactly the text a method passes to Maybe, such as "Init". A method that
  // makes no such call, like StoreStats, answers as usual even when it is listed.
  std::set<std::string> throwing;

 protected:
  // Where a method places this call matters: what stands before it still happens on a throw, what
  // stands after it does not. With "Init" listed, inits goes up before the throw; with
  // "SetAchievement" listed, nothing is added to set.
  void Maybe(const char* call) const {
    if (throwing.count(call) != 0) throw std::runtime_error(std::string(call) + " blew up");
  }
};

// The first store's client. Notices wait until RunCallbacks, as the real client's do.
class FakeStoreClient final : public engine::IStoreClient, public Scripted {
 public:
  bool starts = true;
  bool handheld = false;
  std::string displayName = "Player_1";
  std::map<std::string, bool> achievements;  // a missing id fails the call
  // Ids in call order, repeats kept. SetAchievement does not touch achievements, so GetAchievement
  // goes on giving the scripted answer.
  std::vector<std::string> set;
  int inits = 0;
  int shutdowns = 0;
  int statsStored = 0;
  int statsRequests = 0;
  std::vector<bool> resets;  // the achievements-too flag of each reset
  engine::StoreWarningHook hook;

  void QueueOverlay(bool active) {
    // The handlers are looked up when the notice runs, not here: one registered after the queuing
    // still hears it, and one removed before RunCallbacks does not.
    queued_.push_back([this, active] {
      for (auto& [id, h] : overlay_) h(engine::StoreOverlayActivated{static_cast<uint8_t>(active ? 1 : 0)});
    });
  }
  void QueueStats(engine::StoreResult result) {
    queued_.push_back([this, result] {
      for (auto& [id, h] : stats_) h(engine::StoreStatsReceived{result, 76561});
    });
  }
  void QueueShutdown() {
    queued_.push_back([this] {
      for (auto& [id, h] : shutdown_) h(engine::StoreClientShutdown{});
    });
  }
  void QueueStored(std::string name, uint32_t current, uint32_t max) {
    // The name is captured by value because the notice outlives this call's parameters.
    queued_.push_back([this, name, current, max] {
      for (auto& [id, h] : stored_) h(engine::StoreAchievementStored{name, current, max});
    });
  }
  // Falls back to 0 once each registration has been undone, so a test can check that nothing stays
  // registered.
  size_t Registrations() const { return overlay_.size() + stats_.size() + shutdown_.size() + stored_.size(); }

  bool IsPresent() const override { return true; }
  bool Init() override {
    ++inits;
    Maybe("Init");
    return starts;
  }
  void Shutdown() override {
    ++shutdowns;
    Maybe("Shutdown");
  }
  void RunCallbacks() override {
    // Comes before the queue is touched, so a scripted throw leaves the notices waiting for a
    // later call.
    Maybe("RunCallbacks");
    // The queue is taken out first, so a notice queued by a handler waits for the next
    // RunCallbacks instead of growing the vector being walked. The clear gives the moved-from
    // vector a known empty state.
    std::vector<std::function<void()>> due = std::move(queued_);
    queued_.clear();
    for (auto& notice : due) notice();
  }
  void SetWarningMessageHook(engine::StoreWarningHook value) override { hook = std::move(value); }
  engine::StoreCallbackId RegisterOverlayActivated(std::function<void(const engine::StoreOverlayActivated&)> h) override {
    return Add(overlay_, std::move(h));
  }
  engine::StoreCallbackId RegisterStatsReceived(std::function<void(const engine::StoreStatsReceived&)> h) override {
    return Add(stats_, std::move(h));
  }
  engine::StoreCallbackId RegisterClientShutdown(std::function<void(const engine::StoreClientShutdown&)> h) override {
    return Add(shutdown_, std::move(h));
  }
  engine::StoreCallbackId RegisterAchievementStored(
      std::function<void(const engine::StoreAchievementStored&)> h) override {
    return Add(stored_, std::move(h));
  }
  void UnregisterCallback(engine::StoreCallbackId id) override {
    // The four maps share one id counter, so at most one of these erases finds an entry, and an
    // unknown id changes nothing.
    overlay_.erase(id);
    stats_.erase(id);
    shutdown_.erase(id);
    stored_.erase(id);
  }
  bool IsOnHandheldDevice() const override {
    Maybe("IsOnHandheldDevice");
    return handheld;
  }
  std::string UserDisplayName() const override { return displayName; }
  bool RequestCurrentStats() override {
    ++statsRequests;
    return true;
  }
  bool GetAchievement(std::string_view id, bool& achieved) override {
    Maybe("GetAchievement");
    const auto found = achievements.find(std::string(id));
    // The caller's achieved keeps its old value here; only the return value tells of the failure.
    if (found == achievements.end()) return false;
    achieved = found->second;
    return true;
  }
  bool SetAchievement(std::string_view id) override {
    Maybe("SetAchievement");
    set.emplace_back(id);
    return true;
  }
  bool StoreStats() override {
    ++statsStored;
    return true;
  }
  bool ResetAllStats(bool achievementsToo) override {
    Maybe("ResetAllStats");
    resets.push_back(achievementsToo);
    return true;
  }

 private:
  template <class Map, class H>
  engine::StoreCallbackId Add(Map& map, H handler) {
    // Counting starts at 1, so 0 is not handed out. An overlay handler followed by a stats handler
    // get 1 and 2, although they live in different maps.
    map[nextId_] = std::move(handler);
    return nextId_++;
  }

  std::map<int, std::function<void(const engine::StoreOverlayActivated&)>> overlay_;
  std::map<int, std::function<void(const engine::StoreStatsReceived&)>> stats_;
  std::map<int, std::function<void(const engine::StoreClientShutdown&)>> shutdown_;
  std::map<int, std::function<void(const engine::StoreAchievementStored&)>> stored_;
  std::vector<std::function<void()>> queued_;
  int nextId_ = 1;
};

// The second store's SDK. Listener calls wait until ProcessData.
class FakeStoreSdk final : public engine::IStoreSdk,
                           public engine::IStoreSdkUser,
                           public engine::IStoreSdkStats,
                           public Scripted {
 public:
  std::string initError;  // non-empty: Init raises the SDK's error with this text
  engine::StoreSdkInitParams initParams;
  int inits = 0;
  std::vector<bool> shutdowns;  // the unload flag of each shutdown
  int shutdownsEx = 0;
  int processed = 0;
  // Stays true once set; a later Shutdown outside ProcessData does not clear it.
  bool shutDownInsideProcessData = false;
  int signIns = 0;
  int statsRequests = 0;
  std::map<std::string, bool> achievements;
  std::vector<std::string> set;
  int stored = 0;
  int resets = 0;
  // Borrowed pointers: a listener must unregister before it is destroyed, or a later notice would
  // call into freed memory.
  std::vector<engine::IStoreSdkAuthListener*> authListeners;
  std::vector<engine::IStoreSdkStatsListener*> statsListeners;

  void QueueAuthSuccess() {
    queued_.push_back([this] { ForAuth([](auto* l) { l->OnAuthSuccess(); }); });
  }
  void QueueAuthFailure(engine::StoreSdkAuthFailureReason reason) {
    queued_.push_back([this, reason] { ForAuth([reason](auto* l) { l->OnAuthFailure(reason); }); });
  }
  void QueueAuthLost() {
    queued_.push_back([this] { ForAuth([](auto* l) { l->OnAuthLost(); }); });
  }
  void QueueStatsSuccess() {
    queued_.push_back([this] { ForStats([](auto* l) { l->OnUserStatsAndAchievementsRetrieveSuccess(42); }); });
  }
  void QueueStatsFailure(engine::StoreSdkStatsFailureReason reason) {
    queued_.push_back(
        [this, reason] { ForStats([reason](auto* l) { l->OnUserStatsAndAchievementsRetrieveFailure(42, reason); }); });
  }

  bool IsPresent() const override { return true; }
  void Init(const engine::StoreSdkInitParams& params) override {
    ++inits;
    // Stored ahead of both failure paths, so the parameters of a refused start can be inspected. A
    // listed "Init" wins over initError and raises a plain runtime_error instead of the SDK's
    // error.
    initParams = params;
    Maybe("Init");
    if (!initError.empty()) throw engine::StoreSdkError(initError);
  }
  void Shutdown(bool unloadModule) override {
    shutdowns.push_back(unloadModule);
    if (inProcessData_) shutDownInsideProcessData = true;
  }
  void ShutdownEx(const engine::StoreSdkShutdownParams&) override { ++shutdownsEx; }
  void ProcessData() override {
    ++processed;
    Maybe("ProcessData");
    // Marks the span in which listeners run, which Shutdown checks. It follows Maybe, so a
    // scripted throw leaves both the flag and the queue as they were.
    inProcessData_ = true;
    std::vector<std::function<void()>> due = std::move(queued_);
    queued_.clear();
    for (auto& call : due) call();
    inProcessData_ = false;
  }
  void RegisterAuthListener(engine::IStoreSdkAuthListener* listener) override { authListeners.push_back(listener); }
  // Erases each entry equal to the pointer, so one call undoes a double registration.
  void UnregisterAuthListener(engine::IStoreSdkAuthListener* listener) override { std::erase(authListeners, listener); }
  void RegisterStatsListener(engine::IStoreSdkStatsListener* listener) override { statsListeners.push_back(listener); }
  void UnregisterStatsListener(engine::IStoreSdkStatsListener* listener) override {
    std::erase(statsListeners, listener);
  }
  // The fake plays the user and stats interfaces itself, so these references last as long as the
  // fake does.
  engine::IStoreSdkUser& User() override { return *this; }
  engine::IStoreSdkStats& Stats() override { return *this; }

  void SignInGalaxy() override {
    // Just counts the request. Listeners learn an outcome when the test queues one, for example
    // with QueueAuthSuccess, and ProcessData then runs.
    ++signIns;
    Maybe("SignInGalaxy");
  }
  void RequestUserStatsAndAchievements() override { ++statsRequests; }
  void GetAchievement(std::string_view id, bool& unlocked, uint32_t& unlockTime) override {
    Maybe("GetAchievement");
    const auto found = achievements.find(std::string(id));
    if (found == achievements.end()) throw engine::StoreSdkError("unknown achievement");
    unlocked = found->second;
    unlockTime = unlocked ? 1700000000u : 0u;
  }
  void SetAchievement(std::string_view id) override {
    Maybe("SetAchievement");
    set.emplace_back(id);
  }
  void StoreStatsAndAchievements() override {
    Maybe("StoreStatsAndAchievements");
    // Counted after Maybe, so stored holds the calls that went through, whereas inits also counts
    // those that threw.
    ++stored;
  }
  void ResetStatsAndAchievements() override {
    Maybe("ResetStatsAndAchievements");
    ++resets;
  }

 private:
  // Over a copy: a listener may leave the registrar while it is told.
  template <class F>
  void ForAuth(F f) {
    const auto listeners = authListeners;
    for (auto* l : listeners) {
      // Checked against the live list before each call. With A and B registered, if A unregisters
      // B while being told, B is still in the copy but is skipped; a listener added meanwhile
      // waits for the next notice.
      if (std::find(authListeners.begin(), authListeners.end(), l) != authListeners.end()) f(l);
    }
  }
  template <class F>
  void ForStats(F f) {
    const auto listeners = statsListeners;
    for (auto* l : listeners) {
      if (std::find(statsListeners.begin(), statsListeners.end(), l) != statsListeners.end()) f(l);
    }
  }

  std::vector<std::function<void()>> queued_;
  bool inProcessData_ = false;
};

}  // namespace servicestest
