#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Routine;
using engine::SceneObject;

class Host : public engine::Component {};

class RoutineTest : public testsupport::EngineTest {
 protected:
  Host& MakeHost(const char* name = "host") { return SceneObject::Create(name).AddComponent<Host>(); }
  // Members, not locals: routines still running at the end of a test are ended at tear-down.
  int live = 0;
  int steps = 0;
};

// Records the frame at which each step ran.
struct Steps {
  std::vector<int> frames;
  void Mark() { frames.push_back(engine::Time::FrameCount()); }
};

template <class Wait>
Routine StepAfter(Steps& steps, Wait wait) {
  steps.Mark();
  co_await std::move(wait);
  steps.Mark();
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  Host& host = MakeHost();
  Steps steps;
  host.StartRoutine(StepAfter(steps, engine::NextFrame{}));
  ASSERT_EQ(steps.frames, std::vector<int>{0});
  Frames(1);
  EXPECT_EQ(steps.frames, (std::vector<int>{0, 1}));
}

struct WaitCase {
  const char* name;
  std::function<Routine(Steps&)> make;
  int resumeFrame;  // frame of the second step with 0.02 s frames; -1: never within 20 frames
};

// Frames and physics steps of 0.25 s keep every clock value exact in binary.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = RoutineTest::Config();
    config.frameDelta = 0.25;
    config.fixedDelta = 0.25;
    return config;
  }
};

TEST_P(RoutineWaitTest, ResumesAtTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Host& host = MakeHost();
  Frames(1);  // start at frame 1 so "issued in frame N" is visible
  Steps steps;
  host.StartRoutine(c.make(steps));
  for (int i = 0; i < 20 && steps.frames.size() < 2; ++i) Frames(1);
  if (c.resumeFrame < 0) {
    EXPECT_EQ(steps.frames.size(), 1u);
  } else {
    ASSERT_EQ(steps.frames.size(), 2u);
    EXPECT_EQ(steps.frames[1], c.resumeFrame);
  }
}

