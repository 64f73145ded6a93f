/*
 * Tests the actions that choose or send an event, call a component's method by name, pass messages
 * on and write log lines. A test arms an action in a machine's state, fills its fields and enters
 * the state; the result is then read from the active state's name, the machine's variables, the
 * action's counters or the captured log. Fields are filled between arming and entry, because the
 * action works from them once entered. The log is shared within a test, so loops that check it
 * clear it on each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "actions/flow/MessageActions.h"
#include "actions/flow/RandomEventActions.h"
#include "combat/Walker.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Variable.h"
#include "engine/fsm/actions/SendEventAction.h"
#include "engine/reflect/Reflect.h"
#include "tests/actions/FlowActionsKit.h"

namespace actionstest {

// A component whose methods scene data calls by name.
class MethodProbe final : public engine::Component {
 public:
  int calls = 0;
  int lastArgument = 0;
  int Twice(int value) {
    ++calls;
    lastArgument = value;
    return value * 2;
  }
  std::string Name() {
    ++calls;
    return "probe";
  }
  // Throws before it touches `calls`, so the logged "boom" is what shows that it ran.
  int Explode() { throw std::runtime_error("boom"); }
  void Ping() { ++calls; }
};

}  // namespace actionstest

// Registered without the namespace, because the tests look the component up by the text
// "MethodProbe". Its methods are found by the names listed here; "Vanish", which is not listed,
// serves as an unknown one.
REFLECT_TYPE_NAMED(actionstest::MethodProbe, engine::Component, "MethodProbe") {
  REFLECT_METHOD(Twice);
  REFLECT_METHOD(Name);
  REFLECT_METHOD(Explode);
  REFLECT_METHOD(Ping);
}

namespace actionstest {
namespace {

using engine::ArrayParam;
using engine::FloatParam;
using engine::IntParam;
using engine::SceneObject;

std::vector<IntParam> Ints(std::initializer_list<int> values) {
  std::vector<IntParam> out;
  for (int v : values) out.emplace_back(v);
  return out;
}
std::vector<FloatParam> Floats(std::initializer_list<float> values) {
  std::vector<FloatParam> out;
  for (float v : values) out.emplace_back(v);
  return out;
}
// Refers to a machine variable by name instead of holding a value, so an action reads the variable
// as it stands on entry and writes its result back to it. The variable has to be added to the
// machine separately.
engine::AnyVar BoundTo(const std::string& variable) {
  engine::AnyVar v;
  v.useVariable = true;
  v.name = variable;
  v.MarkPresent();
  return v;
}
// Gives null both for a variable that holds no object reference and for one whose reference is
// empty.
SceneObject* ObjectIn(const engine::Variable& variable) {
  return variable.Get().AsObjectRef().value_or(engine::Ref<SceneObject>()).Get();
}
// Whether a line at `level` begins with `start`.
bool LoggedStart(const testsupport::LogCapture& log, engine::LogLevel level, std::string_view start) {
  for (const std::string& line : log.Texts(level)) {
    if (line.starts_with(start)) return true;
  }
  return false;
}
template <class P>
std::vector<int> Read(const ArrayParam<P>& list) {
  std::vector<int> out;
  for (std::size_t i = 0; i < list.Length(); ++i) out.push_back(list.Get(i));
  return out;
}

class EventActionsTest : public FlowActionsTest {
 protected:
  // Builds a three-way choice whose runs all start at 0. `eventMax` limits how often an event may
  // come in a row, `missedMax` how often it may be passed over before it is forced. A test that
  // needs a run already under way replaces trackingInts before Go.
  SendRandomEventV3& V3(std::initializer_list<float> weights, std::initializer_list<int> eventMax,
                        std::initializer_list<int> missed, std::initializer_list<int> missedMax) {
    SendRandomEventV3& a = Arm<SendRandomEventV3>({"A", "B", "C"});
    a.Reset();
    a.events = {engine::EventRef("A"), engine::EventRef("B"), engine::EventRef("C")};
    a.weights = ArrayParam<FloatParam>(Floats(weights));
    a.trackingInts = ArrayParam<IntParam>(Ints({0, 0, 0}));
    a.eventMax = ArrayParam<IntParam>(Ints(eventMax));
    a.trackingIntsMissed = ArrayParam<IntParam>(Ints(missed));
    a.missedMax = ArrayParam<IntParam>(Ints(missedMax));
    return a;
  }
};

// An event never drawn is forced on the choice where its miss count reaches its maximum; the
// forced choice restarts every run and its own miss count.
TEST_F(EventActionsTest, RandomV3ForcesAnOverdueEvent) {
  // C has weight 0, so no draw can give it and only its miss limit of 2 can. The limits of A and B
  // are too high to matter in three choices.
  SendRandomEventV3& a = V3({1, 1, 0}, {10, 10, 10}, {0, 0, 0}, {50, 50, 2});
  engine::Random::Script({0.1f, 0.1f, 0.1f});  // A every time it is drawn
  Go();
  EXPECT_EQ(StateName(), "A");
  Again();
  EXPECT_EQ(StateName(), "A");
  // After two choices of A its run is 2, and B and C have each been missed twice. C now stands at
  // its limit, so the next entry sends it whatever the draw would give.
  EXPECT_EQ(Read(a.trackingInts), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(Read(a.trackingIntsMissed), (std::vector<int>{0, 2, 2}));
  Again();
  EXPECT_EQ(StateName(), "C");
  // Choosing C ends A's run and starts C's at 1. A is missed for the first time, B for the third,
  // and C's misses go back to 0.
  EXPECT_EQ(Read(a.trackingInts), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Read(a.trackingIntsMissed), (std::vector<int>{1, 3, 0}));
}

TEST_F(EventActionsTest, RandomV3SendsTheLaterOfTwoOverdueEvents) {
  // A and B both start with 3 misses against a limit of 2. The scripted 0.1 would draw A, so the
  // "B" below shows that the later overdue entry won and that the draw did not decide.
  SendRandomEventV3& a = V3({1, 1, 1}, {10, 10, 10}, {3, 3, 0}, {2, 2, 9});
  engine::Random::Script({0.1f});
  Go();
  EXPECT_EQ(StateName(), "B");
  EXPECT_EQ(Read(a.trackingIntsMissed), (std::vector<int>{4, 0, 1}));
}

// Every pass fails; after the pass limit the first event goes and the counters stay.
TEST_F(EventActionsTest, RandomV3WithNoWeightSendsTheFirstEvent) {
  // The miss counts start at 1, not 0, so that a reset would show as well as a step up. They are
  // below the limit of 9, so nothing is forced.
  SendRandomEventV3& a = V3({0, 0, 0}, {10, 10, 10}, {1, 1, 1}, {9, 9, 9});
  Go();
  EXPECT_EQ(StateName(), "A");
  EXPECT_EQ(Read(a.trackingInts), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Read(a.trackingIntsMissed), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(a.finished);
}

// A run at its maximum is never extended: the pass fails and another draw is made.
TEST_F(EventActionsTest, RandomV3RedrawsPastAFullRun) {
  SendRandomEventV3& a = V3({1, 1, 0}, {1, 5, 5}, {0, 0, 0}, {50, 50, 50});
  // A enters with its run already at the limit of 1. With equal weights 0.1 falls in A's half and
  // 0.9 in B's, so the choice is settled on the third draw.
  a.trackingInts = ArrayParam<IntParam>(Ints({1, 0, 0}));
  engine::Random::Script({0.1f, 0.1f, 0.9f});  // A, A (both refused), then B
  Go();
  EXPECT_EQ(StateName(), "B");
  EXPECT_EQ(Read(a.trackingInts), (std::vector<int>{0, 1, 0}));
}

// Lists of unequal length are read by the index in hand. A draw that lands past the events
// logs one error for that entry and fails, so every later pass or draw fails the same way and
// the first event goes; shorter weights only narrow the draw, and nothing is logged.
class RandomEventListsTest : public EventActionsTest {
 protected:
  // Arms V3 or V2 with `weights`, three entries in every counter list and the first
  // `eventCount` of the events A, B, C.
  void ArmEither(bool v3, std::initializer_list<float> weights, std::size_t eventCount) {
    std::vector<engine::EventRef> events{engine::EventRef("A"), engine::EventRef("B"), engine::EventRef("C")};
    events.resize(eventCount);
    if (v3) {
      // The limits are out of reach: the longest test here makes 31 choices, against a run limit
      // of 50 and a miss limit of 90, so the draw alone decides. The weights given here are
      // replaced on the next line.
      SendRandomEventV3& a = V3({1, 1, 1}, {50, 50, 50}, {0, 0, 0}, {90, 90, 90});
      a.weights = ArrayParam<FloatParam>(Floats(weights));
      a.events = events;
    } else {
      SendRandomEventV2& a = Arm<SendRandomEventV2>({"A", "B", "C"});
      a.weights = ArrayParam<FloatParam>(Floats(weights));
      a.trackingInts = ArrayParam<IntParam>(Ints({0, 0, 0}));
      a.eventMax = ArrayParam<IntParam>(Ints({50, 50, 50}));
      a.events = events;
    }
  }
};

TEST_F(RandomEventListsTest, ADrawPastTheEventsIsOneErrorAndTheFirstEventGoes) {
  for (bool v3 : {true, false}) {
    SCOPED_TRACE(v3 ? "SendRandomEventV3" : "SendRandomEventV2");
    log.Clear();
    // The whole weight is on entry 2 while events holds only entries 0 and 1, so each draw lands
    // past the end.
    ArmEither(v3, {0, 0, 1}, 2);
    Go();
    EXPECT_EQ(StateName(), "A");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one error for the entry, not one per pass";
    EXPECT_TRUE(LoggedStart(log, engine::LogLevel::Error,
                            v3 ? "SendRandomEventV3: entry 2 lies past the end of events"
                               : "SendRandomEventV2: entry 2 lies past the end of events"));
  }
}

// Two weights for three events: C can't be drawn, yet that is no error, since an index taken from
// the weights stays within events.
TEST_F(RandomEventListsTest, ShorterWeightsDrawOnlyTheirEntriesAndLogNothing) {
  for (bool v3 : {true, false}) {
    SCOPED_TRACE(v3 ? "SendRandomEventV3" : "SendRandomEventV2");
    log.Clear();
    ArmEither(v3, {1, 1}, 3);
    Go();
    std::vector<std::string> seen{StateName()};
    // These draws are unscripted. With the first entry they make 31 choices; even, independent
    // draws would leave B out of all of them about once in two thousand million runs.
    for (int i = 0; i < 30; ++i) {
      Again();
      seen.push_back(StateName());
    }
    for (const std::string& state : seen) EXPECT_TRUE(state == "A" || state == "B") << state;
    EXPECT_NE(std::find(seen.begin(), seen.end(), "B"), seen.end());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
  }
}

// With a limit of 1 for both, the event sent last is refused until the other has gone and put its
// run back to 0. So the states alternate whatever the draws give, and the test need not know which
// comes first.
TEST_F(EventActionsTest, RandomV2AlternatesAtARunMaximumOfOne) {
  SendRandomEventV2& a = Arm<SendRandomEventV2>({"A", "B"});
  a.events = {engine::EventRef("A"), engine::EventRef("B")};
  a.weights = ArrayParam<FloatParam>(Floats({1, 1}));
  a.trackingInts = ArrayParam<IntParam>(Ints({0, 0}));
  a.eventMax = ArrayParam<IntParam>(Ints({1, 1}));
  Go();
  std::vector<std::string> seen{StateName()};
  for (int i = 0; i < 5; ++i) {
    Again();
    seen.push_back(StateName());
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
}

// Nothing choosable would redraw for ever: the first event goes, with a warning.
TEST_F(EventActionsTest, RandomV2WithNothingChoosableSendsTheFirstEvent) {
  struct Row {
    const char* what;
    std::initializer_list<float> weights;
    std::initializer_list<int> runs;
  };
  // Two ways to be stuck: with no weight a draw can't land on an entry, and with both runs at
  // their limit of 1 each draw is refused. Both end after 100 draws with the same warning.
  for (const Row& row : {Row{"no weight", {0, 0}, {0, 0}}, Row{"every run full", {1, 1}, {1, 1}}}) {
    SCOPED_TRACE(row.what);
    log.Clear();
    SendRandomEventV2& a = Arm<SendRandomEventV2>({"A", "B"});
    a.events = {engine::EventRef("A"), engine::EventRef("B")};
    a.weights = ArrayParam<FloatParam>(Floats(row.weights));
    a.trackingInts = ArrayParam<IntParam>(Ints(row.runs));
    a.eventMax = ArrayParam<IntParam>(Ints({1, 1}));
    Go();
    EXPECT_EQ(StateName(), "A");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SendRandomEventV2: no event could be chosen in 100 draws, sending the first"));
  }
}

TEST_F(EventActionsTest, SendEventByScaleTakesZeroAsNegative) {
  struct Row {
    float parentX, ownX;
    SendEventByScale::Space space;
    bool xScale;
    const char* expected;
  };
  // In world space the parent's scale counts, so -1 over an own scale of 1 gives -1 and "NEG"; in
  // self space the same pair gives 1 and "POS". The last row looks at y, which is 1 although x is
  // -1.
  const Row rows[] = {
      {1, 1, SendEventByScale::Space::World, true, "POS"},
      {1, 0, SendEventByScale::Space::World, true, "NEG"},
      {-1, 1, SendEventByScale::Space::World, true, "NEG"},
      {-1, 1, SendEventByScale::Space::Self, true, "POS"},
      {1, -1, SendEventByScale::Space::Self, false, "POS"},  // y is 1
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.parentX) + " " + std::to_string(row.ownX));
    SendEventByScale& a = Arm<SendEventByScale>({"POS", "NEG"});
    a.Reset();
    a.space = row.space;
    a.xScale = row.xScale;
    a.positiveEvent = engine::EventRef("POS");
    a.negativeEvent = engine::EventRef("NEG");
    SceneObject& parent = SceneObject::Create("Parent");
    parent.Transform().SetLocalScale({row.parentX, 1, 1});
    Owner().Transform().SetParent(&parent.Transform());
    // Set after the parenting, so that the row's value stands whatever SetParent does to the local
    // scale.
    Owner().Transform().SetLocalScale({row.ownX, 1, 1});
    Go();
    EXPECT_EQ(StateName(), row.expected);
  }
}

// Only the exact texts move the walker; any other text, in any case, leaves it as it was.
// A machine that steps "Heard 1", "Heard 2", ... on each "HIT"; the count of hits heard.
engine::Machine& HitCounter(SceneObject& o, const std::string& name) {
  engine::Machine& m = o.AddComponent<engine::Machine>();
  m.SetName(name);
  std::string from = "Idle";
  for (int i = 1; i <= 8; ++i) {
    const std::string to = "Heard " + std::to_string(i);
    // Names a state that doesn't exist yet; it is added on the next pass, and the last one after
    // the loop. That one has no way out, so the count stops at 8.
    m.AddState(from).AddTransition("HIT", to);
    from = to;
  }
  m.AddState(from);
  m.SetStartState("Idle");
  return m;
}
int Hits(const engine::Machine& m) {
  const std::string_view name = m.ActiveStateName();
  // "Heard " is six characters, so "Heard 4" leaves "4" and gives 4. A shorter name such as "Idle"
  // is merely cut short by substr, doesn't match and gives 0.
  return name.substr(0, 6) == "Heard " ? std::stoi(std::string(name.substr(6))) : 0;
}

// Every machine on the target hears the event, none on its children; every frame repeats it.
TEST_F(EventActionsTest, SendEventToGameObjectOptimizedReachesTheTargetsOwnMachines) {
  SceneObject& target = SceneObject::Create("Enemy_2");
  engine::Machine& first = HitCounter(target, "Control");
  engine::Machine& second = HitCounter(target, "Damage");
  SceneObject& child = SceneObject::Create("Hit Box");
  child.Transform().SetParent(&target.Transform(), false);
  engine::Machine& below = HitCounter(child, "Control");
  // Lets the counters start before the first "HIT" is sent, as it takes an active "Idle" to hear
  // it.
  Frames(1);
  SendEventToGameObjectOptimized& once = Arm<SendEventToGameObjectOptimized>({});
  once.target = engine::OwnerObject::Given(&target);
  once.sendEvent = engine::StringParam(std::string("HIT"));
  Go();
  EXPECT_TRUE(once.finished);
  EXPECT_EQ(Hits(first), 1);
  EXPECT_EQ(Hits(second), 1);
  EXPECT_EQ(Hits(below), 0);
  Frames(2);
  EXPECT_EQ(Hits(first), 1) << "once without every frame";

  SendEventToGameObjectOptimized& repeated = Arm<SendEventToGameObjectOptimized>({}, "Enemy_3");
  repeated.target = engine::OwnerObject::Given(&target);
  repeated.sendEvent = engine::StringParam(std::string("HIT"));
  repeated.everyFrame = true;
  Go();
  // The counters go on from the first half: 1 there, 2 with this entry, and 4 after two more
  // frames.
  EXPECT_EQ(Hits(first), 2);
  Frames(2);
  EXPECT_EQ(Hits(first), 4);
  EXPECT_EQ(Hits(second), 4);
  EXPECT_EQ(Hits(below), 0);
  EXPECT_FALSE(repeated.finished);
}

TEST_F(EventActionsTest, SendEnemyMessageComparesTheTextExactly) {
  struct Row {
    const char* text;
    int startFacing;
    int facing;
  };
  // Facing -1 is left and 1 is right. The last two rows expect the starting value, so a text in
  // another case or a partial one must change nothing.
  for (const Row& row : {Row{"GO LEFT", 1, -1}, Row{"GO RIGHT", -1, 1}, Row{"go left", 1, 1}, Row{"LEFT", 1, 1}}) {
    SCOPED_TRACE(row.text);
    SceneObject& target = SceneObject::Create("Walker_1");
    // The target stays inactive throughout, so the message has to work on a Walker whose object is
    // inactive.
    target.SetActive(false);
    Walker& walker = target.AddComponent<Walker>();
    walker.preventTurn = true;
    walker.ignoreHoles = true;
    walker.state = Walker::States::Stopped;
    walker.stopReason = Walker::StopReasons::Bored;
    walker.currentFacing = row.startFacing;
    SendEnemyMessage& a = Arm<SendEnemyMessage>({});
    a.Target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
    a.EventString = engine::StringParam(std::string(row.text));
    Go();
    EXPECT_EQ(walker.currentFacing, row.facing);
    EXPECT_EQ(walker.state == Walker::States::Walking, row.facing != row.startFacing);
    EXPECT_TRUE(a.finished);
  }
}

TEST_F(EventActionsTest, SendEnemyMessageLeavesAWalkerUnderOutsideControl) {
  SceneObject& target = SceneObject::Create("Walker_1");
  target.SetActive(false);
  Walker& walker = target.AddComponent<Walker>();
  walker.preventTurn = true;
  walker.state = Walker::States::Stopped;
  // The text is one that turns a bored walker in the test before; with this reason the same text
  // must leave facing and state alone.
  walker.stopReason = Walker::StopReasons::Controlled;
  walker.currentFacing = 1;
  SendEnemyMessage& a = Arm<SendEnemyMessage>({});
  a.Target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
  a.EventString = engine::StringParam(std::string("GO LEFT"));
  Go();
  EXPECT_EQ(walker.currentFacing, 1);
  EXPECT_EQ(walker.state, Walker::States::Stopped);
}

class CallMethodProperTest : public EventActionsTest {
 protected:
  CallMethodProper& Caller(const std::string& method) {
    CallMethodProper& a = Arm<CallMethodProper>({});
    a.Reset();
    probe = &Owner().AddComponent<MethodProbe>();
    a.behaviour = engine::StringParam(std::string("MethodProbe"));
    a.methodName = engine::StringParam(method);
    // The 7 is a marker that no call here produces: 0 afterwards means that an empty or zero
    // result was stored, 7 that nothing was written.
    EXPECT_TRUE(Vars().Add("Result", engine::VarType::Int)->Set(engine::Variant(7)));
    return a;
  }
  MethodProbe* probe = nullptr;
};

TEST_F(CallMethodProperTest, PassesItsParameterAndStoresTheResult) {
  CallMethodProper& a = Caller("Twice");
  Vars().Add("Input", engine::VarType::Int);
  engine::AnyVar input = BoundTo("Input");
  a.parameters = AnyVarList({input});
  a.storeResult = BoundTo("Result");
  Go();
  EXPECT_EQ(Vars().GetInt("Result"), 0);
  M().SendEvent("LEAVE");
  EXPECT_TRUE(Vars().Find("Input")->Set(engine::Variant(21)));
  // A second entry must read the variable afresh: 21 is set only after the first call, which
  // doubled 0.
  Go();
  EXPECT_EQ(probe->lastArgument, 21);
  EXPECT_EQ(Vars().GetInt("Result"), 42);
}

// A throwing method is logged and its empty result clears the stored variable.
TEST_F(CallMethodProperTest, AThrowingMethodStoresAnEmptyResult) {
  CallMethodProper& a = Caller("Explode");
  a.storeResult = BoundTo("Result");
  Go();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CallMethodProper error on Enemy_1 -> boom"));
  EXPECT_EQ(Vars().GetInt("Result"), 0);
  EXPECT_TRUE(a.finished);
}

TEST_F(CallMethodProperTest, UnknownNamesAreLoggedAndCallNothing) {
  struct Row {
    const char* behaviour;
    const char* method;
    engine::LogLevel level;
    const char* line;
  };
  // An unknown method is an error and an unknown component a warning. Neither leads to a call, and
  // so, unlike a call that fails, neither touches the stored variable.
  const Row rows[] = {
      {"MethodProbe", "Vanish", engine::LogLevel::Error, "Method Name is invalid: Vanish\n"},
      {"NoSuchBehaviour", "Ping", engine::LogLevel::Warning,
       "CallMethodProper: Enemy_1 missing behaviour: NoSuchBehaviour"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    log.Clear();
    CallMethodProper& a = Caller(row.method);
    a.behaviour = engine::StringParam(std::string(row.behaviour));
    a.storeResult = BoundTo("Result");
    Go();
    EXPECT_TRUE(log.Contains(row.level, row.line));
    EXPECT_EQ(probe->calls, 0);
    EXPECT_EQ(Vars().GetInt("Result"), 7);
  }
}

// An argument the method does not take counts as a failed call: logged, empty result.
TEST_F(CallMethodProperTest, AnArgumentOfTheWrongTypeIsRefused) {
  CallMethodProper& a = Caller("Twice");
  a.parameters = AnyVarList({engine::AnyVar(engine::VarType::String, engine::Variant(std::string("x")))});
  a.storeResult = BoundTo("Result");
  Go();
  EXPECT_TRUE(LoggedStart(log, engine::LogLevel::Error, "CallMethodProper error on Enemy_1 -> MethodProbe.Twice does not take"));
  EXPECT_EQ(probe->calls, 0);
  // The refusal counts as a call made and failed, so the 7 gives way to the empty result.
  EXPECT_EQ(Vars().GetInt("Result"), 0);
}

TEST_F(EventActionsTest, SendMessageV2WorksInTheFrameAfterEntry) {
  SendMessageV2& a = Arm<SendMessageV2>({});
  a.Reset();
  MethodProbe& probe = Owner().AddComponent<MethodProbe>();
  a.functionCall.method = "Twice";
  a.functionCall.parameterType = "int";
  a.functionCall.intValue = engine::IntParam(5);
  Go();
  EXPECT_EQ(probe.calls, 0);
  Frames(1);
  EXPECT_EQ(probe.lastArgument, 5);
  EXPECT_TRUE(a.finished);
  Frames(1);
  EXPECT_EQ(probe.calls, 1);
}

// A message nobody takes is an error only when a receiver is required.
TEST_F(EventActionsTest, SendMessageV2ReportsAMissingReceiverOnlyWhenRequired) {
  // 0 requires a receiver and 1 does not.
  for (int options : {0, 1}) {
    SCOPED_TRACE(options);
    log.Clear();
    SendMessageV2& a = Arm<SendMessageV2>({});
    a.Reset();
    a.options = options;
    a.functionCall.method = "Unheard";
    Go();
    // Needed because the message goes out a frame after entry; right after Go the missing receiver
    // would not have been noticed yet.
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), options == 0 ? 1 : 0);
  }
}

TEST_F(EventActionsTest, SendMessageByTagReachesEveryActiveTaggedObject) {
  std::vector<MethodProbe*> probes;
  for (const char* name : {"Lamp_1", "Lamp_2", "Lamp_3"}) {
    SceneObject& o = SceneObject::Create(name);
    o.tag = "Lamp";
    probes.push_back(&o.AddComponent<MethodProbe>());
  }
  // Keeps its tag and its probe, so only being inactive sets it apart from the other two.
  probes[2]->Object().SetActive(false);
  SendMessageByTag& a = Arm<SendMessageByTag>({});
  a.tag = engine::StringParam(std::string("Lamp"));
  a.message = engine::StringParam(std::string("Ping"));
  Go();
  EXPECT_EQ(probes[0]->calls, 1);
  EXPECT_EQ(probes[1]->calls, 1);
  EXPECT_EQ(probes[2]->calls, 0);
  EXPECT_FALSE(a.finished);
}

// A sender machine, and native code, as GetEventSender and DebugLogDeprecatedEvent see them.
TEST_F(EventActionsTest, SenderTextsFromAMachineAndFromNativeCode) {
  GetEventSender& getter = Arm<GetEventSender>({});
  // Put into the same state as the getter, so that one entry serves both and they report on the
  // same sender.
  DebugLogDeprecatedEvent& logger = M().FindState("Act")->Add<DebugLogDeprecatedEvent>();
  logger.Reset();
  logger.noteText = engine::StringParam(std::string("use the new door"));
  getter.sentByGameObject = engine::ObjectParam::FromVariable("Sender");
  Vars().Add("Sender", engine::VarType::GameObject);
  Go();
  EXPECT_EQ(ObjectIn(*Vars().Find("Sender")), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Entry to Enemy_1.Control.Act (sent by <native-code>) is deprecated: use the new door"));

  // Another machine's action sends "GO" to this one.
  M().SendEvent("LEAVE");
  log.Clear();
  SceneObject& other = SceneObject::Create("Lever_1");
  engine::Machine& sender = other.AddComponent<engine::Machine>();
  sender.SetName("Pull");
  engine::SendEventAction& send = sender.AddState("Pulled").Add<engine::SendEventAction>();
  send.eventTarget.target = engine::EventTargetKind::GameObject;
  send.eventTarget.gameObject = engine::OwnerObject::Given(&Owner());
  send.sendEvent = engine::EventRef("GO");
  // One frame lets the sender machine start; entering "Pulled" sends "GO" to the owner, which
  // enters "Act" again.
  Frames(1);
  EXPECT_EQ(StateName(), "Act");
  EXPECT_EQ(ObjectIn(*Vars().Find("Sender")), &other);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Entry to Enemy_1.Control.Act (sent by Lever_1.Pull.Pulled." +
                                                        std::string(send.TypeName()) +
                                                        ") is deprecated: use the new door"));
}

TEST_F(EventActionsTest, DebugLogConsoleWritesAtItsLevelAndSkipsEmptyText) {
  struct Row {
    DebugLogConsole::LogLevel level;
    const char* text;
    engine::LogLevel expected;
  };
  const Row rows[] = {{DebugLogConsole::LogLevel::Info, "hello", engine::LogLevel::Info},
                      {DebugLogConsole::LogLevel::Warning, "careful", engine::LogLevel::Warning},
                      {DebugLogConsole::LogLevel::Error, "broken", engine::LogLevel::Error}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    log.Clear();
    DebugLogConsole& a = Arm<DebugLogConsole>({});
    a.Reset();
    a.logLevel = row.level;
    a.text = engine::StringParam(std::string(row.text));
    Go();
    EXPECT_TRUE(log.Contains(row.expected, row.text));
  }
  log.Clear();
  // Only the level is set after Reset, so the text stays at its default; the action writes nothing
  // but still finishes.
  DebugLogConsole& quiet = Arm<DebugLogConsole>({});
  quiet.Reset();
  quiet.logLevel = DebugLogConsole::LogLevel::Error;
  Go();
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(quiet.finished);
}

}  // namespace
}  // namespace actionstest
