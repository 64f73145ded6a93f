/*
 * Checks cloud saves at two levels: the save handler on its own, and the manager's save functions,
 * which queue operations until the active user's store is ready. Queued worker tasks run only when
 * a test runs the manual executor, and runtime completions arrive only on a dispatch or a pass, so
 * a test can stop between any two steps. Operations go from the handler to a worker task, to the
 * runtime, or to both in turn, and end in a callback. Tear-down drains both queues and then checks
 * that every handle is closed and that no call used a closed provider.
 */
#include "services/GameCore/GameCoreSaveHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ManualExecutor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/StoreServices.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"
#include "services/GameCore/GameCoreRuntimeManager.h"
#include "tests/services/FakeConsoleRuntime.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ConsoleResult;
using engine::LogLevel;
using servicestest::FakeConsoleRuntime;
using Tolvane::GameCore::GameCoreRuntimeManager;
using Tolvane::GameCore::GameCoreSaveHandler;
using Manager = GameCoreRuntimeManager;
using Bytes = std::vector<uint8_t>;

// The handler, the manager and Space() all use this one id, so a test looks into the same storage
// the code under test writes to.
const std::string Scid = "00000000-0000-0000-0000-00000000c0de";

// Records what the runtime manager tells the platform about the cloud store.
class NoticePlatform : public DesktopPlatform {
 public:
  std::vector<bool> notices;
  // Only records the flag and does not call the base class, so no shared data is loaded and the
  // order of the notices is all that is left to check.
  void LoadSharedDataAndNotify(bool mounted) override { notices.push_back(mounted); }
};

