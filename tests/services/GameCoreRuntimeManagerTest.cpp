/*
 * Drives the runtime manager against a scripted console runtime, with clocks that move only when a
 * test advances them. Where a test starts the runtime, the real dispatch thread runs, and the gate
 * installed as its sleep parks it after each pass until the test releases one more. The other
 * tests call a dispatch pass on their own thread, so completions, deferrals and queued fetches
 * move forward at a known point. A typical test scripts results in the runtime, calls the manager,
 * runs a pass and then reads both the manager's state and what the runtime recorded. Tear-down
 * checks that no handle stays open.
 */
#include "services/GameCore/GameCoreRuntimeManager.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/render/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "services/GameCore/DeltaTimeCalculator.h"
#include "services/GameCore/SafeExtension.h"
#include "tests/services/FakeConsoleRuntime.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ConsoleAddUserOptions;
using engine::ConsoleUserChange;
using engine::LogLevel;
using servicestest::FakeConsoleRuntime;
using Tolvane::GameCore::DeltaTimeCalculator;
using Tolvane::GameCore::GameCoreRuntimeManager;
using Tolvane::GameCore::SafeExtension;
using Manager = GameCoreRuntimeManager;
using UserState = GameCoreRuntimeManager::UserState;
using RateLimiter = GameCoreRuntimeManager::RateLimiter;

// The dispatch thread's sleep in the tests: each call reports a finished pass and waits until
// the test lets one more pass run, so the thread does exactly what the test allows.
class PassGate {
 public:
  // Runs on the dispatch thread at the end of a pass. The pass is counted and announced before the
  // wait, so a test that sees the count knows the pass is over and the thread does no further work
  // until it is released.
  void Sleep() {
    // Sixteen bytes hold a name of 15 characters and its terminator, the longest thread name Linux
    // keeps.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    std::unique_lock lock(mutex_);
    // Sets keep one entry per distinct name and thread, however many passes run, so a size of 1
    // later proves that a single thread did all of them.
    names_.insert(name);
    threads_.insert(std::this_thread::get_id());
    ++passes_;
    changed_.notify_all();
    // A release is a stored credit, not just a wake-up: one given before the thread reaches this
    // wait is still found here, so it cannot be lost.
    changed_.wait(lock, [this] { return open_ || releases_ > 0; });
    // Takes exactly one credit per pass. With two credits the thread runs two passes and parks
    // again; once the gate is open the credits no longer matter.
    if (!open_) --releases_;
  }
  // True once the thread finished `count` passes; false after a generous safety wait.
  bool WaitForPasses(int count) {
    // `count` is the total since the gate was made, not a number of further passes. Callers who
    // want one more read Passes() first and wait for that value plus one.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return passes_ >= count; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    ++releases_;
    changed_.notify_all();
  }
  // Every later sleep returns at once (tear-down).
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int Passes() {
    std::lock_guard lock(mutex_);
    return passes_;
  }
  std::set<std::string> Names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  size_t Threads() {
    std::lock_guard lock(mutex_);
    return threads_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int passes_ = 0;
  int releases_ = 0;
  bool open_ = false;
  std::set<std::string> names_;
  std::set<std::thread::id> threads_;
};

// One tick is 100 nanoseconds, so advancing 250 ms adds 2,500,000 ticks to the UTC clock.
constexpr int64_t TicksPerMillisecond = 10000;

// Fixture that owns the clocks and the gate and installs both before a test touches the manager.
// Nothing here starts the dispatch thread; a test that wants it calls InitializeRuntime or
// OnResume.
class ConsoleRuntimeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    auto owned = std::make_unique<FakeConsoleRuntime>();
    // The raw pointer is taken before ownership moves to StoreServices. It is valid until
    // StoreServices is reset, which is why tear-down does its last dispatch and handle check
    // before that reset.
    runtime = owned.get();
    engine::StoreServices::SetConsole(std::move(owned));
    // The clock functions read the fixture's counters at each call, so Advance takes effect at
    // once. They capture `this`, so the clock has to be reset before the fixture goes away.
    engine::WallClock::Set({nullptr, [this] { return utcTicks.load(); }, [this] { return stopwatch.load(); }});
    gate = std::make_shared<PassGate>();
    // The lambda holds its own shared pointer to the gate, so the gate lives as long as the sleep
    // function does. The requested duration is ignored: the gate alone decides when the next pass
    // starts.
    Manager::SetDispatchSleep([gate = gate](std::chrono::milliseconds) { gate->Sleep(); });
  }

  void TearDown() override {
    // Engine shutdown cleans the runtime up and joins the thread; it must not wait on the gate.
    gate->Open();
    // With the gate open, a thread parked in Sleep returns at once and can be joined. In the other
    // order the shutdown would wait for a thread that waits for the test.
    EngineTest::TearDown();
    EXPECT_FALSE(Manager::DispatchThreadRunning());
    // Completions the test left queued hold result handles.
    runtime->Dispatch();
    EXPECT_EQ(runtime->OpenHandles(), 0u) << "every handle the runtime gave out is closed";
    engine::WallClock::Reset();
    engine::StoreServices::Reset();
    engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
    engine::Screen::ResetForTests();
  }

  // Moves both clocks together, because the code under test measures time with either one. Moving
  // just one would let limiters and deferrals disagree about how much time has passed.
  void Advance(int64_t milliseconds) {
    utcTicks += milliseconds * TicksPerMillisecond;
    stopwatch += milliseconds;
  }

  // One dispatch pass on the test thread, standing in for the dispatch thread.
  void Pass() { Manager::RunDispatchPass(); }

  // A sign-in of `localId` completed by one pass; the user becomes the active one.
  std::shared_ptr<Manager::User> SignIn(uint64_t localId, const std::string& tag = "Player_1") {
    {
      // The result and the gamertag are scripted under the runtime's lock, since the dispatch
      // thread may read them at the same time. The block gives the lock back before the sign-in
      // starts.
      auto lock = runtime->Lock();
      runtime->signIns.push_back({engine::ConsoleOk, localId});
      runtime->gamertags[localId] = tag;
    }
    Manager::SignIn();
    Pass();
    return Manager::ConnectedUser(localId);
  }

  FakeConsoleRuntime* runtime = nullptr;
  std::shared_ptr<PassGate> gate;
  // Far from the earliest date, so a limiter's first call is never at its start.
  std::atomic<int64_t> utcTicks{638'000'000'000'000'000};
  // Counts milliseconds, unlike the ticks above. Both counters are atomic because the dispatch
  // thread reads them while the test advances them.
  std::atomic<int64_t> stopwatch{5000};
};

