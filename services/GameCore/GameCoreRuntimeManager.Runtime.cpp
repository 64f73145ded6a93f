// The runtime's start and stop, the dispatch thread and the display mode of resume.

#include <pthread.h>

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "services/GameCore/GameCoreRuntimeManager.h"

namespace Tolvane::GameCore {

namespace {

engine::IConsoleRuntime& GameCoreRuntimeManagerRuntimeRuntime() { return engine::StoreServices::Console(); }

// The pause between two passes, and so roughly the longest wait before a finished call or a queued
// fetch is noticed.
constexpr std::chrono::milliseconds DispatchInterval{32};

double RateOf(const engine::Resolution& mode) { return mode.refresh.Value(); }

// The tolerance is relative: at 120 Hz it is 0.00012, so 119.88 counts as a different rate. Two
// zero rates have a relative tolerance of zero, which no difference can be below; the tiny
// absolute bound makes them equal.
bool SameRate(double a, double b) {
  const double difference = std::fabs(a - b);
  return difference < std::fmax(std::fabs(a), std::fabs(b)) * 1e-6 ||
         difference < static_cast<double>(std::numeric_limits<float>::denorm_min()) * 8.0;
}

}  // namespace

// Initialising this flag runs the lambda during static initialisation, which is how the module
// gets registered without a call from elsewhere. CleanUpRuntime returns at once when the runtime
// is not initialised, so ResetState joins the thread and disposes users on its own account.
bool GameCoreRuntimeManager::registered_ = [] {
  // A fresh engine run (the next test, a restart) starts with the runtime stopped and the
  // thread joined.
  engine::Engine::RegisterModule(engine::EngineModule{"GameCoreRuntimeManager.Runtime", 0, nullptr, [] {
                                                        CleanUpRuntime();
                                                        ResetState();
                                                      }});
  return true;
}();

GameCoreRuntimeManager::ThreadHolder::~ThreadHolder() {
  // Destroying a std::thread that is still joinable terminates the process, so the loop is told to
  // end and is waited for.
  if (!thread.joinable()) return;
  threadEnding = true;
  thread.join();
}

std::string GameCoreRuntimeManager::SCID() {
  std::lock_guard lock(userLock);
  return scid;
}

void GameCoreRuntimeManager::SetSCID(std::string value) {
  std::lock_guard lock(userLock);
  scid = std::move(value);
}

bool GameCoreRuntimeManager::Succeeded(int hresult, const std::string& operationFriendlyName) {
  (void)operationFriendlyName;
  return engine::ConsoleSucceeded(hresult);
}

// Starts the runtime, its dispatch thread, the events and a sign-in. OnResume forces a second run
// on a live runtime; the thread and the event registration then find themselves in place and are
// skipped, while the title id is read and the sign-in started anew.
void GameCoreRuntimeManager::InitializeRuntime(bool forceInitialization) {
  if (Initialized && !forceInitialization) return;
  SetSCID(DEFAULT_SCID);
  if (!Succeeded(GameCoreRuntimeManagerRuntimeRuntime().Initialize(), "XGameRuntimeInitialize")) return;
  StartDispatchThread();
  // Set as soon as the thread runs, so CleanUpRuntime can undo the start. A title id or live
  // service that fails afterwards does not stop the rest.
  Initialized = true;
  uint32_t titleId = 0;
  if (Succeeded(GameCoreRuntimeManagerRuntimeRuntime().GetTitleId(titleId), "XGameGetXboxTitleId")) s_TitleId = titleId;
  (void)GameCoreRuntimeManagerRuntimeRuntime().InitializeLive(SCID());
  RegisterEvents();
  SignIn();
}

void GameCoreRuntimeManager::CleanUpRuntime() {
  if (!Initialized) return;
  // Users go before Uninitialize, because disposing them closes their handles through the runtime.
  // The thread is joined before it as well, because its passes call into the runtime.
  SetSaveSystemFlag(false);
  {
    std::lock_guard lock(userLock);
    std::map<uint64_t, std::shared_ptr<User>> users = std::move(connectedUsers);
    connectedUsers.clear();
    for (auto& entry : users) entry.second->Dispose();
  }
  // The join comes after userLock is released: the pass it waits for may need that lock, and
  // neither side would move on.
  if (dispatchThread.thread.joinable()) {
    threadEnding = true;
    dispatchThread.thread.join();
    dispatchThread.thread = std::thread();
  }
  GameCoreRuntimeManagerRuntimeRuntime().Uninitialize();
  UnregisterEvents();
  Initialized = false;
}

void GameCoreRuntimeManager::StartDispatchThread() {
  if (dispatchThread.thread.joinable()) return;
  // Both flags are set before the thread exists; the loop tests threadActive first and would leave
  // at once if it were still false.
  threadEnding = false;
  threadActive = true;
  dispatchThread.thread = std::thread([] {
    // The system keeps 15 characters of a thread's name.
    const std::string name(DispatchThreadName);
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    DispatchLoop();
  });
}

void GameCoreRuntimeManager::SetDispatchSleep(SleepFunction sleep) {
  std::lock_guard lock(userLock);
  dispatchSleep = std::move(sleep);
}

// The end request is tested after a pass and before the pause. A request that arrives during the
// pause is seen after one more pass, so a join waits for the rest of the pause and that pass.
void GameCoreRuntimeManager::DispatchLoop() {
  while (threadActive) {
    RunDispatchPass();
    if (threadEnding) break;
    SleepFunction sleep;
    {
      std::lock_guard lock(userLock);
      // Copied under the lock and called without it, since otherwise userLock would be held for
      // the length of the pause.
      sleep = dispatchSleep;
    }
    if (sleep) {
      sleep(DispatchInterval);
    } else {
      std::this_thread::sleep_for(DispatchInterval);
    }
  }
  threadActive = false;
}

// One turn of the dispatch thread: a requested confirmation of the user, a queued fetch, the
// sign-out timers, then the runtime's own completions. An exception skips the remaining steps of
// this pass, and the next pass starts from the top.
void GameCoreRuntimeManager::RunDispatchPass() {
  // A throwing completion must not end the thread: the loop would stop and the process abort.
  try {
    if (reconfirmUser.exchange(false)) ConfirmActiveUser();
    if (achievementUpdateQueued) FetchAchievements();
    UpdateDeferredSignOuts();
    GameCoreRuntimeManagerRuntimeRuntime().Dispatch();
  } catch (const std::exception& error) {
    engine::Log::Exception(error.what());
  } catch (...) {
    engine::Log::Exception("Unknown exception on the console dispatch thread.");
  }
}

void GameCoreRuntimeManager::RegisterEvents() {
  {
    std::lock_guard lock(userLock);
    // Tested and set under one lock, so two threads cannot both go on to register.
    if (registerSuspendEvent) return;
    registerSuspendEvent = true;
  }
  RegisterUserChangeEvents();
}

void GameCoreRuntimeManager::UnregisterEvents() {
  {
    std::lock_guard lock(userLock);
    registerSuspendEvent = false;
  }
  UnregisterUserEvents();
}

void GameCoreRuntimeManager::OnResume(double secondssuspended) {
  (void)secondssuspended;
  // The resume work goes through the core loop. The confirmation is merely flagged here; the
  // dispatch thread picks it up in its next pass.
  static const CoreLoop::Action resume = [] {
    InitializeRuntime(true);
    reconfirmUser = true;
    TrySet120hz();
  };
  CoreLoop::InvokeSafe(resume);
}

// Keeps the present width and height and picks 120 Hz, else the highest rate below it. Rates of
// 60, 100 and 144 give 100, and 60 and 119.88 give 119.88; a rate above 120 is not chosen.
void GameCoreRuntimeManager::TrySet120hz() {
  if (!engine::App::IsXboxSeriesConsole()) return;
  const engine::Resolution current = engine::Screen::CurrentResolution();
  std::vector<engine::Resolution> kept;
  for (const engine::Resolution& mode : engine::Screen::Resolutions()) {
    if (mode.width == current.width && mode.height == current.height) kept.push_back(mode);
  }
  // Points into kept, which may not grow from here on, or the pointer would dangle.
  const engine::Resolution* target = nullptr;
  for (const engine::Resolution& mode : kept) {
    if (SameRate(RateOf(mode), 120.0)) {
      target = &mode;
      break;
    }
  }
  if (target == nullptr) {
    for (const engine::Resolution& mode : kept) {
      if (RateOf(mode) < 120.0 && (target == nullptr || RateOf(mode) > RateOf(*target))) target = &mode;
    }
  }
  if (target == nullptr) {
    engine::Log::Warning(engine::Format("No matching refresh rate found for current resolution: {0}x{1} @ {2}Hz.",
                                        current.width, current.height, RateOf(current)));
    return;
  }
  // Equal rates end here, which saves a needless mode switch.
  if (SameRate(RateOf(*target), RateOf(current))) {
    engine::Log::Info(engine::Format("Already at desired resolution: {0}x{1} @ {2}Hz", target->width, target->height,
                                     RateOf(*target)));
    return;
  }
  engine::Log::Info(
      engine::Format("Setting resolution to {0}x{1} @ {2}Hz", target->width, target->height, RateOf(*target)));
  engine::Screen::SetResolution(target->width, target->height, engine::FullScreenMode::FullScreenWindow, target->refresh);
}

void GameCoreRuntimeManager::HandleQueryForUpdatesComplete(int hresult,
                                                           std::span<const engine::ConsolePackageUpdate> packageUpdates) {
  const std::shared_ptr<User> user = ActiveUserRecord();
  if (!user || !Succeeded(hresult, "XStoreQueryGameAndDlcPackageUpdates") || packageUpdates.empty()) return;
  // The span does not own the updates, so the identifiers are gathered in a vector that is handed
  // over to the asynchronous call.
  std::vector<std::string> packageIds;
  packageIds.reserve(packageUpdates.size());
  for (const engine::ConsolePackageUpdate& update : packageUpdates) packageIds.push_back(update.packageIdentifier);
  GameCoreRuntimeManagerRuntimeRuntime().DownloadAndInstallUpdatesAsync(user->StoreContext(), std::move(packageIds), &DownloadFinishedCallback);
}

void GameCoreRuntimeManager::DownloadFinishedCallback(int hresult) { (void)hresult; }

}  // namespace Tolvane::GameCore

