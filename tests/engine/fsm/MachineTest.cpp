/*
 * Checks the life cycle of a Machine by having probe actions write the calls they receive to a
 * journal and comparing it with an exact expected order. The tests build states and transitions in
 * code, advance time with Frames, and send events between frames or from inside an action. Take()
 * or Journal().clear() separates the calls of the setup from the calls under test, so where they
 * stand matters. Several tables call Engine::Init for each case, which keeps machines of an
 * earlier case out of the next journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/fsm/ExecutionStack.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::Machine;
using engine::SceneObject;
using engine::State;
using fsmtest::AddProbe;
using fsmtest::Journal;
using fsmtest::Probe;
using V = std::vector<std::string>;

// An unregistered action running a test's code on entry.
class OnEnterDo : public engine::Action {
 public:
  // Gets the action itself, so that a test can reach its owner or machine from inside OnEnter.
  std::function<void(engine::Action&)> run;
  void OnEnter() override {
    // Calling an empty std::function throws, so an action without code simply does nothing.
    if (run) run(*this);
  }
};

class MachineTest : public fsmtest::FsmTest {};

TEST_F(MachineTest, CreationWakesEveryActionOfEveryStateAndStartEntersTheStartState) {
  // The object starts inactive so that both states are complete before anything wakes. On an
  // active object each action would be woken as soon as it is added, as the next test's journal
  // shows.
  SceneObject& o = Inactive("Guard");
  auto& m = o.AddComponent<Machine>();
  State& idle = m.AddState("Idle");
  AddProbe(idle, "a1");
  AddProbe(idle, "a2");
  AddProbe(m.AddState("Walk"), "b1");
  EXPECT_EQ(Take(), V{});
  // Activation makes two full passes over the actions of both states: all the Preprocess calls
  // first, then all the Wake calls. The order is that in which states and actions were added.
  o.SetActive(true);
  EXPECT_EQ(Take(), (V{"a1.Preprocess", "a2.Preprocess", "b1.Preprocess", "a1.Wake", "a2.Wake", "b1.Wake"}));
  EXPECT_FALSE(m.Started());
  // Waking is not starting: until the first frame there is no active state, and its name reads as
  // empty text.
  EXPECT_EQ(m.ActiveState(), nullptr);
  EXPECT_EQ(m.ActiveStateName(), "");
  // One frame both enters the start state and gives its actions their first OnFrame. No start
  // state was set here, so the first one added, Idle, is used.
  Frames(1);
  EXPECT_TRUE(m.Started());
  EXPECT_EQ(m.ActiveStateName(), "Idle");
  EXPECT_EQ(Take(), (V{"a1.Enter", "a2.Enter", "a1.Frame", "a2.Frame"}));
  Frames(2);
  EXPECT_EQ(Take(), (V{"a1.Frame", "a2.Frame", "a1.Frame", "a2.Frame"}));
}

TEST_F(MachineTest, LeavingCallsExitOnEveryActionFinishedOrNotThenEntersTheTarget) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  AddProbe(a, "a1").finishOnEnter = true;
  AddProbe(a, "a2");
  a.AddTransition("GO", "B");
  AddProbe(m.AddState("B"), "b1");
  Frames(1);
  // The finished a1 gets no OnFrame.
  EXPECT_EQ(Take(), (V{"a1.Preprocess", "a1.Wake", "a2.Preprocess", "a2.Wake", "b1.Preprocess", "b1.Wake",
                       "a1.Enter", "a2.Enter", "a2.Frame"}));
  // The transition runs inside SendEvent itself. The exits and the entry are in the journal before
  // another frame has passed.
  m.SendEvent("GO");
  EXPECT_EQ(Take(), (V{"a1.Exit", "a2.Exit", "b1.Enter"}));
  EXPECT_EQ(m.ActiveStateName(), "B");
  EXPECT_EQ(m.EnteredBy().Name(), "GO");
  // The event was sent by test code and not by an action or machine, so its sender counts as
  // native.
  EXPECT_TRUE(m.EnteredBySender().IsNative());
  // Entering clears the finished flags.
  m.ActiveState()->AddTransition("BACK", "A");
  // The transition added to the running state a moment ago is already found by this event. The
  // a1.Enter that follows shows that an action finished in an earlier visit is entered like any
  // other.
  m.SendEvent("BACK");
  EXPECT_EQ(Take(), (V{"b1.Exit", "a1.Enter", "a2.Enter"}));
  // A was entered twice: once at the start and once through BACK.
  EXPECT_EQ(m.FindState("A")->LoopCount(), 2);
}

struct FinishCase {
  const char* name;
  bool firstFinishesOnEnter, secondFinishesOnEnter;
  int secondFinishesAfter;  // frames; -1 never
  V expected;               // journal of frames 1..3 after waking
};

TEST_F(MachineTest, StateRaisesFinishedAtOnceWhenEveryActionHasFinished) {
  // The frame in which A finishes decides how often b1 runs. If both finish on entry, B is entered
  // before the OnFrame calls of frame 1 and b1 gets three. If a2 finishes in its second OnFrame, B
  // is entered during frame 2 but b1 gets its first OnFrame only in frame 3.
  const FinishCase cases[] = {
      {"both finish inside OnEnter", true, true, -1, {"a1.Enter", "a2.Enter", "a1.Exit", "a2.Exit", "b1.Enter", "b1.Frame", "b1.Frame", "b1.Frame"}},
      {"the last finishes on its second frame", true, false, 2,
       {"a1.Enter", "a2.Enter", "a2.Frame", "a2.Frame", "a1.Exit", "a2.Exit", "b1.Enter", "b1.Frame"}},
      {"one never finishes", true, false, -1, {"a1.Enter", "a2.Enter", "a2.Frame", "a2.Frame", "a2.Frame"}},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    Journal().clear();
    SceneObject& o = SceneObject::Create("Guard");
    auto& m = o.AddComponent<Machine>();
    State& a = m.AddState("A");
    AddProbe(a, "a1").finishOnEnter = c.firstFinishesOnEnter;
    Probe& second = AddProbe(a, "a2");
    second.finishOnEnter = c.secondFinishesOnEnter;
    second.finishAfterFrames = c.secondFinishesAfter;
    a.AddTransition("FINISHED", "B");
    AddProbe(m.AddState("B"), "b1");
    // The object is active, so the probes were woken as they were added. Those lines are dropped
    // here, and the expected lists begin with a1.Enter.
    Journal().clear();
    Frames(3);
    EXPECT_EQ(Journal(), c.expected);
  }
}

TEST_F(MachineTest, AStateWithoutActionsRaisesFinishedOnEntry) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  // With no actions there is nothing left to wait for, so the entry itself raises FINISHED and
  // Empty is left within the first frame.
  m.AddState("Empty").AddTransition("FINISHED", "Next");
  AddProbe(m.AddState("Next"), "n");
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "Next");
  EXPECT_EQ(m.EnteredBy().Name(), "FINISHED");
  // For an event raised by the machine, the sender holds the machine and the state that raised it.
  // It still names Empty although Next is now active.
  EXPECT_EQ(m.EnteredBySender().machine.Get(), &m);
  EXPECT_EQ(m.EnteredBySender().state, "Empty");
}

TEST_F(MachineTest, PhysicsStepAndAfterFrameCallsFollowTheFlags) {
  struct Case {
    const char* name;
    bool physics, late;
    V frame1;
  };
  // Within a frame the order is entry, physics step, OnFrame, then the after-frame call. Each flag
  // adds only its own line and leaves the others in place.
  const Case cases[] = {
      {"no flag", false, false, {"p.Enter", "p.Frame"}},
      {"physics-step flag", true, false, {"p.Enter", "p.Physics", "p.Frame"}},
      {"after-frame flag", false, true, {"p.Enter", "p.Frame", "p.Late"}},
      {"both", true, true, {"p.Enter", "p.Physics", "p.Frame", "p.Late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = Inactive("Mover");
    auto& m = o.AddComponent<Machine>();
    Probe& p = AddProbe(m.AddState("Move"), "p");
    p.wantPhysics = c.physics;
    p.wantLate = c.late;
    o.SetActive(true);
    // The probe's wishes are set before activation, and the machine's flags match them right after
    // it, before any frame has run.
    EXPECT_EQ(m.PhysicsStepFlag(), c.physics);
    EXPECT_EQ(m.LateFrameFlag(), c.late);
    Journal().clear();
    Frames(1);  // one 0.02 s physics step per 0.02 s frame
    EXPECT_EQ(Journal(), c.frame1);
    // Finished actions get none of the three calls.
    p.Finish();
    Journal().clear();
    // Move has no FINISHED transition, so it stays the active state. The silence of these two
    // frames comes from the finished action and not from leaving the state.
    Frames(2);
    EXPECT_EQ(Journal(), V{});
  }
}

TEST_F(MachineTest, GuiPassesReachActionsFinishedOrNotOnlyWhenTheGuiFlagIsSet) {
  // Two GUI passes per frame (layout and repaint).
  engine::Engine::SetGuiDriver([](const std::function<void()>& pass) {
    pass();
    pass();
  });
  // The two cases use different labels, so a line in the journal also tells which machine wrote
  // it.
  for (bool gui : {false, true}) {
    SCOPED_TRACE(gui ? "flagged" : "not flagged");
    SceneObject& o = Inactive("Fader");
    auto& m = o.AddComponent<Machine>();
    Probe& p = AddProbe(m.AddState("Fade"), gui ? "drawn" : "plain");
    p.wantGui = gui;
    // Finishing on entry keeps OnFrame lines out of the journal. What remains shows that GUI
    // calls, unlike the frame calls, still reach a finished action.
    p.finishOnEnter = true;
    o.SetActive(true);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), gui ? (V{"drawn.Enter", "drawn.Gui", "drawn.Gui"}) : (V{"plain.Enter"}));
    // Both cases share one engine and its GUI driver, so the object is removed here and not
    // carried into the next case.
    engine::DestroyNow(o);
  }
}

TEST_F(MachineTest, GlobalTransitionsLeaveAnyStateAndComeBeforeTheStatesOwn) {
  struct Case {
    const char* name;
    const char* from;
    const char* event;
    const char* expected;
  };
  const Case cases[] = {
      {"global from the start state", "A", "ALARM", "Alarm"},
      {"global from another state", "B", "ALARM", "Alarm"},
      {"global wins over the state's own", "C", "ALARM", "Alarm"},
      {"own transition", "A", "NEXT", "B"},
      {"no transition is ignored", "B", "NEXT", "B"},
      {"unknown event is ignored", "A", "NEVER DECLARED", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = SceneObject::Create("Guard");
    auto& m = o.AddComponent<Machine>();
    m.AddState("A").AddTransition("NEXT", "B");
    m.AddState("B");
    // C's own ALARM leads to B while the global one leads to Alarm, so the state reached tells
    // which of the two was taken.
    m.AddState("C").AddTransition("ALARM", "B");
    m.AddState("Alarm");
    m.AddGlobalTransition("ALARM", "Alarm");
    AddProbe(*m.FindState("A"), "a");
    AddProbe(*m.FindState("B"), "b");
    AddProbe(*m.FindState("C"), "c");
    AddProbe(*m.FindState("Alarm"), "alarm");
    // Each case starts directly in the state it is about, without a transition that could
    // influence the result.
    m.SetStartState(c.from);
    Frames(1);
    // Stops the test if the start state is wrong. Otherwise a case that expects no change could
    // pass or fail for the wrong reason.
    ASSERT_EQ(m.ActiveStateName(), c.from);
    m.SendEvent(c.event);
    EXPECT_EQ(m.ActiveStateName(), c.expected);
  }
}

TEST_F(MachineTest, ATransitionCutsTheRestOfTheInterruptedState) {
  struct Case {
    const char* name;
    bool sendOnEnter;  // else on frame
    V expected;
  };
  // Sent from OnFrame, GO cuts a2's OnFrame, and b1 gets none in that frame either. Sent from
  // OnEnter, a2 is never entered but still gets OnExit, and since the change comes before the
  // frame calls, b1 has its OnFrame in the same frame. OnExit must therefore cope with an action
  // that was not entered.
  const Case cases[] = {
      {"sent from OnFrame", false, {"a1.Enter", "a2.Enter", "a1.Frame", "a1.Exit", "a2.Exit", "b1.Enter"}},
      {"sent from OnEnter", true, {"a1.Enter", "a1.Exit", "a2.Exit", "b1.Enter", "b1.Frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = Inactive("Guard");
    auto& m = o.AddComponent<Machine>();
    State& a = m.AddState("A");
    Probe& a1 = AddProbe(a, "a1");
    (c.sendOnEnter ? a1.sendOnEnter : a1.sendOnFrame) = engine::EventRef("GO");
    // Stands after a1 and so is the part of the state that the transition cuts off.
    AddProbe(a, "a2");
    a.AddTransition("GO", "B");
    AddProbe(m.AddState("B"), "b1");
    o.SetActive(true);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), c.expected);
  }
}

TEST_F(MachineTest, EventsSentInsideTransitionsFollowTheDocumentedRules) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  Probe& a1 = AddProbe(a, "a1");
  a1.sendOnEnter = engine::EventRef("NOPE");  // no transition: does not cut the entry
  a1.sendOnExit = engine::EventRef("EXITED");  // sent from OnExit: ignored
  AddProbe(a, "a2").sendOnEnter = engine::EventRef("X");
  a.AddTransition("X", "B");
  State& b = m.AddState("B");
  AddProbe(b, "b1").sendOnEnter = engine::EventRef("Y");
  b.AddTransition("Y", "C");
  // EXITED has a transition here and a global one below. If the event sent from OnExit were
  // delivered at any point, the machine would end in Wrong.
  b.AddTransition("EXITED", "Wrong");
  m.AddGlobalTransition("EXITED", "Wrong");
  AddProbe(m.AddState("C"), "c1");
  m.AddState("Wrong");
  Journal().clear();
  Frames(1);
  // Traced: a1 sends NOPE, which changes nothing, so a2 is entered and sends X. On the way out a1
  // sends EXITED, which is ignored. b1 sends Y on entry, so B is left at once and C is entered.
  // Only C, where the chain ends, gets an OnFrame.
  EXPECT_EQ(Journal(), (V{"a1.Enter", "a2.Enter", "a1.Exit", "a2.Exit", "b1.Enter", "b1.Exit", "c1.Enter", "c1.Frame"}));
  EXPECT_EQ(m.ActiveStateName(), "C");
  EXPECT_EQ(m.FindState("C")->LoopCount(), 1);
  EXPECT_EQ(m.EnteredBy().Name(), "Y");
  // The sender carries the name under which the action is registered, not the name of its C++
  // class.
  EXPECT_EQ(m.EnteredBySender().actionType, "FsmProbe");
  EXPECT_EQ(m.EnteredBySender().state, "B");
}

TEST_F(MachineTest, SendsFromAnActionOfALeftStateGoToTheCurrentState) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  Probe& old = AddProbe(a, "old");
  a.AddTransition("GO", "B");
  State& b = m.AddState("B");
  AddProbe(b, "b1");
  b.AddTransition("BACK", "A");
  // B would go to A on FINISHED, so an event wrongly raised by the old action would be visible in
  // the active state.
  b.AddTransition("FINISHED", "A");
  Frames(1);
  m.SendEvent("GO");
  ASSERT_EQ(m.ActiveStateName(), "B");
  // Finishing an action of a left state raises nothing.
  old.Finish();
  EXPECT_EQ(m.ActiveStateName(), "B");
  // The event is matched against the transitions of B, the current state, and not those of A, to
  // which the sending action belongs.
  old.SendEvent("BACK");
  EXPECT_EQ(m.ActiveStateName(), "A");
}

TEST_F(MachineTest, EventsBeforeStartAreQueuedAndDeliveredInOrderAfterTheStartState) {
  SceneObject& o = SceneObject::Create("Spawned");
  auto& m = o.AddComponent<Machine>();
  m.AddState("Idle").AddTransition("A SPAWN", "Spawn");
  m.AddState("Spawn").AddTransition("READY", "Ready");
  m.AddState("Ready");
  for (const char* s : {"Idle", "Spawn", "Ready"}) AddProbe(*m.FindState(s), s);
  Journal().clear();
  // The machine has not started, so both events wait. READY means nothing to Idle and works only
  // because A SPAWN is delivered before it.
  m.SendEvent("A SPAWN");
  m.SendEvent("READY");
  EXPECT_EQ(m.ActiveStateName(), "");
  EXPECT_EQ(Journal(), V{});
  Frames(1);
  // The whole chain runs between the entry of the start state and the first frame calls. Idle and
  // Spawn are entered and left without an OnFrame, and only Ready gets one.
  EXPECT_EQ(Journal(), (V{"Idle.Enter", "Idle.Exit", "Spawn.Enter", "Spawn.Exit", "Ready.Enter", "Ready.Frame"}));
}

TEST_F(MachineTest, ADisabledMachineDropsEventsGetsNoCallsAndResumesWhenEnabled) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  AddProbe(a, "a");
  a.AddTransition("GO", "B");
  AddProbe(m.AddState("B"), "b");
  Frames(1);
  m.SetEnabled(false);
  Journal().clear();
  // A has a GO transition, so only the disabled state of the machine can be the reason that
  // nothing happens.
  m.SendEvent("GO");
  Frames(2);
  EXPECT_EQ(Journal(), V{});
  EXPECT_EQ(m.ActiveStateName(), "A");
  m.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Journal(), V{"a.Frame"});  // resumed, not re-entered
  // The dropped event was not kept.
  EXPECT_EQ(m.ActiveStateName(), "A");
}

TEST_F(MachineTest, AMachineDisabledSinceCreationStartsAtItsFirstEnable) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  AddProbe(m.AddState("A"), "a");
  // Disabled before a frame has run, so the machine is awake but has not entered its start state.
  m.SetEnabled(false);
  m.SendEvent("GO");
  Journal().clear();
  Frames(3);
  EXPECT_FALSE(m.Started());
  EXPECT_EQ(Journal(), V{});
  // Enabling does not need a new start call: the next frame enters the start state and runs it, as
  // for a fresh machine.
  m.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(m.Started());
  EXPECT_EQ(Journal(), (V{"a.Enter", "a.Frame"}));
}

TEST_F(MachineTest, MoreThanAThousandTransitionsInOneFrameAreCutOffWithOneError) {
  SceneObject& o = SceneObject::Create("Looper");
  auto& m = o.AddComponent<Machine>();
  // Neither state has actions, so each raises FINISHED on entry and the two hand over to each
  // other without end. Only the limit stops them.
  m.AddState("A").AddTransition("FINISHED", "B");
  m.AddState("B").AddTransition("FINISHED", "A");
  // A second machine in the same frame shows that the limit stops the looping machine alone.
  SceneObject& other = SceneObject::Create("Other");
  auto& calm = other.AddComponent<Machine>();
  AddProbe(calm.AddState("Idle"), "calm");
  Journal().clear();
  Frames(1);
  // Entering A is transition 1; the 1000th enters B (even numbers), the 1001st is refused.
  EXPECT_EQ(m.ActiveStateName(), "B");
  EXPECT_EQ(m.FindState("A")->LoopCount(), 500);
  EXPECT_EQ(m.FindState("B")->LoopCount(), 500);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "machine \"FSM\" on \"Looper\": more than 1000 transitions in one frame (last state \"B\"); "
                           "stopped until the next frame"));
  // Events sent to it for the rest of the frame are dropped; other machines go on.
  m.SendEvent("FINISHED");
  // B would go to A on this event. The unchanged count shows that it was dropped.
  EXPECT_EQ(m.FindState("A")->LoopCount(), 500);
  EXPECT_EQ(Journal(), (V{"calm.Enter", "calm.Frame"}));
  // Next frame it processes again: one event loops it into the guard once more.
  Frames(1);
  m.SendEvent("FINISHED");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // The new frame starts a new count. From B, the event enters A as transition 1, and 1000
  // transitions add 500 entries to each state, so A has 500 + 500 = 1000.
  EXPECT_EQ(m.FindState("A")->LoopCount(), 1000);
}

TEST_F(MachineTest, TheExecutionStackHoldsTheMachineWhileItsActionsRun) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  // A value that Count() cannot sensibly give, so the test also fails if the hook never runs.
  int seenCount = -1;
  Machine* seenTop = nullptr;
  auto& hook = m.AddState("A").Add<OnEnterDo>();
  hook.run = [&](engine::Action&) {
    seenCount = engine::ExecutionStack::Count();
    seenTop = engine::ExecutionStack::Top();
  };
  EXPECT_EQ(engine::ExecutionStack::Count(), 0);
  Frames(1);
  EXPECT_EQ(seenCount, 1);
  EXPECT_EQ(seenTop, &m);
  // The machine leaves the stack once its actions have run, so the count is back at zero between
  // frames.
  EXPECT_EQ(engine::ExecutionStack::Count(), 0);
}

TEST_F(MachineTest, ByNameLookupsTakeTheFirstMachineInComponentOrder) {
  SceneObject& o = SceneObject::Create("Boss");
  auto& first = o.AddComponent<Machine>();
  first.SetName("Control");
  auto& second = o.AddComponent<Machine>();
  second.SetName("Control");
  auto& third = o.AddComponent<Machine>();
  third.SetName("Stun");
  EXPECT_EQ(Machine::Locate(&o, "Control"), &first);
  EXPECT_EQ(Machine::Locate(&o, "Stun"), &third);
  // Names are compared with regard to case.
  EXPECT_EQ(Machine::Locate(&o, "control"), nullptr);
  // A null object is allowed and gives null.
  EXPECT_EQ(Machine::Locate(nullptr, "Control"), nullptr);
  EXPECT_EQ(Machine::AllOn(o), (std::vector<Machine*>{&first, &second, &third}));
}

TEST_F(MachineTest, DestroyingItsOwnObjectInsideAnActionEndsProcessingSafely) {
  SceneObject& o = SceneObject::Create("Doomed");
  auto& m = o.AddComponent<Machine>();
  State& a = m.AddState("A");
  // Destroys the object, and with it the machine, while that machine is still entering its state.
  // The action added after this one must then get no call.
  a.Add<OnEnterDo>().run = [](engine::Action& self) { engine::DestroyNow(self.Owner()); };
  AddProbe(a, "after");
  Journal().clear();
  // Both o and m refer to destroyed objects after this call and must not be used again. The second
  // frame shows that nothing is left that still runs.
  Frames(2);
  EXPECT_EQ(Journal(), V{});
  EXPECT_EQ(engine::World::FindByName("Doomed"), nullptr);
}

}  // namespace