// ---- Runtime and dispatch thread ----

TEST_F(ConsoleRuntimeTest, RepeatedAndForcedStartsKeepOneDispatchThread) {
  // One scripted sign-in for each of the two real starts below. The unforced second start is
  // expected to do nothing and therefore uses none.
  runtime->signIns = {{engine::ConsoleOk, 1}, {engine::ConsoleOk, 1}};
  Manager::InitializeRuntime(false);
  ASSERT_TRUE(Manager::Initialized);
  EXPECT_EQ(Manager::TitleID(), 0x5A17u);
  EXPECT_EQ(Manager::SCID(), Manager::GetSCID());
  ASSERT_TRUE(gate->WaitForPasses(1));
  // The sign-in completes on a pass after the call was queued.
  while (Manager::UserSignInPending()) {
    // Reading the count before the release is what makes the wait exact: the thread is parked, so
    // the next value can only come from the pass this release allows.
    const int passes = gate->Passes();
    gate->Release();
    ASSERT_TRUE(gate->WaitForPasses(passes + 1));
  }
  EXPECT_TRUE(Manager::UserSignedIn());

  Manager::InitializeRuntime(false);
  EXPECT_EQ(runtime->initializes, 1) << "a started runtime is not started again";
  Manager::InitializeRuntime(true);
  EXPECT_EQ(runtime->initializes, 2);
  EXPECT_EQ(runtime->liveInitializations.size(), 2u);
  // The first start may show UI because nobody has signed in yet. The forced one follows a
  // successful sign-in and so asks silently.
  EXPECT_EQ(runtime->addUserOptions, (std::vector<ConsoleAddUserOptions>{ConsoleAddUserOptions::AddDefaultUserAllowingUI,
                                                                          ConsoleAddUserOptions::AddDefaultUserSilently}));
  EXPECT_EQ(runtime->Registrations(), 1u) << "the change events are registered once";
  while (Manager::UserSignInPending()) {
    const int passes = gate->Passes();
    gate->Release();
    ASSERT_TRUE(gate->WaitForPasses(passes + 1));
  }
  EXPECT_EQ(gate->Threads(), 1u);
  // "GXDK Task Queue" is exactly 15 characters, so it fits the limit whole; a longer name would
  // show up here shortened.
  EXPECT_EQ(gate->Names(), std::set<std::string>{"GXDK Task Queue"}) << "the system keeps 15 characters of the name";
  auto lock = runtime->Lock();
  EXPECT_NE(runtime->lastDispatchThread, std::this_thread::get_id()) << "completions arrive on the dispatch thread";
}