namespace Tolvane::GameCore {

void GameCoreRuntimeManager::ResetState() {
  // The thread ends first, because its passes read the deferrals, the clock and the limiter that
  // are reset below.
  if (dispatchThread.thread.joinable()) {
    threadEnding = true;
    dispatchThread.thread.join();
    dispatchThread.thread = std::thread();
  }
  std::map<uint64_t, std::shared_ptr<User>> users;
  {
    std::lock_guard lock(userLock);
    // The records are taken out under the lock and disposed after it, so nobody can look one up
    // while it is being taken down.
    users = std::move(connectedUsers);
    connectedUsers.clear();
    activeUser.reset();
    scid.clear();
    gamerTag.clear();
    userDisplayImage.reset();
    userSignInCallback.clear();
    registeredUserEvents = false;
    userEventToken = 0;
    registerSuspendEvent = false;
    dispatchSleep = nullptr;
  }
  for (auto& entry : users) entry.second->Dispose();
  signOutDeferrals.clear();
  isDelayingSignOut = false;
  deltaTimeCalculator.Reset();
  Initialized = false;
  s_TitleId = 0;
  threadEnding = false;
  threadActive = false;
  isAddingUser = false;
  hasSignedInOnce = false;
  hasFetchedSinceUnlock = false;
  achievementUpdateQueued = false;
  reconfirmUser = false;
  // A new limiter, so that a fetch early in the next run is not refused because of a call made in
  // this one.
  achivementRateLimiter() = RateLimiter(1, std::chrono::seconds(5));
}

}  // namespace Tolvane::GameCore
