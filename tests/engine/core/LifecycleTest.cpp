/*
 * Pins the order in which the engine calls component steps, by having test components append
 * "label.step" to one shared journal. A typical test builds objects, discards the set-up entries
 * with Take, runs frames through the fixture and compares the next Take with an exact list. The
 * later tests change things in the middle of a frame: they disable, destroy, throw or add hooks
 * from within a step and check who still runs. Creation order matters throughout, because
 * components made earlier are called earlier unless an execution order says otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Calls.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

namespace lifecycletest {

// Every step appends "<name>.<step>" to a shared journal.
inline std::vector<std::string>& Journal() {
  // A function-local static is built on first use, so it exists in time for the namespace-level
  // reference that binds to it during static initialisation.
  static std::vector<std::string> journal;
  return journal;
}

// A method that delayed calls can reach by name.
class Callee : public engine::Component {
 public:
  void Called() { Journal().push_back("call.Called"); }
};

}  // namespace lifecycletest

// Makes the method findable by its string name; the delayed call below passes "Called", so
// renaming the method means changing that string as well.
REFLECT_TYPE_NAMED(lifecycletest::Callee, engine::Component, "LifecycleCallee") { REFLECT_METHOD(Called); }

namespace {

using engine::Component;
using engine::SceneObject;

// A reference and not a copy: entries written by Callee and by Probe must land in one list for
// their relative order to show.
std::vector<std::string>& g_journal = lifecycletest::Journal();

// Journals the steps it overrides under its label. The two flags make it throw in its per-frame
// step or destroy itself while being created.
class Probe : public Component {
 public:
  std::string label = "probe";
  bool throwInFrame = false;
  bool destroySelfInCreate = false;

  void OnCreate() override {
    // Noted before the self-destruction, so "create" stands ahead of the "destroy" that DestroyNow
    // triggers within the same call.
    Note("create");
    if (destroySelfInCreate) engine::DestroyNow(*this);
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override {
    // Noted before the throw, so a failing step still leaves its entry.
    Note("frame");
    if (throwInFrame) throw std::runtime_error("probe failed");
  }
  void OnLateFrame() override { Note("late"); }
  void OnGui() override { Note("gui"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* step) { g_journal.push_back(label + "." + step); }
};

// Only OnFrame: the other phases must not call it.
class FrameOnly : public Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal outlives each test, so entries left by an earlier one, its teardown included,
    // are dropped here.
    g_journal.clear();
  }
  // Labelled before it is attached, so even its creation steps carry the label.
  Probe& AddProbe(SceneObject& object, const std::string& label) {
    auto made = std::make_unique<Probe>();
    made->label = label;
    // The pointer is empty after the move, so the component is reached through the reference that
    // Attach returns; the cast holds because the attached object was made as a Probe.
    return static_cast<Probe&>(object.Attach(std::move(made)));
  }
  // Hands over the entries and leaves the journal empty, so each expectation covers just the steps
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(g_journal, {}); }
};

TEST_F(LifecycleTest, AddingToActiveObjectCreatesAndEnablesInsideTheCall) {
  SceneObject& o = SceneObject::Create("o");
  o.AddComponent<Probe>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.create", "probe.enable"}));
}

TEST_F(LifecycleTest, OneFrameRunsThePhasesInOrder) {
  SceneObject& o = SceneObject::Create("o");
  AddProbe(o, "p");
  Take();
  Frames(1);
  // Start before the first physics step; one 0.02 s step per 0.02 s frame; two GUI passes.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.start", "p.physics", "p.frame", "p.late", "p.gui", "p.gui"}));
  // A 0.04 s frame holds two 0.02 s physics steps, while the per-frame calls still come once.
  // Start is not repeated.
  Frames(1, 0.04);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.physics", "p.physics", "p.frame", "p.late", "p.gui", "p.gui"}));
}

// The text is taken by value because a coroutine keeps its parameters across the wait; a reference
// to the caller's temporary would dangle by the time it resumes. The second parameter just selects
// the overload.
engine::Routine NoteAfter(std::string text, engine::NextFrame) {
  co_await engine::NextFrame{};
  g_journal.push_back(text);
}
engine::Routine NoteAfter(std::string text, engine::WaitEndOfFrame) {
  co_await engine::WaitEndOfFrame{};
  g_journal.push_back(text);
}
engine::Routine NoteAfter(std::string text, engine::WaitPhysicsStep) {
  co_await engine::WaitPhysicsStep{};
  g_journal.push_back(text);
}

// Where the work that waits on the frame falls among the component phases: a routine
// waiting for the physics step after that step's calls, one waiting a frame and then a
// delayed call after the per-frame calls, end-of-frame routines after the GUI passes, and
// deferred destroys after all of them.
TEST_F(LifecycleTest, OneFrameOrdersRoutinesDelayedCallsEndOfFrameWorkAndDestroys) {
  SceneObject& o = SceneObject::Create("o");
  Probe& p = AddProbe(o, "p");
  o.AddComponent<lifecycletest::Callee>();
  SceneObject& doomed = SceneObject::Create("doomed");
  AddProbe(doomed, "doomed");
  // One frame beforehand gets the start steps out of the way, so the next list shows a settled
  // frame.
  Frames(1);
  Take();
  // The routines are started in a different order from the one expected below, so the result must
  // come from what each waits for.
  p.StartRoutine(NoteAfter("routine.endOfFrame", engine::WaitEndOfFrame{}));
  p.StartRoutine(NoteAfter("routine.nextFrame", engine::NextFrame{}));
  p.StartRoutine(NoteAfter("routine.physicsStep", engine::WaitPhysicsStep{}));
  engine::CallLater(*o.Get<lifecycletest::Callee>(), "Called", 0.0f);
  engine::Destroy(doomed);
  // Nothing has been noted yet: each routine stops at its wait before writing, a delay of 0 still
  // waits for the frame, and the destroy is deferred.
  EXPECT_EQ(Take(), std::vector<std::string>{});
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "p.physics", "doomed.physics", "routine.physicsStep",  // physics step
                        "p.frame", "doomed.frame",                             // per-frame calls
                        "routine.nextFrame", "call.Called",                    // routines, then delayed calls
                        "p.late", "doomed.late",                               // after-frame calls
                        "p.gui", "doomed.gui", "p.gui", "doomed.gui",          // two GUI passes
                        "routine.endOfFrame",                                  // end of frame
                        "doomed.disable", "doomed.destroy",                    // deferred destroys
                    }));
  // The waits and the delayed call were good for one frame, and the destroyed object no longer
  // takes part.
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.physics", "p.frame", "p.late", "p.gui", "p.gui"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
  SceneObject& o = SceneObject::Create("o");
  o.SetActive(false);
  // Attaching to an inactive object runs no step at all, not even creation; both creation and
  // enabling wait for the activation below.
  AddProbe(o, "p");
  Frames(2);
  EXPECT_TRUE(Take().empty());
  o.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.create", "p.enable"}));
  o.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.disable"}));
  o.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.enable"}));  // created once only
  Frames(1);
  // No frame ran during the brief active spell, so the start step is still owed and comes first
  // now.
  EXPECT_EQ(Take().front(), "p.start");
}

TEST_F(LifecycleTest, ChildOfInactiveParentActivatesWithIt) {
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child");
  child.Transform().SetParent(&parent.Transform());
  parent.SetActive(false);
  Take();
  AddProbe(child, "c");
  EXPECT_FALSE(child.ActiveInTree());
  // The child's own flag stays true under an inactive parent; it is the combined state that holds
  // back its steps.
  EXPECT_TRUE(child.OwnActive());
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.create", "c.enable"}));
  EXPECT_TRUE(child.ActiveInTree());
}

TEST_F(LifecycleTest, WholeActivationCreatesAndEnablesBeforeAnyStart) {
  SceneObject& root = SceneObject::Create("root");
  root.SetActive(false);
  SceneObject& child = SceneObject::Create("child");
  child.Transform().SetParent(&root.Transform());
  AddProbe(root, "a");
  AddProbe(root, "b");
  AddProbe(child, "c");
  Take();
  root.SetActive(true);
  // Each component is created and enabled before the next one is touched, and the parent's
  // components come before the child's. Starts wait for the next frame, by which time the whole
  // tree is ready.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "c.create", "c.enable"}));
  Frames(1);
  const auto frame = Take();
  // Stops the test if there are fewer entries, since begin() + 3 below would then run past the
  // end.
  ASSERT_GE(frame.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(frame.begin(), frame.begin() + 3)),
            (std::vector<std::string>{"a.start", "b.start", "c.start"}));
}

// A component that creates another object during its OnFrame: the new one starts next frame.
class Spawner : public Component {
 public:
  bool spawned = false;
  void OnFrame() override {
    // Without this guard another object would appear each frame and mix its steps into the list
    // checked after the second one.
    if (spawned) return;
    spawned = true;
    SceneObject& o = SceneObject::Create("spawned");
    o.AddComponent<Probe>();
  }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  SceneObject::Create("spawner").AddComponent<Spawner>();
  Frames(1);
  // Not started yet, so no after-frame or GUI calls in the frame that made it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.create", "probe.enable"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.start", "probe.physics", "probe.frame", "probe.late", "probe.gui",
                                              "probe.gui"}));
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsAtFirstEnable) {
  SceneObject& o = SceneObject::Create("o");
  Probe& p = AddProbe(o, "p");
  p.SetEnabled(false);
  // Drops the create, enable and disable entries that the set-up produced.
  Take();
  Frames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(p.HasStarted());
  p.SetEnabled(true);
  // Enabling again does not repeat creation, and the start step is left to the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.enable"}));
  Frames(1);
  EXPECT_EQ(Take().front(), "p.start");
}

TEST_F(LifecycleTest, DeferredDestroyKeepsCallsUntilEndOfFrame) {
  SceneObject& o = SceneObject::Create("o");
  Probe& p = AddProbe(o, "p");
  Frames(1);
  Take();
  engine::Ref<Probe> ref(p);
  engine::Destroy(o);
  // Destroy merely marks the object: the reference stays valid and the steps go on until the end
  // of the coming frame.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o.IsPendingDestroy());
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.physics", "p.frame", "p.late", "p.gui", "p.gui", "p.disable",
                                              "p.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::World::FindByName("o"), nullptr);
}

TEST_F(LifecycleTest, DestroyNowRunsDisableAndDestroyInsideTheCall) {
  SceneObject& o = SceneObject::Create("o");
  SceneObject& child = SceneObject::Create("child");
  child.Transform().SetParent(&o.Transform());
  AddProbe(o, "p");
  AddProbe(child, "c");
  Take();
  engine::Ref<SceneObject> parentRef(o), childRef(child);
  engine::DestroyNow(o);
  // Disabling goes through the whole tree before any destroy step, parent first both times, so "c"
  // is still there while "p" is being disabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  SceneObject& o = SceneObject::Create("o");
  Probe& p = AddProbe(o, "p");
  engine::Ref<Probe> ref(p);
  Take();
  engine::Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.Get<Probe>(), nullptr);
  // Removing a component leaves its object findable; just the component's own reference has gone
  // false.
  EXPECT_EQ(engine::World::FindByName("o"), &o);
}

// Destroys its target during its own OnFrame, deferred or at once.
class Killer : public Component {
 public:
  engine::Ref<SceneObject> target;
  bool now = false;
  void OnFrame() override {
    // The reference yields null once the target is gone, so a later frame does not destroy it
    // twice.
    if (SceneObject* t = target.Get()) {
      if (now) {
        engine::DestroyNow(*t);
      } else {
        engine::Destroy(*t);
      }
    }
  }
};

TEST_F(LifecycleTest, DestroyDuringAFrame) {
  for (const bool now : {false, true}) {
    SCOPED_TRACE(now ? "DestroyNow" : "Destroy");
    Killer& killer = SceneObject::Create("killer").AddComponent<Killer>();
    SceneObject& victim = SceneObject::Create("victim");
    AddProbe(victim, "v");
    killer.target = victim;
    killer.now = now;
    Frames(1);
    // The killer runs first (created first): a deferred destroy still lets the victim finish
    // the frame; an immediate one cuts it off before its OnFrame.
    const std::vector<std::string> deferred{"v.create", "v.enable", "v.start", "v.physics", "v.frame", "v.late",
                                            "v.gui", "v.gui", "v.disable", "v.destroy"};
    // The start and physics steps still appear because both come before the per-frame calls, in
    // which the killer acts.
    const std::vector<std::string> immediate{"v.create", "v.enable", "v.start", "v.physics", "v.disable",
                                             "v.destroy"};
    EXPECT_EQ(Take(), now ? immediate : deferred);
    EXPECT_FALSE(killer.target);
    // Removes this round's killer so that the next round starts with a single one.
    engine::DestroyNow(killer.Object());
  }
}

// Runs its action once, in its next OnFrame, ahead of components made after it.
class Actor : public Component {
 public:
  std::function<void()> once;
  void OnFrame() override {
    // Empties the slot before calling, so an action that throws is not tried again in the next
    // frame.
    if (once) std::exchange(once, nullptr)();
  }
};

// Not derived from std::exception, so it has no message and a handler for standard exceptions
// would miss it; the log then says "unknown exception".
struct NotAnException {};

TEST_F(LifecycleTest, AnEarlierFrameStepActsOnALaterComponentOfTheSamePass) {
  struct Row {
    const char* what;
    std::function<void(Probe&)> act;
    bool frameNow;   // the later one's OnFrame still runs in this pass
    bool frameNext;  // and in the next frame's
    const char* logged;
  };
  // The two columns after the action say whether the later component's per-frame step still runs
  // in this pass and in the next frame. Switching off and on again keeps its place in the pass, a
  // deferred destroy lets it finish the frame, and an immediate one cuts it off. A throw in the
  // actor does not affect it.
  const Row rows[] = {
      {"disabled", [](Probe& p) { p.SetEnabled(false); }, false, false, nullptr},
      {"disabled and enabled again", [](Probe& p) {
         p.SetEnabled(false);
         p.SetEnabled(true);
       }, true, true, nullptr},
      {"object deactivated", [](Probe& p) { p.Object().SetActive(false); }, false, false, nullptr},
      {"destroyed at the end of the frame", [](Probe& p) { engine::Destroy(p); }, true, false, nullptr},
      {"destroyed now", [](Probe& p) { engine::DestroyNow(p); }, false, false, nullptr},
      {"object destroyed now", [](Probe& p) { engine::DestroyNow(p.Object()); }, false, false, nullptr},
      {"a throw that is no exception", [](Probe&) { throw NotAnException{}; }, true, true, "unknown exception"},
      {"a standard exception", [](Probe&) { throw std::logic_error("actor failed"); }, true, true, "actor failed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The actor is created before its target, so in the shared pass it acts before the target's
    // turn.
    Actor& actor = SceneObject::Create("actor").AddComponent<Actor>();
    SceneObject& later = SceneObject::Create("later");
    Probe& probe = AddProbe(later, "p");
    const engine::Ref<SceneObject> laterRef(later);
    // With no action set yet, this frame just gets both components started.
    Frames(1);
    Take();
    actor.once = [&probe, &row] { row.act(probe); };
    Frames(1);
    const auto now = Take();
    EXPECT_EQ(std::count(now.begin(), now.end(), "p.frame"), row.frameNow ? 1 : 0);
    Frames(1);
    const auto next = Take();
    EXPECT_EQ(std::count(next.begin(), next.end(), "p.frame"), row.frameNext ? 1 : 0);
    if (row.logged != nullptr) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, row.logged));
      // The entry names the object whose step threw, not the one the action was aimed at.
      EXPECT_EQ(log.Entries().back().contextName, "actor");
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
    }
    // The next row may expect no exceptions at all, so this row's entries must not carry over.
    log.Clear();
    engine::DestroyNow(actor.Object());
    // Some rows have already destroyed this object; the reference tells which, where using later
    // directly could touch a dead one.
    if (laterRef) engine::DestroyNow(*laterRef);
    Take();
  }
}

TEST_F(LifecycleTest, HooksAddedOrRemovedDuringARunChangeTheNextRun) {
  using engine::Engine;
  using engine::FramePoint;
  std::vector<std::string> ran;
  int added = 0;
  // The lower number runs first, so this hook comes after the one with 10 although it was added
  // earlier.
  const int late = Engine::AddHook(FramePoint::AfterFrameCalls, 20, [&] { ran.push_back("late"); });
  const int first = Engine::AddHook(FramePoint::AfterFrameCalls, 10, [&] {
    ran.push_back("first");
    // The token doubles as a run-once flag, which works as long as AddHook hands out a nonzero
    // one.
    if (added == 0) {
      // Both take effect from the next run: the removed one still runs in this one.
      Engine::RemoveHook(late);
      added = Engine::AddHook(FramePoint::AfterFrameCalls, 0, [&] { ran.push_back("added"); });
    }
  });
  const int other = Engine::AddHook(FramePoint::CameraPass, 0, [&] { ran.push_back("camera"); });
  Frames(1);
  EXPECT_EQ(std::exchange(ran, {}), (std::vector<std::string>{"first", "late", "camera"}));
  Frames(1);
  // The new hook has order 0 and so runs ahead of "first", while "late" is gone.
  EXPECT_EQ(std::exchange(ran, {}), (std::vector<std::string>{"added", "first", "camera"}));
  // The hooks refer to locals of this test, so they must be off before it ends or a later frame
  // would call into dead variables.
  for (const int token : {first, other, added}) Engine::RemoveHook(token);
  Frames(1);
  EXPECT_TRUE(ran.empty());
}

TEST_F(LifecycleTest, DestroyNowInOnCreateGetsNoFurtherStep) {
  SceneObject& o = SceneObject::Create("o");
  auto made = std::make_unique<Probe>();
  made->destroySelfInCreate = true;
  o.Attach(std::move(made));
  // There is no enable, and no disable either, because the component was destroyed before it had
  // been enabled. The destroy step still comes.
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.create", "probe.destroy"}));
  Frames(1);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(o.Get<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAStepIsLoggedAndTheNextComponentRuns) {
  SceneObject& o = SceneObject::Create("o");
  // The failing component is attached first, so the frame step of "b" shows that the pass went on
  // after the throw.
  AddProbe(o, "a").throwInFrame = true;
  AddProbe(o, "b");
  Frames(1);
  const auto journal = Take();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "b.frame"), journal.end());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "probe failed"));
  ASSERT_EQ(log.Count(engine::LogLevel::Exception), 1);
  EXPECT_EQ(log.Entries().back().contextName, "o");
  EXPECT_FALSE(log.Entries().back().stack.empty());
}

class EarlyProbe : public Probe {};

TEST_F(LifecycleTest, ExecutionOrderRaisesAndLowersAType) {
  // The key is the type's full spelling, anonymous namespace included, so moving or renaming
  // EarlyProbe means changing this string.
  engine::Engine::SetExecutionOrder("(anonymous namespace)::EarlyProbe", -10);
  SceneObject& o = SceneObject::Create("o");
  AddProbe(o, "late-made");
  auto& early = SceneObject::Create("early").AddComponent<EarlyProbe>();
  // Set after AddComponent has already run the creation steps, so those carry the default label;
  // the Take below drops them.
  early.label = "early";
  // Cleared before the frame runs, yet "early" still leads below: a component gets its order when
  // it is added. Clearing also keeps the setting out of other tests.
  engine::Engine::ClearExecutionOrders();
  Take();
  Frames(1);
  // Created second, called first in every phase.
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.start", "late-made.start", "early.physics", "late-made.physics",
                                              "early.frame", "late-made.frame", "early.late", "late-made.late",
                                              "early.gui", "late-made.gui", "early.gui", "late-made.gui"}));
}

// Steps that call their base step through a class with no step of its own. The base steps do
// nothing, so calling them must not take the component out of any phase.
class NoSteps : public Component {};
// Counts how often each step is reached, while each override first calls down to an empty base
// step.
class CallsBaseSteps : public NoSteps {
 public:
  int physics = 0, frames = 0, lates = 0, guis = 0;
  void OnPhysicsStep() override {
    NoSteps::OnPhysicsStep();
    ++physics;
  }
  void OnFrame() override {
    NoSteps::OnFrame();
    ++frames;
  }
  void OnLateFrame() override {
    Component::OnLateFrame();
    ++lates;
  }
  void OnGui() override {
    NoSteps::OnGui();
    ++guis;
  }
};
// The step comes from an intermediate class; the leaf adds none.
class FramesInMiddle : public Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};
class InheritsFrames : public FramesInMiddle {};

TEST_F(LifecycleTest, StepsCallingTheirBaseKeepEveryPhase) {
  struct Row {
    const char* how;
    CallsBaseSteps* component;
  };
  auto& byTemplate = SceneObject::Create("a").AddComponent<CallsBaseSteps>();
  // Attach takes a ready-made component where AddComponent is given the type itself, so both
  // routes are checked for keeping the component in all its phases.
  auto& byAttach = static_cast<CallsBaseSteps&>(SceneObject::Create("b").Attach(std::make_unique<CallsBaseSteps>()));
  auto& inherited = SceneObject::Create("c").AddComponent<InheritsFrames>();
  // Five frames with one physics step each give 5 of everything, except 10 GUI calls from two
  // passes a frame.
  Frames(5);
  for (const Row& row : {Row{"AddComponent<T>", &byTemplate}, Row{"Attach", &byAttach}}) {
    SCOPED_TRACE(row.how);
    EXPECT_EQ(row.component->physics, 5);
    EXPECT_EQ(row.component->frames, 5);
    EXPECT_EQ(row.component->lates, 5);
    EXPECT_EQ(row.component->guis, 10) << "two GUI passes a frame";
  }
  // The leaf class declares no step, so its override has to be found through the class in the
  // middle.
  EXPECT_EQ(inherited.frames, 5);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoPhysicsSteps) {
  SceneObject& o = SceneObject::Create("o");
  AddProbe(o, "p");
  Frames(1);
  Take();
  // A scale of 0 stops game time, so no physics step falls due. Per-frame calls go on with a delta
  // of 0, while the unscaled delta still reads 0.02.
  engine::Time::SetTimeScale(0);
  Frames(3);
  const auto journal = Take();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.physics"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.frame"), 3);
  EXPECT_FLOAT_EQ(engine::Time::Delta(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDelta(), 0.02f);
  engine::Time::SetTimeScale(-1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The time scale must be a finite number of at least 0; -1.000000 refused"));
}

TEST_F(LifecycleTest, QuitRunsAppQuitAtEndOfFrame) {
  struct Quitter : Component {
    int quits = 0;
    void OnAppQuit() override { ++quits; }
  };
  Quitter& q = SceneObject::Create("q").AddComponent<Quitter>();
  // The request is just noted; the quit step has not run when the call returns.
  engine::Engine::RequestQuit();
  EXPECT_EQ(q.quits, 0);
  // The argument allows up to 10 frames, but the pending request ends the loop after one, and that
  // count is returned.
  EXPECT_EQ(engine::Engine::RunUntilQuit(10), 1);
  EXPECT_EQ(q.quits, 1);
}

}  // namespace