TEST_F(ConsoleRuntimeTest, AFailedStartLeavesNoThreadAndTriesAgainLater) {
  // The runtime refuses to start, so the manager must stop before it creates a thread or asks for
  // a user.
  runtime->initializeResult = engine::ConsoleFail;
  Manager::InitializeRuntime(false);
  EXPECT_FALSE(Manager::Initialized);
  EXPECT_FALSE(Manager::DispatchThreadRunning());
  EXPECT_TRUE(runtime->addUserOptions.empty()) << "no sign-in";
  Manager::CleanUpRuntime();
  EXPECT_EQ(runtime->uninitializes, 0) << "nothing to clean up";
  // Nothing is reset between the two attempts: the failure itself has to leave the manager in a
  // state from which an ordinary, unforced start works.
  runtime->initializeResult = engine::ConsoleOk;
  Manager::InitializeRuntime(false);
  EXPECT_TRUE(Manager::Initialized);
}

TEST_F(ConsoleRuntimeTest, CleanUpReturnsAfterTheThreadsLastWholePass) {
  runtime->signIns = {{engine::ConsoleOk, 1}};
  Manager::InitializeRuntime(false);
  ASSERT_TRUE(gate->WaitForPasses(1));
  while (Manager::UserSignInPending()) {
    const int passes = gate->Passes();
    gate->Release();
    ASSERT_TRUE(gate->WaitForPasses(passes + 1));
  }
  // The thread is parked in the gate here, so the number cannot change between this read and the
  // release further down.
  const int dispatchesBefore = runtime->dispatches;
  runtime->RaiseUserChange(1, ConsoleUserChange::Gamertag);

  // The clean-up waits for the dispatch thread to end, and that thread waits for the gate. Called
  // on the test thread it would never return, because nobody would be left to release the pass.
  std::thread cleaner([] { Manager::CleanUpRuntime(); });
  // The clean-up disposes the users, then asks the thread to end; only then is one more pass let run.
  while (!Manager::DispatchThreadEnding()) std::this_thread::yield();
  // Releasing only after the end was requested makes the next pass the last one. Released earlier,
  // the thread could finish a pass, not see the request and park again, and the join would hang.
  gate->Release();
  cleaner.join();

  EXPECT_FALSE(Manager::Initialized);
  EXPECT_FALSE(Manager::DispatchThreadRunning());
  // The user change raised above is still queued when the clean-up starts. The one extra dispatch
  // drains it, which is why nothing is pending afterwards.
  EXPECT_EQ(runtime->dispatches, dispatchesBefore + 1) << "the last pass ran whole, with its dispatch";
  EXPECT_EQ(runtime->Pending(), 0u);
  EXPECT_EQ(runtime->uninitializes, 1);
  EXPECT_EQ(runtime->Registrations(), 0u);
  EXPECT_EQ(runtime->OpenHandles(), 0u);
}

TEST_F(ConsoleRuntimeTest, TheDisplayGoesTo120HzOrTheFastestBelowOnTheNewerConsoleOnly) {
  using engine::Resolution;
  const Resolution at60{1920, 1080, {60, 1}};
  struct Case {
    const char* name;
    engine::PlatformId platform;
    std::vector<Resolution> modes;
    int switches;
    uint32_t rate;
    const char* line;
    LogLevel level;
  };
  // The second case offers 120 Hz only at 1280x720, so the best rate at the current 1920x1080 is
  // 100 Hz. In the third, 144 Hz is above the 120 Hz limit and nothing else fits, so the rate
  // stays at 60. The last writes 120 Hz as 120000/1000, which shows that rates are compared as
  // values and not by numerator.
  const Case cases[] = {
      {"older console", engine::PlatformId::GameCoreXboxOne, {at60, {1920, 1080, {120, 1}}}, 0, 60, nullptr, LogLevel::Info},
      {"60 and 100 Hz",
       engine::PlatformId::GameCoreXboxSeries,
       {at60, {1920, 1080, {100, 1}}, {1280, 720, {120, 1}}},
       1,
       100,
       "Setting resolution to 1920x1080 @ 100Hz",
       LogLevel::Info},
      {"only 144 Hz",
       engine::PlatformId::GameCoreXboxSeries,
       {{1920, 1080, {144, 1}}},
       0,
       60,
       "No matching refresh rate found for current resolution: 1920x1080 @ 60Hz.",
       LogLevel::Warning},
      {"120 Hz offered", engine::PlatformId::GameCoreXboxSeries, {{1920, 1080, {120000, 1000}}, at60}, 1, 120,
       "Setting resolution to 1920x1080 @ 120Hz", LogLevel::Info},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::App::SetPlatform(c.platform);
    // Sets the switch counter back as well, so the expected `switches` counts this case alone.
    engine::Screen::ResetForTests();
    engine::Screen::SetCurrentResolutionForTests(at60);
    engine::Screen::SetResolutionsForTests(c.modes);
    log.Clear();
    Manager::TrySet120hz();
    EXPECT_EQ(engine::Screen::SetResolutionCount(), c.switches);
    EXPECT_DOUBLE_EQ(engine::Screen::CurrentResolution().refresh.Value(), c.rate);
    // A null line means the case must log nothing at information or warning level: the older
    // console is passed over silently, not reported as a failure.
    if (c.line != nullptr) {
      EXPECT_TRUE(log.Contains(c.level, c.line));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Info) + log.Count(LogLevel::Warning), 0);
    }
  }
  // The platform is still the newer console from the last case. The display already runs at 120
  // Hz, so this takes the branch that only reports it.
  engine::Screen::SetCurrentResolutionForTests({1920, 1080, {120, 1}});
  engine::Screen::SetResolutionsForTests({{1920, 1080, {120, 1}}});
  Manager::TrySet120hz();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Already at desired resolution: 1920x1080 @ 120Hz"));
}

