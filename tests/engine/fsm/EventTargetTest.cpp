/*
 * Checks which machines an event reaches, and in what order, for direct sends, a broadcast and the
 * target kinds an action can name. Listening machines go from Idle to Got on PING, and a probe in
 * Got writes its entry to the shared Journal, so the journal read back gives the receivers in
 * order. Build has to run before a send: it makes the object tree, steps one frame so that the
 * listeners stand in Idle, and empties the journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::EventTarget;
using engine::EventTargetKind;
using engine::Machine;
using engine::SceneObject;
using fsmtest::AddProbe;
using fsmtest::Journal;
using V = std::vector<std::string>;

class SendOnEnter : public engine::Action {
 public:
  EventTarget target;
  void OnEnter() override { SendEvent(target, engine::EventRef("PING")); }
};

// A machine named `name` that enters "Got" on PING, recording "<label>.Enter" there.
Machine& Listener(SceneObject& o, const std::string& name, const std::string& label) {
  auto& m = o.AddComponent<Machine>();
  m.SetName(name);
  m.AddState("Idle").AddTransition("PING", "Got");
  AddProbe(m.AddState("Got"), label);
  return m;
}

// Root (machines "A", "B") with children First (grandchild Deep) and Second; Other apart.
class EventTargetTest : public fsmtest::FsmTest {
 public:
  // Each call makes a new tree and points the members at it, without destroying the tree of an
  // earlier call.
  void Build() {
    root = &SceneObject::Create("Root");
    first = &SceneObject::Create("First");
    deep = &SceneObject::Create("Deep");
    second = &SceneObject::Create("Second");
    other = &SceneObject::Create("Other");
    first->Transform().SetParent(&root->Transform());
    deep->Transform().SetParent(&first->Transform());
    second->Transform().SetParent(&root->Transform());
    rootA = &Listener(*root, "A", "Root.A");
    rootB = &Listener(*root, "B", "Root.B");
    Listener(*first, "A", "First");
    Listener(*deep, "A", "Deep");
    Listener(*second, "A", "Second");
    otherM = &Listener(*other, "A", "Other");
    // The machines enter Idle in this frame, and it is Idle's transition that takes PING.
    Frames(1);
    Journal().clear();
  }
  // Keeps the entries and strips their suffix, so "Root.A.Enter" becomes "Root.A"; other calls of
  // the same probe, such as Wake or Frame, are dropped.
  static V Entered() {
    V out;
    for (const std::string& s : Journal()) {
      if (s.size() > 6 && s.substr(s.size() - 6) == ".Enter") out.push_back(s.substr(0, s.size() - 6));
    }
    return out;
  }
  SceneObject *root = nullptr, *first = nullptr, *deep = nullptr, *second = nullptr, *other = nullptr;
  Machine *rootA = nullptr, *rootB = nullptr, *otherM = nullptr;
};

TEST_F(EventTargetTest, SendingToAnObjectReachesItsMachinesInComponentOrderThenDescendantsDepthFirst) {
  Build();
  // The last argument decides about descendants: with false the send stops at Root's own two
  // machines.
  Machine::SendToObject(root, "PING", false);
  EXPECT_EQ(Entered(), (V{"Root.A", "Root.B"}));
  Build();
  Machine::SendToObject(root, "PING", true);
  // Deep comes before Second because First's subtree is completed before its sibling is visited.
  EXPECT_EQ(Entered(), (V{"Root.A", "Root.B", "First", "Deep", "Second"}));
  Machine::SendToObject(nullptr, "PING", true);  // a missing object does nothing
}

TEST_F(EventTargetTest, BroadcastReachesEveryMachineInWorldQueryOrder) {
  Build();
  Machine::Broadcast(engine::EventId::GetOrCreate("PING"));
  EXPECT_EQ(Entered(), (V{"Root.A", "Root.B", "First", "Deep", "Second", "Other"}));
}

TEST_F(EventTargetTest, EveryEventTargetKindFromAnAction) {
  struct Case {
    const char* name;
    // A function and not a value, since the objects a row points at exist only once Build has run
    // for that row.
    std::function<EventTarget(EventTargetTest&)> target;
    V expected;
  };
  // A default EventTarget means the sending machine, and the GameObject kind with no object set
  // means the action's owner. An object explicitly given as null reaches nobody and does not fall
  // back to the owner.
  const Case cases[] = {
      {"self", [](EventTargetTest&) { return EventTarget(); }, {"Sender"}},
      {"owner object", [](EventTargetTest&) {
         EventTarget t;
         t.target = EventTargetKind::GameObject;
         return t;
       }, {"Sender"}},
      {"given object", [](EventTargetTest& f) {
         EventTarget t;
         t.target = EventTargetKind::GameObject;
         t.gameObject = engine::OwnerObject::Given(f.first);
         return t;
       }, {"First"}},
      {"given object with children", [](EventTargetTest& f) {
         EventTarget t;
         t.target = EventTargetKind::GameObject;
         t.gameObject = engine::OwnerObject::Given(f.root);
         t.sendToChildren = engine::BoolParam(true);
         return t;
       }, {"Root.A", "Root.B", "First", "Deep", "Second"}},
      {"given object left empty", [](EventTargetTest&) {
         EventTarget t;
         t.target = EventTargetKind::GameObject;
         t.gameObject = engine::OwnerObject::Given(nullptr);
         return t;
       }, {}},
      {"machine by name", [](EventTargetTest& f) {
         EventTarget t;
         t.target = EventTargetKind::GameObjectMachine;
         t.gameObject = engine::OwnerObject::Given(f.root);
         t.machineName = engine::StringParam(std::string("B"));
         return t;
       }, {"Root.B"}},
      {"machine component", [](EventTargetTest& f) {
         EventTarget t;
         t.target = EventTargetKind::MachineComponent;
         t.machineComponent = engine::Ref<Machine>(f.otherM);
         return t;
       }, {"Other"}},
      {"broadcast", [](EventTargetTest&) {
         EventTarget t;
         t.target = EventTargetKind::Broadcast;
         return t;
       }, {"Root.A", "Root.B", "First", "Deep", "Second", "Other", "Sender"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row drops the listeners of the rows before, which the broadcast row
    // would otherwise reach as well.
    engine::Engine::Init(Config());
    Build();
    SceneObject& s = SceneObject::Create("Sender");
    auto& m = s.AddComponent<Machine>();
    m.AddState("Send").Add<SendOnEnter>().target = c.target(*this);
    m.AddState("Got");
    AddProbe(*m.FindState("Got"), "Sender");
    m.FindState("Send")->AddTransition("PING", "Got");
    Journal().clear();
    // The sender enters Send in this frame and sends PING from there, while the listeners already
    // wait in Idle.
    Frames(1);
    EXPECT_EQ(Entered(), c.expected);
  }
}

}  // namespace