// After frame k, Now() = 0.25 k. A wait of t issued after frame 1 (clock 0.25) resumes at the
// first later frame whose clock is at least 0.25 + t; end-of-frame waits issued between frames
// resume at the end of the next frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"NextFrame", [](Steps& s) { return StepAfter(s, engine::NextFrame{}); }, 2},
        WaitCase{"SecondsZero", [](Steps& s) { return StepAfter(s, engine::WaitSeconds(0)); }, 2},
        WaitCase{"SecondsHalf", [](Steps& s) { return StepAfter(s, engine::WaitSeconds(0.5)); }, 3},
        WaitCase{"RealSeconds", [](Steps& s) { return StepAfter(s, engine::WaitRealSeconds(0.75)); }, 4},
        WaitCase{"EndOfFrame", [](Steps& s) { return StepAfter(s, engine::WaitEndOfFrame{}); }, 2},
        WaitCase{"PhysicsStep", [](Steps& s) { return StepAfter(s, engine::WaitPhysicsStep{}); }, 2},
        WaitCase{"UntilFrame5",
                 [](Steps& s) { return StepAfter(s, engine::WaitUntil([] { return engine::Time::FrameCount() >= 5; })); },
                 5},
        WaitCase{"WhileBeforeFrame4",
                 [](Steps& s) { return StepAfter(s, engine::WaitWhile([] { return engine::Time::FrameCount() < 4; })); },
                 4},
        WaitCase{"UntilNever", [](Steps& s) { return StepAfter(s, engine::WaitUntil([] { return false; })); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealTimeWaitsGoOn) {
  Host& host = MakeHost();
  Steps scaled, real;
  host.StartRoutine(StepAfter(scaled, engine::WaitSeconds(0.04)));
  host.StartRoutine(StepAfter(real, engine::WaitRealSeconds(0.04)));
  engine::Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(scaled.frames.size(), 1u);
  EXPECT_EQ(real.frames, (std::vector<int>{0, 2}));
}

// Counts live instances, to show that a stopped routine's frame is destroyed.
struct Guard {
  explicit Guard(int& live) : live_(live) { ++live_; }
  ~Guard() { --live_; }
  int& live_;
};

Routine Forever(int& live, int& steps) {
  Guard guard(live);
  for (;;) {
    ++steps;
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndRunsTheirCleanUp) {
  Host& host = MakeHost();
  host.StartRoutine(Forever(live, steps));
  Frames(2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(live, 1);
  host.Object().SetActive(false);
  EXPECT_EQ(live, 0);
  host.Object().SetActive(true);
  Frames(2);
  EXPECT_EQ(steps, 3);  // not restarted
}

TEST_F(RoutineTest, DisablingTheHostDoesNotStopIt) {
  Host& host = MakeHost();
  host.StartRoutine(Forever(live, steps));
  host.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, DestroyingTheHostComponentStopsIt) {
  Host& host = MakeHost();
  host.StartRoutine(Forever(live, steps));
  engine::DestroyNow(host);
  EXPECT_EQ(live, 0);
  Frames(1);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, StopByHandleAndHandleReadsNotRunning) {
  Host& host = MakeHost();
  engine::RoutineHandle handle = host.StartRoutine(Forever(live, steps));
  EXPECT_TRUE(handle.IsRunning());
  host.StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(live, 0);
  // A new routine may reuse the slot; the old handle still names nothing.
  engine::RoutineHandle next = host.StartRoutine(Forever(live, steps));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(next.IsRunning());
}

// Stops itself in its second step, which still runs to its next wait.
Routine StopsItself(Host& host, engine::RoutineHandle& self, int& live, int& after) {
  Guard guard(live);
  co_await engine::NextFrame{};
  host.StopRoutine(self);
  ++after;
  co_await engine::NextFrame{};
  ++after;
}

Routine Stops(Host& host, engine::RoutineHandle& target, int& steps) {
  host.StopRoutine(target);
  for (;;) {
    ++steps;
    co_await engine::NextFrame{};
  }
}

// Starts a routine whose first step (inside this one's step) stops this one.
Routine StartsItsStopper(Host& host, engine::RoutineHandle& self, int& live, int& after, int& stopperSteps) {
  Guard guard(live);
  co_await engine::NextFrame{};
  host.StartRoutine(Stops(host, self, stopperSteps));
  ++after;
  co_await engine::NextFrame{};
  ++after;
}

TEST_F(RoutineTest, StopDuringItsOwnStepEndsTheRoutineWhenTheStepReturns) {
  Host& host = MakeHost();
  int after = 0;
  engine::RoutineHandle self;
  self = host.StartRoutine(StopsItself(host, self, live, after));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(self.IsRunning());

  after = 0;
  int stopperSteps = 0;
  engine::RoutineHandle first;
  first = host.StartRoutine(StartsItsStopper(host, first, live, after, stopperSteps));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(stopperSteps, 3);  // the stopper itself goes on
}

// What one routine's step does to a host.
enum class Blow { Deactivate, DeactivateAndReactivate, DeactivateParent, DestroyComponent, DestroyObject };

void Deal(Host& target, Blow blow) {
  switch (blow) {
    case Blow::Deactivate: target.Object().SetActive(false); break;
    case Blow::DeactivateAndReactivate:
      target.Object().SetActive(false);
      target.Object().SetActive(true);
      break;
    case Blow::DeactivateParent: target.Object().Transform().Parent()->Object().SetActive(false); break;
    case Blow::DestroyComponent: engine::DestroyNow(target); break;
    case Blow::DestroyObject: engine::DestroyNow(target.Object()); break;
  }
}

// Deals the blow in its second step, then counts on past it: the step that dealt it still runs
// to its next wait.
Routine DealsInSecondStep(Host& target, Blow blow, int& live, int& steps, int& afterBlow) {
  Guard guard(live);
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
  Deal(target, blow);
  ++afterBlow;
  for (;;) {
    co_await engine::NextFrame{};
    ++steps;
  }
}

struct BlowCase {
  const char* name;
  Blow blow;
};

class RoutineHostLossTest : public RoutineTest, public ::testing::WithParamInterface<BlowCase> {
 protected:
  // Each host under its own parent, so that the parent case takes only its child out.
  Host& MakeChildHost(const char* name) {
    SceneObject& parent = SceneObject::Create(std::string(name) + "_parent");
    Host& host = MakeHost(name);
    host.Object().Transform().SetParent(&parent.Transform());
    return host;
  }
};

TEST_P(RoutineHostLossTest, ARoutineThatLosesItsOwnHostEndsWhenTheStepReturns) {
  Host& host = MakeChildHost("Host_A");
  int afterBlow = 0;
  host.StartRoutine(DealsInSecondStep(host, GetParam().blow, live, steps, afterBlow));
  Frames(1);
  EXPECT_EQ(afterBlow, 1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(live, 0) << "its clean-up runs once the step is back";
  Frames(3);
  EXPECT_EQ(steps, 2);
}

// A routine of host A takes host B away in the middle of the frame pass: B's routine is ended
// then, whether it was stepped earlier in this pass or would have been later, and it never steps
// again, also when B comes back.
TEST_P(RoutineHostLossTest, AHostLostToAnotherRoutineInThePassStopsItsRoutines) {
  for (const bool lossFirst : {true, false}) {
    SCOPED_TRACE(lossFirst ? "dealt before the victim's turn" : "dealt after the victim's turn");
    Host& a = MakeChildHost("Host_A");
    Host& b = MakeChildHost("Host_B");
    int afterBlow = 0, dealerSteps = 0, victimLive = 0, victimSteps = 0;
    if (lossFirst) a.StartRoutine(DealsInSecondStep(b, GetParam().blow, live, dealerSteps, afterBlow));
    b.StartRoutine(Forever(victimLive, victimSteps));
    if (!lossFirst) a.StartRoutine(DealsInSecondStep(b, GetParam().blow, live, dealerSteps, afterBlow));
    Frames(1);
    EXPECT_EQ(afterBlow, 1);
    EXPECT_EQ(victimSteps, lossFirst ? 1 : 2);
    EXPECT_EQ(victimLive, 0);
    Frames(3);
    EXPECT_EQ(victimSteps, lossFirst ? 1 : 2);
    EXPECT_EQ(dealerSteps, 5) << "the dealer goes on";
    engine::DestroyNow(a.Object());
    EXPECT_EQ(live, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Blows, RoutineHostLossTest,
                         ::testing::Values(BlowCase{"Deactivate", Blow::Deactivate},
                                           BlowCase{"DeactivateAndReactivate", Blow::DeactivateAndReactivate},
                                           BlowCase{"DeactivateParent", Blow::DeactivateParent},
                                           BlowCase{"DestroyComponent", Blow::DestroyComponent},
                                           BlowCase{"DestroyObject", Blow::DestroyObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AHostDeactivatedAndReactivatedBetweenFramesKeepsNoRoutineAndTakesNewOnes) {
  Host& host = MakeHost();
  engine::RoutineHandle first = host.StartRoutine(Forever(live, steps));
  Frames(1);
  host.Object().SetActive(false);
  host.Object().SetActive(true);
  EXPECT_FALSE(first.IsRunning());
  int secondLive = 0, secondSteps = 0;
  engine::RoutineHandle second = host.StartRoutine(Forever(secondLive, secondSteps));
  Frames(2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(secondSteps, 3);
  EXPECT_TRUE(second.IsRunning());
  EXPECT_FALSE(first.IsRunning()) << "the new routine may reuse the slot; the old handle names nothing";
}

// Reads its own handle right after stopping itself: stopped, though its step goes on.
Routine StopsAndLooks(Host& host, engine::RoutineHandle& self, std::vector<bool>& running) {
  co_await engine::NextFrame{};
  running.push_back(self.IsRunning());
  host.StopRoutine(self);
  running.push_back(self.IsRunning());
  co_await engine::NextFrame{};
  running.push_back(self.IsRunning());
}

TEST_F(RoutineTest, AHandleReadsNotRunningAsSoonAsItsRoutineIsStoppedInItsStep) {
  Host& host = MakeHost();
  engine::RoutineHandle self;
  std::vector<bool> running;
  self = host.StartRoutine(StopsAndLooks(host, self, running));
  Frames(3);
  EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  Host& host = MakeHost("sleeper");
  host.Object().SetActive(false);
  engine::RoutineHandle handle = host.StartRoutine(Forever(live, steps));
  EXPECT_TRUE(handle.IsEmpty());
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot start a routine on 'sleeper': the object is not active"));
}

Routine Inner(std::vector<std::string>& out) {
  out.push_back("inner-1");
  co_await engine::NextFrame{};
  out.push_back("inner-2");
}

Routine Outer(std::vector<std::string>& out) {
  out.push_back("outer-1");
  co_await Inner(out);
  out.push_back("outer-2");
  co_await engine::NextFrame{};
  out.push_back("outer-3");
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndPassesItsWaitsThrough) {
  Host& host = MakeHost();
  std::vector<std::string> out;
  host.StartRoutine(Outer(out));
  EXPECT_EQ(out, (std::vector<std::string>{"outer-1", "inner-1"}));
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"outer-1", "inner-1", "inner-2", "outer-2"}));
  Frames(1);
  EXPECT_EQ(out.back(), "outer-3");
}

Routine Waiter(engine::RoutineHandle other, int& doneFrame) {
  co_await other;
  doneFrame = engine::Time::FrameCount();
}

Routine TwoFrames() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndForAnOperation) {
  Host& host = MakeHost();
  engine::RoutineHandle first = host.StartRoutine(TwoFrames());
  int doneFrame = -1;
  host.StartRoutine(Waiter(first, doneFrame));
  Frames(3);
  EXPECT_EQ(doneFrame, 2);

  auto op = std::make_shared<engine::ManualAsyncOp>();
  int opFrame = -1;
  host.StartRoutine([](std::shared_ptr<engine::ManualAsyncOp> op, int& at) -> Routine {
    co_await op;
    at = engine::Time::FrameCount();
  }(op, opFrame));
  Frames(2);
  EXPECT_EQ(opFrame, -1);
  op->Finish();
  Frames(1);
  EXPECT_EQ(opFrame, 6);
}

// One routine going through every kind of wait in turn, predicate waits among plain ones: each
// wait must be judged by its own kind and data, never by what an earlier one left behind, and
// a predicate's captures must be let go once its wait is over. The predicates are named before
// they are awaited: GCC 12 destroys a capturing closure made inside a co_await expression once
// too often.
Routine Mixed(std::shared_ptr<int> token, std::shared_ptr<engine::ManualAsyncOp> op, std::vector<int>& at) {
  engine::WaitUntil tokenSet([token] { return *token >= 1; });
  co_await std::move(tokenSet);
  at.push_back(engine::Time::FrameCount());
  co_await engine::NextFrame{};
  at.push_back(engine::Time::FrameCount());
  co_await op;
  at.push_back(engine::Time::FrameCount());
  co_await engine::WaitSeconds(0.05);
  at.push_back(engine::Time::FrameCount());
  engine::WaitWhile tokenLow([token] { return *token < 2; });
  co_await std::move(tokenLow);
  at.push_back(engine::Time::FrameCount());
  co_await engine::NextFrame{};
  at.push_back(engine::Time::FrameCount());
}

TEST_F(RoutineTest, EachWaitIsJudgedByItsOwnKindAndLetsGoOfItsPredicate) {
  Host& host = MakeHost();
  auto token = std::make_shared<int>(0);
  auto op = std::make_shared<engine::ManualAsyncOp>();
  std::vector<int> at;
  host.StartRoutine(Mixed(token, op, at));
  EXPECT_EQ(token.use_count(), 3);  // here, the routine's argument and the predicate's copy
  Frames(2);
  EXPECT_TRUE(at.empty());
  *token = 1;
  Frames(1);  // frame 3: the predicate holds
  EXPECT_EQ(at, std::vector<int>{3});
  EXPECT_EQ(token.use_count(), 2) << "the predicate's copy goes once its wait is over";
  Frames(1);  // frame 4: the frame wait ends; the operation wait starts
  EXPECT_EQ(at, (std::vector<int>{3, 4}));
  Frames(2);
  EXPECT_EQ(at.size(), 2u) << "the operation is not done; nothing of the predicate wait lingers";
  op->Finish();
  Frames(1);  // frame 7
  EXPECT_EQ(at.back(), 7);
  // 0.05 s from frame 7's clock (0.14 s): the first frame at 0.19 s or later is frame 10.
  Frames(2);
  EXPECT_EQ(at.size(), 3u);
  Frames(1);
  EXPECT_EQ(at.back(), 10);
  Frames(3);
  EXPECT_EQ(at.size(), 4u) << "the while-wait goes on while its predicate holds";
  *token = 2;
  Frames(1);  // frame 14
  EXPECT_EQ(at.back(), 14);
  Frames(1);
  EXPECT_EQ(at, (std::vector<int>{3, 4, 7, 10, 14, 15}));
  EXPECT_EQ(token.use_count(), 1) << "the ended routine holds nothing";
}

Routine Thrower() {
  co_await engine::NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  Host& host = MakeHost();
  engine::RoutineHandle h = host.StartRoutine(Thrower());
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "routine broke"));
}

TEST_F(RoutineTest, ResumeStepsByHandWithoutAHost) {
  std::vector<std::string> out;
  Routine r = Outer(out);
  EXPECT_TRUE(r.Resume());
  EXPECT_EQ(out, (std::vector<std::string>{"outer-1", "inner-1"}));
  EXPECT_TRUE(r.Resume());
  EXPECT_TRUE(r.IsValid());
  EXPECT_FALSE(r.Resume());
  EXPECT_TRUE(r.IsDone());
  EXPECT_EQ(out.back(), "outer-3");
}

// Notes `name` at each step, running first (once) what `before` holds.
Routine Noting(std::vector<std::string>& out, std::string name, std::function<void()>& before, int& live) {
  Guard guard(live);
  for (;;) {
    if (before) std::exchange(before, nullptr)();
    out.push_back(name);
    co_await engine::NextFrame{};
  }
}

// Runs its action once, in its next OnFrame (ahead of the frame's routine pass).
class FrameAction : public engine::Component {
 public:
  std::function<void()> once;
  void OnFrame() override {
    if (once) std::exchange(once, nullptr)();
  }
};

TEST_F(RoutineTest, FrameWaitsKeepTheirOrderAndStopsFindTheRightRoutineAfterTheListCloses) {
  Host& host = MakeHost();
  FrameAction& driver = SceneObject::Create("driver").AddComponent<FrameAction>();
  std::vector<std::string> out;
  std::function<void()> aBefore, bBefore, cBefore, dBefore;
  engine::RoutineHandle a = host.StartRoutine(Noting(out, "a", aBefore, live));
  engine::RoutineHandle b, c, d;
  out.clear();
  // One started ahead of the pass, one inside it: neither steps again in this frame's pass.
  driver.once = [&] { b = host.StartRoutine(Noting(out, "b", bBefore, live)); };
  aBefore = [&] { c = host.StartRoutine(Noting(out, "c", cBefore, live)); };
  Frames(1);
  EXPECT_EQ(std::exchange(out, {}), (std::vector<std::string>{"b", "c", "a"}));
  Frames(1);
  EXPECT_EQ(std::exchange(out, {}), (std::vector<std::string>{"a", "b", "c"}));
  // The first entry leaves, so the rest (and one filed ahead of this pass) move up.
  driver.once = [&] {
    host.StopRoutine(a);
    d = host.StartRoutine(Noting(out, "d", dBefore, live));
  };
  Frames(1);
  EXPECT_EQ(std::exchange(out, {}), (std::vector<std::string>{"d", "b", "c"}));
  EXPECT_EQ(live, 3);
  // Stopping a moved one ends that one, not whichever now sits where it was.
  bBefore = [&] { host.StopRoutine(c); };
  Frames(1);
  EXPECT_EQ(std::exchange(out, {}), (std::vector<std::string>{"b", "d"}));
  EXPECT_FALSE(c.IsRunning());
  EXPECT_TRUE(d.IsRunning());
  EXPECT_EQ(live, 2);
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"b", "d"}));
}

}  // namespace