TEST_F(ConsoleRuntimeTest, DeltaTimeCountsFromThePreviousReading) {
  DeltaTimeCalculator calculator;
  calculator.Start();
  Advance(250);
  EXPECT_EQ(calculator.GetDeltaTimeMillis(), 250);
  // Each reading moves the starting point forward, so a second one without any advance gives 0 and
  // not 250 again.
  EXPECT_EQ(calculator.GetDeltaTimeMillis(), 0);
  Advance(1500);
  EXPECT_FLOAT_EQ(calculator.GetDeltaTimeSeconds(), 1.5f);
  calculator.Reset();
  // These 400 ms pass while the stopwatch stands still, and they are lost: after the next Start
  // the reading is 40, not 440.
  Advance(400);
  EXPECT_EQ(calculator.GetDeltaTimeMillis(), 0) << "a reset stopwatch stands still until started";
  calculator.Start();
  Advance(40);
  EXPECT_EQ(calculator.GetDeltaTimeMillis(), 40);
}

TEST_F(ConsoleRuntimeTest, SafeInvokeRunsTheCallbackOnALaterFrame) {
  std::vector<int> heard;
  const std::function<void(int)> callback = [&heard](int value) { heard.push_back(value); };
  SafeExtension::SafeInvoke(callback, 7);
  // An empty function is accepted and dropped. That 8 never appears in `heard` also shows that it
  // does not disturb the callback queued before it.
  SafeExtension::SafeInvoke(std::function<void(int)>(), 8);
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  Frames(2);
  EXPECT_EQ(heard, std::vector<int>{7});
}

TEST_F(ConsoleRuntimeTest, ResumeRestartsOnTheMainThreadAndReconfirmsTheUserOnTheNextPass) {
  std::shared_ptr<Manager::User> user = SignIn(1);
  ASSERT_TRUE(user);
  // The restart signs in again, so it needs a result of its own; the one SignIn scripted is
  // already used up.
  runtime->signIns = {{engine::ConsoleOk, 1}};
  {
    auto lock = runtime->Lock();
    // Makes the confirmation fail: the record is still connected, but the console now says that
    // its user has signed out.
    runtime->userStates[1] = engine::ConsoleUserState::SignedOut;
  }
  Manager::OnResume(12.5);
  EXPECT_EQ(runtime->initializes, 0) << "handed to the main thread";
  Frames(2);
  EXPECT_EQ(runtime->initializes, 1);
  ASSERT_TRUE(gate->WaitForPasses(1));
  // The thread's first pass confirmed the user: signed out, so every record went.
  while (Manager::UserSignInPending() || Manager::ConnectedUser(1) == user) {
    const int passes = gate->Passes();
    gate->Release();
    ASSERT_TRUE(gate->WaitForPasses(passes + 1));
  }
  EXPECT_TRUE(user->IsDisposed());
}

// ---- Users ----

TEST_F(ConsoleRuntimeTest, TheFirstSignInMayShowUiAndLaterOnesAreSilent) {
  // A failure, then two successes. The second request may still show UI because the first one
  // failed, and only the third, after a success, is silent.
  runtime->signIns = {{engine::ConsoleFail, 0}, {engine::ConsoleOk, 1}, {engine::ConsoleOk, 1}};
  std::vector<bool> outcomes;
  for (int i = 0; i < 3; ++i) {
    Manager::RequestUserSignIn([&outcomes](bool ok) { outcomes.push_back(ok); });
    Pass();
  }
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(runtime->addUserOptions,
            (std::vector<ConsoleAddUserOptions>{ConsoleAddUserOptions::AddDefaultUserAllowingUI,
                                                ConsoleAddUserOptions::AddDefaultUserAllowingUI,
                                                ConsoleAddUserOptions::AddDefaultUserSilently}))
      << "only a success makes later sign-ins silent";
}