// Fixture for both levels. No test here starts the runtime, so there is no dispatch thread and
// each step happens on the test thread.
class GameCoreSaveTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    auto owned = std::make_unique<FakeConsoleRuntime>();
    runtime = owned.get();
    engine::StoreServices::SetConsole(std::move(owned));
    // Time stands still in these tests: nothing they check depends on a delay, and a frozen clock
    // keeps limiters from changing the outcome.
    engine::WallClock::Set({nullptr, [] { return int64_t{638'000'000'000'000'000}; }, [] { return int64_t{5000}; }});
    workers = std::make_shared<engine::ManualExecutor>();
    GameCoreSaveHandler::SetWorkers(workers);
  }

  void TearDown() override {
    // The order matters. Remaining work is drained while the environment still stands, the test's
    // own handles are closed, the engine shuts down, and one last dispatch completes what the
    // shutdown left. Only then is a handle count of 0 meaningful.
    Run();
    CloseTestHandles();
    EngineTest::TearDown();
    runtime->Dispatch();
    EXPECT_EQ(runtime->OpenHandles(), 0u) << "every handle the runtime gave out is closed";
    EXPECT_EQ(runtime->gameSave.callsOnClosedProvider, 0) << "no call named a closed provider";
    engine::WallClock::Reset();
    engine::StoreServices::Reset();
  }

  // Worker tasks and runtime completions until nothing is left.
  void Run() {
    // Either queue can fill the other: a load is first a worker task and then a runtime read.
    // Draining each one once could stop halfway, so the loop goes on until both are empty.
    while (workers->PendingCount() > 0 || runtime->Pending() > 0) {
      workers->RunAll();
      runtime->Dispatch();
    }
  }

  // A user handle of the runtime, as a sign-in hands it out (closed at tear-down by the test).
  engine::ConsoleUserHandle SignedInHandle(uint64_t localId) {
    {
      auto lock = runtime->Lock();
      runtime->signIns.push_back({engine::ConsoleOk, localId});
    }
    engine::ConsoleUserHandle handle = 0;
    // The callback writes to a local variable by reference. That holds because the dispatch right
    // below completes the call before the function returns.
    runtime->AddUserAsync(engine::ConsoleAddUserOptions::AddDefaultUserSilently,
                          [&handle](ConsoleResult, engine::ConsoleUserHandle user) { handle = user; });
    runtime->Dispatch();
    handles.push_back(handle);
    return handle;
  }

  // A started handler of user 1.
  std::shared_ptr<GameCoreSaveHandler> StartedHandler() {
    auto handler = GameCoreSaveHandler::Create();
    // A null callback is allowed: the start still goes through, only nobody is told.
    handler->InitializeAsync(SignedInHandle(1), Scid, nullptr);
    runtime->Dispatch();
    return handler;
  }

  // Returns a reference into the runtime's storage, so tests set up and inspect containers
  // directly, without going through a handler.
  testsupport::FakeGameSave::Space& Space(uint64_t localId = 1) { return runtime->gameSave.SpaceOf(localId, Scid); }

  // A console sign-in through the manager; its store start is left out (one more Pass finishes it).
  std::shared_ptr<Manager::User> SignIn(uint64_t localId) {
    {
      auto lock = runtime->Lock();
      runtime->signIns.push_back({engine::ConsoleOk, localId});
    }
    // Set before the sign-in, because the user's store start, which follows from it, needs the id.
    Manager::SetSCID(Scid);
    Manager::SignIn();
    // One pass completes the sign-in and leaves the store start pending. Tests use that gap to
    // issue operations before the store is ready.
    Pass();
    return Manager::ConnectedUser(localId);
  }
  void Pass() { Manager::RunDispatchPass(); }

  NoticePlatform& MakePlatform() {
    engine::SceneObject& object = engine::SceneObject::Create("DesktopPlatform");
    object.KeepAcrossLoads();
    NoticePlatform& platform = object.AddComponent<NoticePlatform>();
    // From here on the manager's notices about the store reach this platform.
    platform.BecomeCurrent();
    return platform;
  }

  void CloseTestHandles() {
    for (engine::ConsoleUserHandle handle : handles) runtime->CloseUserHandle(handle);
    handles.clear();
  }

  FakeConsoleRuntime* runtime = nullptr;
  std::shared_ptr<engine::ManualExecutor> workers;
  std::vector<engine::ConsoleUserHandle> handles;
};

// ---- The save handler ----

TEST_F(GameCoreSaveTest, AHandlerStartsOnceWhateverTheOutcome) {
  struct Case {
    const char* name;
    ConsoleResult duplicate;
    ConsoleResult provider;
    ConsoleResult reported;
    bool initialised;
  };
  // In the second case the handle was duplicated and only the provider was refused, so the handler
  // counts as initialised and still reports the failure. In the third it never gets that far and
  // stays marked as starting.
  const Case cases[] = {
      {"started", engine::ConsoleOk, engine::ConsoleOk, engine::ConsoleOk, true},
      {"provider refused", engine::ConsoleOk, engine::ConsoleFail, engine::ConsoleFail, true},
      {"handle not duplicated", engine::ConsoleFail, engine::ConsoleOk, engine::ConsoleFail, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto lock = runtime->Lock();
      runtime->duplicateResult = c.duplicate;
      runtime->gameSave.providerResult = c.provider;
    }
    auto handler = GameCoreSaveHandler::Create();
    const engine::ConsoleUserHandle user = SignedInHandle(1);
    std::vector<int> reports;
    handler->InitializeAsync(user, Scid, [&reports](int hresult) { reports.push_back(hresult); });
    Run();
    // Exactly one report per start, carrying the result of the step that failed, or success.
    EXPECT_EQ(reports, std::vector<int>{c.reported});
    EXPECT_EQ(handler->IsInitialised(), c.initialised);

    // Started, or still marked as starting: a second start never calls back.
    handler->InitializeAsync(user, Scid, [&reports](int hresult) { reports.push_back(hresult); });
    Run();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(handler->ActiveOperations(), 0);
    // Disposed inside the loop, so each case begins without a provider or a handle copy left by
    // the one before.
    handler->Dispose();
  }
  // Three handlers were started twice each, yet only the first two cases reached the provider,
  // once each.
  EXPECT_EQ(runtime->gameSave.providerStarts, 2) << "a start without a handle asks for no provider";
  EXPECT_EQ(runtime->gameSave.lastScids.front(), Scid);
}

TEST_F(GameCoreSaveTest, ReadsAndQueriesReportTheRuntimesResults) {
  Space()["save1"]["user1.dat"] = {1, 2, 3};
  Space()["save2"]["user2.dat"] = {4};
  Space()["restore1"]["user1.dat"] = {5};
  auto handler = StartedHandler();

  std::vector<std::string> calls;
  // A load takes two steps, a worker task that opens the container and then a read in the runtime,
  // so it answers later than the queries although it is issued first.
  handler->Load("save1", "user1.dat", [&](int hresult, std::optional<Bytes> data) {
    calls.push_back("load " + std::to_string(hresult) + " " + std::to_string(data ? data->size() : 0));
  });
  // A missing blob has its own result code and no data at all, so a caller can tell it apart from
  // a blob that exists and is empty.
  handler->Load("save1", "missing.dat", [&](int hresult, std::optional<Bytes> data) {
    EXPECT_EQ(hresult, engine::ConsoleBlobNotFound);
    calls.push_back(std::string("missing ") + (data ? "data" : "null"));
  });
  handler->QueryContainerBlobs("empty", [&](int hresult, std::map<std::string, uint32_t> blobs) {
    EXPECT_EQ(hresult, engine::ConsoleOk);
    calls.push_back("empty " + std::to_string(blobs.size()));
  });
  handler->QueryContainerBlobs("save1", [&](int hresult, std::map<std::string, uint32_t> blobs) {
    EXPECT_EQ(hresult, engine::ConsoleOk);
    EXPECT_EQ(blobs, (std::map<std::string, uint32_t>{{"user1.dat", 3}}));
    calls.push_back("blobs");
  });
  // Asks by prefix: "save" matches save1 and save2 and leaves out restore1.
  handler->QueryContainers("save", [&](int hresult, std::vector<std::string> names) {
    EXPECT_EQ(hresult, engine::ConsoleOk);
    EXPECT_EQ(names, (std::vector<std::string>{"save1", "save2"}));
    calls.push_back("containers");
  });
  handler->GetQuotaAsync([&](int hresult, int64_t quota) {
    EXPECT_EQ(hresult, engine::ConsoleOk);
    calls.push_back("quota " + std::to_string(quota));
  });
  EXPECT_EQ(calls, (std::vector<std::string>{})) << "nothing answers inside the call";
  Run();
  // Queries answer on their worker task; quota and reads when the runtime completes them.
  EXPECT_EQ(calls, (std::vector<std::string>{"empty 0", "blobs", "containers", "quota 1048576", "load 0 3",
                                             "missing null"}));
  EXPECT_EQ(runtime->gameSave.OpenContainers(), 0u) << "every container opened is closed";

  {
    auto lock = runtime->Lock();
    runtime->gameSave.enumerateContainersResult = engine::ConsoleFail;
    runtime->gameSave.unopenableContainers = {"save1"};
  }
  calls.clear();
  handler->QueryContainers("save", [&](int hresult, std::vector<std::string> names) {
    calls.push_back("containers " + std::to_string(hresult) + " " + std::to_string(names.size()));
  });
  handler->Load("save1", "user1.dat", [&](int hresult, std::optional<Bytes> data) {
    calls.push_back("load " + std::to_string(hresult) + (data ? " data" : " null"));
  });
  handler->QueryContainerBlobs("save1", [&](int hresult, std::map<std::string, uint32_t> blobs) {
    calls.push_back("blobs " + std::to_string(hresult) + " " + std::to_string(blobs.size()));
  });
  Run();
  // Now each of the three fails inside its worker task, so the answers come in the order of the
  // calls. A failure brings an empty list or no data, never part of a result.
  EXPECT_EQ(calls, (std::vector<std::string>{"containers -2 0", "load -2 null", "blobs -2 0"}));
  handler->Dispose();
}

TEST_F(GameCoreSaveTest, AnUpdateIsSubmittedWholeOrNotAtAll) {
  Space()["save1"] = {{"a.dat", {1}}, {"b.dat", {2}}, {"c.dat", {3}}};
  auto handler = StartedHandler();
  {
    auto lock = runtime->Lock();
    // Refuses the second of three writes, so one write has already been accepted when the update
    // has to be given up.
    runtime->gameSave.refusedBlobWrites = {"second.dat"};
  }
  std::vector<int> results;
  auto record = [&results](int hresult) { results.push_back(hresult); };
  handler->Update("save1", GameCoreSaveHandler::BlobMap{{"first.dat", {7}}, {"second.dat", {8}}, {"third.dat", {9}}},
                  std::vector<std::string>{"a.dat"}, record);
  EXPECT_EQ(results, std::vector<int>{engine::ConsoleFail}) << "the refused write's result, at once";
  EXPECT_EQ(runtime->gameSave.submits, 0) << "nothing submitted";
  EXPECT_EQ(runtime->gameSave.OpenUpdates(), 0u);
  EXPECT_EQ(runtime->gameSave.OpenContainers(), 0u);
  // Still the three blobs from the start: neither first.dat was added nor a.dat deleted.
  EXPECT_EQ(Space()["save1"].size(), 3u);

  results.clear();
  // Five operations in a row. The first adds first.dat, the next overwrites b.dat, the two deletes
  // remove a.dat and c.dat by name and by list, and the last asks for nothing and still succeeds.
  // That leaves b.dat with 22 and first.dat with 7.
  handler->Update("save1", GameCoreSaveHandler::BlobMap{{"first.dat", {7}}}, std::nullopt, record);
  handler->Save("save1", "b.dat", {22}, record);
  handler->Delete("save1", "a.dat", record);
  handler->Delete("save1", std::vector<std::string>{"c.dat"}, record);
  handler->Update("save1", std::nullopt, std::nullopt, record);
  Run();
  EXPECT_EQ(results, std::vector<int>(5, engine::ConsoleOk));
  EXPECT_EQ(Space()["save1"], (testsupport::FakeGameSave::Container{{"b.dat", {22}}, {"first.dat", {7}}}));

  results.clear();
  // Without a blob name this overload removes the container itself, not just its contents.
  handler->Delete("save1", record);
  Run();
  EXPECT_EQ(results, std::vector<int>{engine::ConsoleOk});
  EXPECT_EQ(Space().count("save1"), 0u) << "the whole container is gone";
  handler->Dispose();
}

TEST_F(GameCoreSaveTest, TheOperationCountDropsRightAfterEachCallback) {
  Space()["save1"]["user1.dat"] = {1};
  auto handler = StartedHandler();
  using Start = std::function<void(std::function<void()>)>;
  // The entries run in this order against one container, so the order is part of the test:
  // user2.dat is saved before it is deleted, and the container goes last because the earlier ones
  // need it.
  const std::vector<std::pair<const char*, Start>> operations = {
      {"quota", [&](auto done) { handler->GetQuotaAsync([done](int, int64_t) { done(); }); }},
      {"containers", [&](auto done) { handler->QueryContainers("save", [done](int, auto) { done(); }); }},
      {"blobs", [&](auto done) { handler->QueryContainerBlobs("save1", [done](int, auto) { done(); }); }},
      {"load", [&](auto done) { handler->Load("save1", "user1.dat", [done](int, auto) { done(); }); }},
      {"save", [&](auto done) { handler->Save("save1", "user2.dat", {2}, [done](int) { done(); }); }},
      {"delete blob", [&](auto done) { handler->Delete("save1", "user2.dat", [done](int) { done(); }); }},
      {"refused update", [&](auto done) { handler->Update("nowhere", {}, {}, [done](int) { done(); }); }},
      {"delete container", [&](auto done) { handler->Delete("save1", [done](int) { done(); }); }},
  };
  {
    auto lock = runtime->Lock();
    // Makes the "refused update" entry fail early, so the count is also checked on a path that
    // never submits anything.
    runtime->gameSave.unopenableContainers = {"nowhere"};
  }
  for (const auto& [name, start] : operations) {
    SCOPED_TRACE(name);
    std::optional<int32_t> during;
    // Reads the count from inside the callback. The value must still be 1 there, or a caller
    // waiting for 0 could go on while its callback is running.
    start([&] { during = handler->ActiveOperations(); });
    Run();
    EXPECT_EQ(during, 1) << "counted until its callback has returned";
    EXPECT_EQ(handler->ActiveOperations(), 0);
  }
  handler->Dispose();
}

TEST_F(GameCoreSaveTest, DisposeWithOperationsInFlightKeepsTheProviderUntilTheyEnd) {
  Space()["save1"]["user1.dat"] = {1};
  auto handler = StartedHandler();
  int called = 0;
  handler->Load("save1", "user1.dat", [&called](int, auto) { ++called; });     // worker task, then a read
  handler->Delete("save1", "user1.dat", [&called](int) { ++called; });         // submitted at once
  // Runs the worker part of the load, so the three operations now stand at different stages: a
  // read in the runtime, a submitted delete and, after the next line, a save whose task has not
  // begun.
  workers->RunPending();                                                        // the read is out
  handler->Save("save1", "user2.dat", {2}, [&called](int) { ++called; });      // still on the worker queue
  EXPECT_EQ(handler->ActiveOperations(), 3);

  handler->Dispose();
  // Watches the handler without keeping it alive. Once the test drops its own pointer, only the
  // operations can still hold it.
  std::weak_ptr<GameCoreSaveHandler> alive = handler;
  handler.reset();
  EXPECT_EQ(runtime->gameSave.OpenProviders(), 1u) << "still used by the operations in flight";
  EXPECT_FALSE(alive.expired()) << "held by its operations";
  // Each operation drops its hold as it ends, and the last one closes the provider. Closing it in
  // Dispose would leave the outstanding read working on a closed provider, which tear-down counts.
  Run();
  EXPECT_EQ(called, 0) << "what completes after the dispose calls nobody back";
  EXPECT_EQ(runtime->gameSave.OpenProviders(), 0u) << "closed by the last operation";
  EXPECT_TRUE(alive.expired());

  // Disposed while its provider was starting: the provider is closed when it arrives.
  auto starting = GameCoreSaveHandler::Create();
  bool started = false;
  starting->InitializeAsync(SignedInHandle(2), Scid, [&started](int) { started = true; });
  // There is no provider to close yet. The start that is still running has to notice the dispose
  // when it completes, close what it receives and call nobody back.
  starting->Dispose();
  starting.reset();
  Run();
  EXPECT_FALSE(started);
  EXPECT_EQ(runtime->gameSave.OpenProviders(), 0u);
}

// ---- The save system ----

TEST_F(GameCoreSaveTest, WithoutAUserOperationsFailAtOnceWithTheirLine) {
  // Six operations but five answers: the last delete has no callback and still has to log its
  // line. The answers are compared before anything is run, so each callback must have been called
  // inside its own call.
  std::vector<std::string> answers;
  Manager::Save("save1", "user1.dat", {1}, [&](bool ok) { answers.push_back(ok ? "saved" : "not saved"); });
  Manager::FileExists("save1", "user1.dat", [&](bool exists) { answers.push_back(exists ? "there" : "not there"); });
  Manager::EnumerateFiles("save1", [&](auto names) { answers.push_back(names ? "names" : "no names"); });
  Manager::LoadSaveData("save1", "user1.dat", [&](auto bytes) { answers.push_back(bytes ? "bytes" : "no bytes"); });
  Manager::DeleteContainer("save1", [&](bool ok) { answers.push_back(ok ? "deleted" : "not deleted"); });
  Manager::DeleteBlob("save1", "user1.dat", nullptr);
  EXPECT_EQ(answers, (std::vector<std::string>{"not saved", "not there", "no names", "no bytes", "not deleted"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{
                                            R"(Save : "save1" : "user1.dat" failed. No user detected.)",
                                            R"(Check File Exists : "save1" : "user1.dat" failed. No user detected.)",
                                            R"(Enumerate "save1" failed. No user detected.)",
                                            R"(Loaded Blob : "save1" : "user1.dat" failed. No user detected.)",
                                            R"(Deleted Container : "save1" failed. No user detected.)",
                                            R"(Deleted Blob : "save1" : "user1.dat" failed. No user detected.)",
                                        }));

  // Saving and deleting have an effect without a listener, so they report a missing user in any
  // case. These three only answer questions, so without a callback they return before the user
  // check.
  log.Clear();
  Manager::FileExists("save1", "user1.dat", nullptr);
  Manager::EnumerateFiles("save1", nullptr);
  Manager::LoadSaveData("save1", "user1.dat", nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a question nobody hears is not even asked";
}

TEST_F(GameCoreSaveTest, SlotStorageNames) {
  // The slot number is appended as it is, without padding: 3 gives save3 and user3.dat, 12 gives
  // restore12.
  EXPECT_EQ(Manager::GetSaveSlotContainerName(3), "save3");
  EXPECT_EQ(Manager::GetMainSaveName(3), "user3.dat");
  EXPECT_EQ(Manager::GetRestoreContainerName(12), "restore12");
}

TEST_F(GameCoreSaveTest, OperationsIssuedEarlyRunInOrderRightAfterTheReadyHandlers) {
  NoticePlatform& platform = MakePlatform();
  std::vector<std::string> events;
  // Records the flag as seen from inside the handler: it must already be set when the handlers
  // run, because they may start operations of their own.
  Manager::OnSaveSystemInitialised.Add([&] {
    events.push_back(std::string("ready ") + (Manager::SaveSystemInitialised() ? "flag set" : "flag clear"));
  });
  std::shared_ptr<Manager::User> user = SignIn(1);
  ASSERT_TRUE(user);
  EXPECT_FALSE(user->SaveInitialised()) << "its store is still starting";
  Manager::Save("save1", "user1.dat", {'a'}, [&](bool ok) { events.push_back(ok ? "saved a" : "not saved"); });
  // Writes the same blob as the call before it. The read at the end can give "b" only if the queue
  // kept the order of the calls.
  Manager::Save("save1", "user1.dat", {'b'}, [&](bool ok) { events.push_back(ok ? "saved b" : "not saved"); });
  Manager::LoadSaveData("save1", "user1.dat", [&](std::optional<Bytes> bytes) {
    events.push_back("read " + (bytes ? std::string(bytes->begin(), bytes->end()) : std::string("none")));
  });
  // The worker queue runs here without effect, because the operations wait in the user's record
  // and have not reached the workers yet.
  workers->RunAll();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(user->QueuedSaveOperations(), 3u);

  Pass();  // the provider start completes
  // The ready handler has run and the queue is empty, but none of the operations has answered yet:
  // they were handed on after the handlers and still need the workers and the runtime.
  EXPECT_EQ(events, std::vector<std::string>{"ready flag set"});
  EXPECT_EQ(platform.notices, std::vector<bool>{true});
  EXPECT_EQ(user->QueuedSaveOperations(), 0u);
  Run();
  EXPECT_EQ(events, (std::vector<std::string>{"ready flag set", "saved a", "saved b", "read b"}));
}

TEST_F(GameCoreSaveTest, AnOperationQueuedForAUserWhoStopsBeingActiveNeverRuns) {
  std::shared_ptr<Manager::User> first = SignIn(1);
  bool called = false;
  Manager::Save("save1", "user1.dat", {'x'}, [&](bool) { called = true; });
  Manager::DeleteContainer("save1", [&](bool) { called = true; });
  // Happens before the first user's store is ready, so both operations are still waiting in that
  // user's queue.
  Manager::SwitchUser();
  std::shared_ptr<Manager::User> second = SignIn(2);
  ASSERT_EQ(Manager::ActiveUserRecord(), second);
  Pass();
  Run();
  // Becoming ready must not be enough to run the queue. Otherwise user 1's save would go out while
  // user 2 is active.
  EXPECT_TRUE(first->SaveInitialised()) << "its store became ready after it stopped being active";
  EXPECT_TRUE(second->SaveInitialised());
  EXPECT_TRUE(Manager::SaveSystemInitialised());
  EXPECT_FALSE(called);
  EXPECT_EQ(runtime->gameSave.submits, 0);
  EXPECT_EQ(first->QueuedSaveOperations(), 2u) << "kept with the user who issued them";
}

TEST_F(GameCoreSaveTest, QueriesOfTheReadyStore) {
  Space()["save1"]["user1.dat"] = {1};
  // Indexing alone creates the container without any blob in it, which is different from "never",
  // a container that does not exist.
  Space()["empty"];
  SignIn(1);
  Pass();
  ASSERT_TRUE(Manager::SaveSystemInitialised());
  {
    auto lock = runtime->Lock();
    runtime->gameSave.unlistableContainers = {"broken"};
  }
  struct Case {
    const char* container;
    bool exists;
    std::optional<std::vector<std::string>> names;
  };
  // An empty, a missing and an unlistable container all answer the same way: the file does not
  // exist and there are no names. Callers get no empty list for "empty".
  const Case cases[] = {
      {"save1", true, std::vector<std::string>{"user1.dat"}},
      {"empty", false, std::nullopt},
      {"never", false, std::nullopt},
      {"broken", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container);
    std::optional<bool> exists;
    // The outer optional says whether the callback ran at all, the inner one is its answer. A
    // single optional could not tell "no names" from "never called".
    std::optional<std::optional<std::vector<std::string>>> names;
    Manager::FileExists(c.container, "user1.dat", [&](bool value) { exists = value; });
    Manager::EnumerateFiles(c.container, [&](auto value) { names = std::move(value); });
    Run();
    EXPECT_EQ(exists, c.exists);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, c.names);
  }
  std::vector<bool> answers;
  Manager::DeleteBlob("save1", "user1.dat", [&](bool ok) { answers.push_back(ok); });
  Run();
  // Issued only after the blob's delete has completed, so both answers come from operations that
  // did not overlap.
  Manager::DeleteContainer("save1", [&](bool ok) { answers.push_back(ok); });
  Run();
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(Space().count("save1"), 0u);
}

TEST_F(GameCoreSaveTest, AFailedStoreStartKeepsTheFlagAndTheQueue) {
  NoticePlatform& platform = MakePlatform();
  {
    auto lock = runtime->Lock();
    runtime->gameSave.providerResult = engine::ConsoleFail;
  }
  std::shared_ptr<Manager::User> user = SignIn(1);
  bool called = false;
  Manager::Save("save1", "user1.dat", {'x'}, [&](bool) { called = true; });
  Pass();
  // The sign-in itself succeeded and the user stays; only the store is missing.
  EXPECT_EQ(user->SaveHandler(), nullptr) << "a failed start leaves the user without a store";
  EXPECT_FALSE(Manager::SaveSystemInitialised());
  EXPECT_TRUE(platform.notices.empty());
  EXPECT_FALSE(called);
  // The save is neither run nor reported as failed. It stays in the queue, so its caller has heard
  // nothing so far.
  EXPECT_EQ(user->QueuedSaveOperations(), 1u);
}

TEST_F(GameCoreSaveTest, BothRestartsOfAReadyStoreTellThePlatformInTheirOrder) {
  NoticePlatform& platform = MakePlatform();
  std::shared_ptr<Manager::User> user = SignIn(1);
  Pass();
  ASSERT_EQ(platform.notices, std::vector<bool>{true});

  // Signed in again: the flag stays set while the new provider starts.
  runtime->RaiseUserChange(1, engine::ConsoleUserChange::SignedInAgain);
  // This pass only delivers the change and starts a new provider. The platform has heard nothing
  // new yet and the flag still stands, although the user's own store is not ready.
  Pass();
  EXPECT_TRUE(Manager::SaveSystemInitialised());
  EXPECT_FALSE(user->SaveInitialised());
  EXPECT_EQ(platform.notices, std::vector<bool>{true});
  Pass();
  // Both notices come with the completed start: false for the old store, directly followed by true
  // for the new one.
  EXPECT_EQ(platform.notices, (std::vector<bool>{true, false, true}));

  // A confirmation that finds the user signed in clears the flag first.
  Manager::ConfirmActiveUser();
  EXPECT_FALSE(Manager::SaveSystemInitialised());
  EXPECT_EQ(platform.notices, (std::vector<bool>{true, false, true, false}));
  Pass();
  EXPECT_EQ(platform.notices, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(runtime->gameSave.OpenProviders(), 1u) << "the replaced providers are closed";

  // Its sign-out closes the store and clears the flag.
  user->DisposeSave();
  EXPECT_EQ(platform.notices.back(), false);
  EXPECT_EQ(runtime->gameSave.OpenProviders(), 0u);
}

}  // namespace