TEST_F(ConsoleRuntimeTest, ASecondSignInOfTheSameUserReusesTheRecordAndClosesTheNewHandle) {
  std::shared_ptr<Manager::User> first = SignIn(5, "Player_5");
  ASSERT_TRUE(first);
  EXPECT_EQ(Manager::GamerTag(), "Player_5");
  EXPECT_EQ(first->GetUserState(), UserState::SignedIn);
  EXPECT_TRUE(first->IsActiveUser());
  // The record's handle and its save handler's own copy.
  EXPECT_EQ(runtime->OpenUserHandles(), 2u);

  // The same local id and the same person give back the same record, so pointers held by callers
  // stay good across a repeated sign-in.
  EXPECT_EQ(SignIn(5), first);
  EXPECT_EQ(Manager::ActiveUserRecord(), first);
  EXPECT_EQ(runtime->OpenUserHandles(), 2u) << "the duplicate handle is closed";
  EXPECT_FALSE(first->IsDisposed());
}

TEST_F(ConsoleRuntimeTest, AnotherPersonUnderTheSameLocalIdFailsAndKeepsTheActiveUser) {
  std::shared_ptr<Manager::User> first = SignIn(5, "Player_5");
  // The third value makes this a different person under local id 5, which is already taken by a
  // connected user.
  runtime->signIns = {{engine::ConsoleOk, 5, 99}};
  std::vector<bool> outcomes;
  Manager::RequestUserSignIn([&outcomes](bool ok) { outcomes.push_back(ok); });
  // Read before the pass, while the sign-in is still out. The old name must not be shown for a
  // person who may turn out to be someone else.
  EXPECT_EQ(Manager::GamerTag(), "") << "the engaged name is cleared while signing in";
  Pass();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(Manager::ActiveUserRecord(), first);
  EXPECT_EQ(Manager::GamerTag(), "Player_5") << "restored for the user who stays";
  EXPECT_EQ(runtime->OpenUserHandles(), 2u) << "the other person's handle is closed too";
}

TEST_F(ConsoleRuntimeTest, ARequestDuringASignInIsRefusedAtOnceAndTheRunningOneStillAnswers) {
  runtime->signIns = {{engine::ConsoleOk, 1}};
  std::vector<std::string> heard;
  Manager::RequestUserSignIn([&heard](bool ok) { heard.push_back(ok ? "first ok" : "first failed"); });
  EXPECT_TRUE(Manager::UserSignInPending());
  EXPECT_FALSE(Manager::UserSignedIn());
  // The refusal is delivered inside this call, before any pass runs, so callers must be ready for
  // their callback to run before RequestUserSignIn returns.
  Manager::RequestUserSignIn([&heard](bool ok) { heard.push_back(ok ? "second ok" : "second failed"); });
  EXPECT_EQ(heard, std::vector<std::string>{"second failed"});
  EXPECT_EQ(runtime->addUserOptions.size(), 1u);
  Pass();
  EXPECT_EQ(heard, (std::vector<std::string>{"second failed", "first ok"}));
  EXPECT_TRUE(Manager::UserSignedIn());
}

TEST_F(ConsoleRuntimeTest, ASigningOutUserIsKeptTwoSecondsPlusAPass) {
  std::shared_ptr<Manager::User> user = SignIn(1, "Player_1");
  // Raising a change only queues it; the manager hears of it in the pass that follows.
  runtime->RaiseUserChange(1, ConsoleUserChange::SigningOut);
  Pass();
  EXPECT_EQ(user->GetUserState(), UserState::SigningOut);
  EXPECT_TRUE(user->HasSignOutDeferral());
  EXPECT_EQ(Manager::GamerTag(), "") << "the engaged name goes at once";
  EXPECT_EQ(Manager::ActiveUserRecord(), user);

  Advance(1500);
  Pass();
  EXPECT_EQ(user->GetUserState(), UserState::SigningOut);
  // Now 2000 ms have gone by since the deferral began, yet the state holds until the next pass
  // looks at the time.
  Advance(500);
  EXPECT_EQ(user->GetUserState(), UserState::SigningOut) << "finished by a pass only";
  Pass();
  EXPECT_EQ(user->GetUserState(), UserState::SignedOut);
  EXPECT_FALSE(user->HasSignOutDeferral());
  EXPECT_EQ(runtime->OpenDeferrals(), 0u);

  // The end of the deferral closes the handle and marks the record signed out but leaves it
  // active. Only this event removes it.
  runtime->RaiseUserChange(1, ConsoleUserChange::SignedOut);
  Pass();
  EXPECT_EQ(Manager::ActiveUserRecord(), nullptr);
  EXPECT_FALSE(Manager::UserSignedIn());
}

TEST_F(ConsoleRuntimeTest, TwoDeferralsRunningOutTogetherEndInOnePass) {
  std::shared_ptr<Manager::User> first = SignIn(1);
  std::shared_ptr<Manager::User> second = SignIn(2);
  ASSERT_EQ(Manager::ConnectedUser(1), first) << "the replaced user stays connected";
  EXPECT_FALSE(first->IsActiveUser());
  first->DeferUserSignOut();
  Advance(500);
  second->DeferUserSignOut();
  EXPECT_EQ(runtime->OpenDeferrals(), 2u);
  // At the pass below the first deferral is 2000 ms old and the second 1500 ms, and the pass
  // before it, inside SignIn(2), was 2000 ms earlier. That one pass has to end both, so removing
  // the first must not make it skip the second.
  Advance(1500);
  Pass();
  EXPECT_EQ(first->GetUserState(), UserState::SignedOut);
  EXPECT_EQ(second->GetUserState(), UserState::SignedOut);
  EXPECT_EQ(runtime->OpenDeferrals(), 0u);
}

TEST_F(ConsoleRuntimeTest, ConfirmingTheActiveUser) {
  Manager::ConfirmActiveUser();
  EXPECT_EQ(Manager::ActiveUserRecord(), nullptr) << "nobody engaged: nothing to confirm";

  std::shared_ptr<Manager::User> user = SignIn(1);
  Pass();
  Manager::ConfirmActiveUser();
  EXPECT_EQ(Manager::ActiveUserRecord(), user) << "still signed in";
  {
    auto lock = runtime->Lock();
    runtime->userStates[1] = engine::ConsoleUserState::SignedOut;
  }
  // Same call as before with a different answer from the console: the record is disposed and
  // removed right away, without waiting for a pass.
  Manager::ConfirmActiveUser();
  EXPECT_EQ(Manager::ActiveUserRecord(), nullptr);
  EXPECT_EQ(Manager::ConnectedUser(1), nullptr);
  EXPECT_TRUE(user->IsDisposed());
  Pass();  // the store start still out completes into nothing
  EXPECT_EQ(runtime->OpenHandles(), 0u);
}

TEST_F(ConsoleRuntimeTest, ADisposedRecordStaysValidAndDoesNothing) {
  std::shared_ptr<Manager::User> user = SignIn(1);
  Pass();
  Manager::ClearAllUsers();
  EXPECT_TRUE(user->IsDisposed());
  EXPECT_EQ(user->GetUserState(), UserState::NotSignedIn);
  // The test still holds the record after the manager has dropped it. Each of these calls must
  // leave the state alone, send nothing to the runtime and open no handle.
  user->SetUserState(UserState::SignedIn);
  user->DeferUserSignOut();
  user->UnlockAchievement("7", 100);
  user->FetchAchievements();
  EXPECT_EQ(user->GetUserState(), UserState::NotSignedIn);
  EXPECT_EQ(user->XblContextHandle(), 0u);
  EXPECT_TRUE(runtime->updates.empty());
  EXPECT_EQ(runtime->OpenHandles(), 0u);
  // A new sign-in of the id replaces the dead record.
  std::shared_ptr<Manager::User> again = SignIn(1);
  EXPECT_NE(again, user);
  EXPECT_FALSE(again->IsDisposed());
}

TEST_F(ConsoleRuntimeTest, CleaningUpSwitchingAndRemovingUsers) {
  std::shared_ptr<Manager::User> first = SignIn(1);
  std::shared_ptr<Manager::User> second = SignIn(2);
  std::shared_ptr<Manager::User> third = SignIn(3);
  // User 3 signed in last and is the active one, so the clean-up takes 1 and 2 and spares 3.
  Manager::CleanUpUsers();
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_TRUE(second->IsDisposed());
  EXPECT_EQ(Manager::ConnectedUser(1), nullptr);
  EXPECT_EQ(Manager::ConnectedUser(3), third) << "the active user stays";
  EXPECT_FALSE(third->IsDisposed());

  std::shared_ptr<Manager::User> fourth = SignIn(4);
  // Goes by the id it is given: user 4 is active by now and must not be touched when 3 is removed.
  Manager::RemoveActiveUser(3);
  EXPECT_EQ(third->GetUserState(), UserState::NotSignedIn) << "a connected user that is not active goes too";
  EXPECT_EQ(Manager::ActiveUserRecord(), fourth);

  Manager::SwitchUser();
  EXPECT_EQ(Manager::ActiveUserRecord(), nullptr);
  EXPECT_FALSE(fourth->IsActiveUser());
  EXPECT_FALSE(Manager::SaveSystemInitialised());
  EXPECT_EQ(Manager::GamerTag(), "");
  Pass();
}

TEST_F(ConsoleRuntimeTest, TheGamerPictureIsMadeAndFreedOnTheMainThread) {
  // A real encoded 2x2 image, so the width checked later can only be right if the received bytes
  // were decoded.
  const std::optional<std::vector<uint8_t>> png = engine::Texture::Create(2, 2)->EncodePng();
  ASSERT_TRUE(png);
  {
    auto lock = runtime->Lock();
    runtime->pictureResult = engine::ConsoleOk;
    runtime->pictureBytes = *png;
  }
  std::shared_ptr<Manager::User> user = SignIn(1);
  Pass();
  EXPECT_EQ(user->UserDisplayImage(), nullptr) << "textures are made on the main thread";
  Frames(2);
  // This extra reference keeps the texture object alive after the user lets go of it, so the test
  // can watch the native handle being freed.
  const std::shared_ptr<engine::Texture> picture = user->UserDisplayImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 2) << "the received image";
  EXPECT_EQ(Manager::UserDisplayImage(), picture) << "the active user's picture is the engaged one";

  Manager::ClearAllUsers();
  EXPECT_EQ(user->UserDisplayImage(), nullptr);
  EXPECT_NE(picture->NativeHandle(), 0) << "freed on the main thread";
  Frames(2);
  EXPECT_EQ(picture->NativeHandle(), 0);
}

// ---- Achievements ----

TEST_F(ConsoleRuntimeTest, RateLimiterAllowsBurstsThenOneCallPerShare) {
  // Three calls in three seconds make a share of one second. The burst uses all three, the fourth
  // call is refused, at 999 ms there is still nothing, and at 1000 ms exactly one call comes back.
  RateLimiter three(3, std::chrono::seconds(3));
  EXPECT_TRUE(three.CanMakeCall());
  EXPECT_TRUE(three.CanMakeCall());
  EXPECT_TRUE(three.CanMakeCall());
  EXPECT_FALSE(three.CanMakeCall());
  Advance(999);
  EXPECT_FALSE(three.CanMakeCall());
  Advance(1);
  EXPECT_TRUE(three.CanMakeCall());
  EXPECT_FALSE(three.CanMakeCall());

  // A limit of 0 is reported and then treated as 1, so the share is the full ten seconds: refused
  // at 9999 ms, allowed at 10000 ms.
  RateLimiter none(0, std::chrono::seconds(10));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Max calls must be at least 1"));
  EXPECT_TRUE(none.CanMakeCall());
  Advance(9999);
  EXPECT_FALSE(none.CanMakeCall());
  Advance(1);
  EXPECT_TRUE(none.CanMakeCall());
}

TEST_F(ConsoleRuntimeTest, AFetchSoonAfterAnotherWaitsForBothLimiters) {
  SignIn(1);
  EXPECT_EQ(runtime->titleFetches, 1) << "the sign-in fetched";
  Pass();
  Advance(1000);
  // One second after the sign-in's fetch neither limiter allows another, so the request is
  // remembered and a later pass sends it.
  Manager::FetchAchievements();
  EXPECT_TRUE(Manager::AchievementUpdateQueued());
  EXPECT_EQ(runtime->titleFetches, 1);
  Advance(4000);
  Pass();
  EXPECT_EQ(runtime->titleFetches, 1) << "the title allows after 5 s, the user only after 30 s";
  EXPECT_TRUE(Manager::AchievementUpdateQueued());
  // Brings the total to 30000 ms since the first fetch, when both limiters agree. Had the pass at
  // 5000 ms asked only the title's limiter, the fetch would have gone out too early.
  Advance(25000);
  Pass();
  EXPECT_EQ(runtime->titleFetches, 2);
  EXPECT_FALSE(Manager::AchievementUpdateQueued());

  Manager::ClearAllUsers();
  Manager::RemoveUser(Manager::ActiveUserRecord());
  Manager::FetchAchievements();
  EXPECT_FALSE(Manager::AchievementUpdateQueued()) << "without a user nothing waits";
  engine::ConsoleAchievement record;
  EXPECT_FALSE(Manager::TryGetAchievement(12, record));
}

TEST_F(ConsoleRuntimeTest, OnlyDecimalIdsEnterTheCache) {
  // The sign is part of a decimal id, so "-3" is kept. "abc" is skipped and not stored as 0, which
  // the lookup of 0 below confirms.
  runtime->titleAchievements = {{"12", "Twelve"}, {"abc", "Letters"}, {"-3", "Negative"}};
  SignIn(1);
  Pass();
  engine::ConsoleAchievement record;
  ASSERT_TRUE(Manager::TryGetAchievement(12, record));
  EXPECT_EQ(record.name, "Twelve");
  EXPECT_TRUE(Manager::TryGetAchievement(-3, record));
  EXPECT_FALSE(Manager::TryGetAchievement(0, record));
  EXPECT_FALSE(Manager::ActiveUserRecord()->IsFetchingAchievementData());
}

TEST_F(ConsoleRuntimeTest, AnUnlockInFlightHoldsBackSmallerOrEqualRequests) {
  SignIn(1);
  Pass();
  Manager::UnlockAchievement(7);
  // The full unlock of 7 is still out, so 50 percent would add nothing. The string form "7" is the
  // same achievement and is held back too.
  Manager::UnlockAchievement(7, 50);
  Manager::UnlockAchievement("7");
  ASSERT_EQ(runtime->updates.size(), 1u) << "an equal or larger unlock is on its way";
  Manager::UnlockAchievement(8, 50);
  // 100 is more than the 50 on its way, so this one is sent; that makes three updates: 7 at 100, 8
  // at 50 and 8 at 100.
  Manager::UnlockAchievement(8, 100);
  ASSERT_EQ(runtime->updates.size(), 3u);
  EXPECT_EQ(runtime->updates[1].id, "8");
  EXPECT_EQ(runtime->updates[2].percent, 100u);
  Manager::UnlockAchievement("", 100);
  EXPECT_EQ(runtime->updates.size(), 3u);

  Pass();
  EXPECT_EQ(runtime->singleFetches, (std::vector<std::string>{"7", "8"})) << "each full unlock is read back";
  // The previous pass completed the unlocks and asked for the two read-backs; this one completes
  // those, which is what puts 7 into the cache.
  Pass();
  engine::ConsoleAchievement record;
  EXPECT_TRUE(Manager::TryGetAchievement(7, record));
  Manager::UnlockAchievement(7);
  EXPECT_EQ(runtime->updates.size(), 4u) << "a finished unlock can be sent again";
  Pass();
}

TEST_F(ConsoleRuntimeTest, AFetchAfterAnUnlockSkipsTheReadBack) {
  SignIn(1);
  Pass();
  Manager::UnlockAchievement(7);
  // The sign-in's fetch has just used the limiters, so this one stays queued. It will bring the
  // whole list, which makes a separate read-back of 7 pointless.
  Manager::FetchAchievements();
  Pass();
  EXPECT_TRUE(runtime->singleFetches.empty());
  Advance(30000);
  Pass();
  ASSERT_FALSE(Manager::AchievementUpdateQueued());
  {
    auto lock = runtime->Lock();
    runtime->updateResult = engine::ConsoleFail;
  }
  Manager::UnlockAchievement(9);
  Pass();
  EXPECT_TRUE(runtime->singleFetches.empty()) << "a failed unlock is not read back";
  // The failure has to clear the in-flight mark, or 9 would be blocked for good. The count of 3 is
  // 7 once and 9 twice.
  Manager::UnlockAchievement(9);
  EXPECT_EQ(runtime->updates.size(), 3u) << "and may be sent again";
  Pass();
}

TEST_F(ConsoleRuntimeTest, PackageUpdatesAreDownloadedForTheActiveUserOnly) {
  // The two entries differ in their flag, and both are expected in the single download request.
  const engine::ConsolePackageUpdate updates[] = {{"Package_A", true}, {"Package_B", false}};
  Manager::HandleQueryForUpdatesComplete(engine::ConsoleOk, updates);
  EXPECT_TRUE(runtime->downloads.empty()) << "no active user";
  SignIn(1);
  Manager::HandleQueryForUpdatesComplete(engine::ConsoleFail, updates);
  Manager::HandleQueryForUpdatesComplete(engine::ConsoleOk, {});
  EXPECT_TRUE(runtime->downloads.empty());
  Manager::HandleQueryForUpdatesComplete(engine::ConsoleOk, updates);
  EXPECT_EQ(runtime->downloads, (std::vector<std::vector<std::string>>{{"Package_A", "Package_B"}}));
  Pass();
}

}  // namespace
