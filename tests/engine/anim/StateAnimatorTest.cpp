/*
 * Tests StateAnimator on a small graph built in code: playing states, transitions and triggers,
 * parameters, animation events and the flow of time. The fixture puts a Receiver and an animator
 * on one object, so events that the animator fires by method name land in the receiver's list,
 * where their order can be compared. Most tests step the animator by calling Update with a chosen
 * time; others run whole frames, which also involve the time scale and the enabled flag. A played
 * state is reported only from the next update on, so checks follow an Update or a frame.
 */
#include "engine/anim/StateAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

namespace animtest {

// Receives animation events by name and records them.
class Receiver : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Foot0() { calls.emplace_back("Foot0"); }
  void Foot1() { calls.emplace_back("Foot1"); }
  void Loop() { calls.emplace_back("Loop"); }
  void Begin() { calls.emplace_back("Begin"); }
  void Mid() { calls.emplace_back("Mid"); }
  void End() { calls.emplace_back("End"); }
  void Hit(int amount) { calls.emplace_back("Hit " + std::to_string(amount)); }
};

}  // namespace animtest

// Events name their method as a string, so a method has to be listed here under the name used in
// the graph. NoOne in the Mute state is deliberately absent from the list.
REFLECT_TYPE(animtest::Receiver, engine::Component) {
  REFLECT_METHOD(Foot0);
  REFLECT_METHOD(Foot1);
  REFLECT_METHOD(Loop);
  REFLECT_METHOD(Begin);
  REFLECT_METHOD(Mid);
  REFLECT_METHOD(End);
  REFLECT_METHOD(Hit);
}

namespace {

using animtest::Receiver;

using engine::AnimCondition;
using engine::AnimConditionMode;
using engine::AnimEvent;
using engine::AnimParameter;
using engine::AnimParamType;
using engine::AnimState;
using engine::AnimTransition;
using engine::AnimatorGraph;
using engine::LogLevel;
using engine::SceneObject;
using engine::StateAnimator;

class StateAnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    graph = std::make_unique<AnimatorGraph>();
    graph->AddLayer("Base Layer");
    graph->AddState(0, AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
    graph->AddState(0, AnimState{"Run", 0, 1.0f, true, 1.0f,
                                 {AnimEvent{0.0f, "Foot0", {}}, AnimEvent{0.5f, "Foot1", {}}, AnimEvent{1.0f, "Loop", {}}}});
    graph->AddState(0, AnimState{"Attack", 0, 0.5f, false, 1.0f, {}});
    // The events are listed out of time order, to show that they fire by time and not by position
    // in the list.
    graph->AddState(0, AnimState{"Swing", 0, 0.5f, false, 1.0f,
                                 {AnimEvent{0.5f, "End", {}}, AnimEvent{0.0f, "Begin", {}}, AnimEvent{0.25f, "Mid", {}}}});
    graph->AddState(0, AnimState{"Mute", 0, 1.0f, true, 1.0f, {AnimEvent{0.25f, "NoOne", {}}}});
    graph->AddState(0, AnimState{"Strike", 0, 0.5f, false, 1.0f, {AnimEvent{0.25f, "Hit", 7}}});
    graph->AddParameter(AnimParameter{"Go", AnimParamType::Trigger});
    graph->AddParameter(AnimParameter{"Speed", AnimParamType::Float, 2.5f});
    graph->AddParameter(AnimParameter{"Grounded", AnimParamType::Bool, 0.0f, 0, true});
    graph->AddParameter(AnimParameter{"Combo", AnimParamType::Int, 0.0f, 3});
    // Idle goes to Attack as soon as Go is set. Attack has no condition for its way back and
    // leaves at normalised time 1, which is 0.5 s for its length.
    graph->AddTransition(0, AnimTransition{"Idle", "Attack", {AnimCondition{"Go", AnimConditionMode::If, 0}}, false, 0});
    graph->AddTransition(0, AnimTransition{"Attack", "Idle", {}, true, 1.0f});

    SceneObject& obj = SceneObject::Create("Hero");
    receiver = &obj.AddComponent<Receiver>();
    animator = &obj.AddComponent<StateAnimator>();
    // The animator gets a plain pointer; the fixture stays the owner of the graph.
    animator->SetGraph(graph.get());
  }
  int StateHash() const { return animator->CurrentState(0).shortNameHash; }

  std::unique_ptr<AnimatorGraph> graph;
  Receiver* receiver = nullptr;
  StateAnimator* animator = nullptr;
};

TEST_F(StateAnimatorTest, NameHashIsFnv1a32) {
  // Reference values of 32-bit FNV-1a.
  EXPECT_EQ(StateAnimator::NameHash(""), static_cast<int>(0x811C9DC5u));
  EXPECT_EQ(StateAnimator::NameHash("a"), static_cast<int>(0xE40C292Cu));
  EXPECT_EQ(StateAnimator::NameHash("foobar"), static_cast<int>(0xBF9CF968u));
}

TEST_F(StateAnimatorTest, PlayIsReportedFromTheNextUpdate) {
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Idle"));
  Frames(1);
  animator->Play("Attack");
  // Right after Play the old state is still reported, with its length.
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Idle"));
  EXPECT_FLOAT_EQ(animator->CurrentState(0).length, 1.0f);
  EXPECT_TRUE(animator->CurrentState(0).loop);
  Frames(1);
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Attack"));
  EXPECT_FLOAT_EQ(animator->CurrentState(0).length, 0.5f);
  EXPECT_FALSE(animator->CurrentState(0).loop);
}

struct PlayCase {
  const char* name;
  const char* state;
  float normalizedTime;  // ContinueTime: the default argument
  int expectedHash;
  float expectedNormalized;
};

class StateAnimatorPlayTest : public StateAnimatorTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(StateAnimatorPlayTest, ContinuesOrRestarts) {
  const PlayCase& c = GetParam();
  animator->Play("Run");
  // The steps are binary fractions such as 0.25 and 0.125, so the sums are exact in a float.
  animator->Update(0.25f);  // Run at 0.25 s of 1 s
  animator->Play(c.state, 0, c.normalizedTime);
  animator->Update(0.125f);
  EXPECT_EQ(StateHash(), c.expectedHash);
  EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, c.expectedNormalized);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateAnimatorPlayTest,
    ::testing::Values(
        // 0.25 + 0.125 of a 1 s state.
        PlayCase{"SameStateContinues", "Run", StateAnimator::ContinueTime, StateAnimator::NameHash("Run"), 0.375f},
        PlayCase{"SameStateRestartsAtZero", "Run", 0.0f, StateAnimator::NameHash("Run"), 0.125f},
        PlayCase{"SameStateRestartsAtHalf", "Run", 0.5f, StateAnimator::NameHash("Run"), 0.625f},
        // 0.125 of a 0.5 s state.
        PlayCase{"OtherStateStartsAtZero", "Attack", StateAnimator::ContinueTime, StateAnimator::NameHash("Attack"), 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateAnimatorTest, TriggersStayUntilConsumedOrCleared) {
  animator->SetTrigger("Go");
  EXPECT_TRUE(animator->GetBool("Go"));
  animator->Update(0.125f);
  // Idle -> Attack took the trigger.
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Attack"));
  EXPECT_FALSE(animator->GetBool("Go"));

  // Attack has no transition on Go: the trigger waits.
  animator->SetTrigger("Go");
  // These two steps and the 0.25 s below add up to 0.5 s, Attack's whole length, so the exit is
  // due in the third step.
  animator->Update(0.125f);
  animator->Update(0.125f);
  EXPECT_TRUE(animator->GetBool("Go"));
  // Attack ends at 0.5 s and exits to Idle, where the waiting trigger fires at once on the
  // next update.
  animator->Update(0.25f);
  // The update that returns to Idle does not also take Idle's transition: Go is still set here.
  // Clearing it before the next update is what keeps the animator in Idle.
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Idle"));
  EXPECT_TRUE(animator->GetBool("Go"));
  animator->ClearTrigger("Go");
  animator->Update(0.125f);
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Idle"));
  EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(StateAnimatorTest, ParametersByNameAndId) {
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->GetInt("Combo"), 3);
  animator->SetFloat(StateAnimator::NameHash("Speed"), 4.0f);
  animator->SetInt("Combo", 7);
  animator->SetBool("Grounded", false);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.0f);
  EXPECT_EQ(animator->GetInt(StateAnimator::NameHash("Combo")), 7);
  EXPECT_FALSE(animator->GetBool("Grounded"));

  // Parameters are listed in the order they were added, so Go is at 0 and Combo at 3.
  const auto params = animator->Parameters();
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0].name, "Go");
  EXPECT_EQ(params[0].type, AnimParamType::Trigger);
  EXPECT_EQ(params[3].nameHash, StateAnimator::NameHash("Combo"));

  animator->Rebind();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->GetInt("Combo"), 3);
}

TEST_F(StateAnimatorTest, BadNamesLogAndChangeNothing) {
  animator->Play("Nope");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  animator->Update(0.125f);
  EXPECT_EQ(StateHash(), StateAnimator::NameHash("Idle"));

  log.Clear();
  animator->SetBool("Missing", true);
  EXPECT_FALSE(animator->GetBool("Missing"));
  animator->SetInt("Speed", 1);  // a float parameter
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
  // Two warnings are counted since the clear, although three calls used a wrong name or type.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

struct EventStep {
  float dt;
  std::vector<std::string> expected;
};

struct EventCase {
  const char* name;
  const char* state;
  std::vector<EventStep> steps;
};

class StateAnimatorEventTest : public StateAnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(StateAnimatorEventTest, FireWhenTheirTimeIsCrossed) {
  const EventCase& c = GetParam();
  animator->Play(c.state);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    receiver->calls.clear();
    animator->Update(c.steps[i].dt);
    EXPECT_EQ(receiver->calls, c.steps[i].expected);
  }
}

// An event fires in the step that starts at or before its time and ends after it. In LoopWrap the
// steps end at 0.375, 0.75, 1.125, 1.5 and 1.875 s: the fourth stops exactly on the second Foot1,
// which therefore fires in the fifth. At the wrap, Loop at the end of one round comes before Foot0
// of the next. A state without a loop fires the event at its very end when it gets there, and
// nothing afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateAnimatorEventTest,
    ::testing::Values(
        // Swing: 0.5 s, no loop, events at 0, 0.25 and 0.5 (listed out of order).
        EventCase{"OneShot",
                  "Swing",
                  {{0.125f, {"Begin"}}, {0.125f, {}}, {0.125f, {"Mid"}}, {0.125f, {"End"}}, {0.125f, {}}}},
        EventCase{"OneShotInOneStep", "Swing", {{1.0f, {"Begin", "Mid", "End"}}, {1.0f, {}}}},
        // Run: 1 s loop, events at 0, 0.5 and 1.
        EventCase{"LoopWrap",
                  "Run",
                  {{0.375f, {"Foot0"}}, {0.375f, {"Foot1"}}, {0.375f, {"Loop", "Foot0"}}, {0.375f, {}}, {0.375f, {"Foot1"}}}},
        EventCase{"LoopTwiceInOneStep", "Run", {{2.25f, {"Foot0", "Foot1", "Loop", "Foot0", "Foot1", "Loop", "Foot0"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateAnimatorTest, EventPassesItsArgument) {
  animator->Play("Strike");
  // The step crosses the event at 0.25 s, and the 7 stored with it in the graph is passed to Hit.
  animator->Update(0.5f);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit 7"});
}

TEST_F(StateAnimatorTest, EventWithoutReceiverWarnsOnce) {
  animator->Play("Mute");
  animator->Update(0.5f);
  // This goes from 0.5 to 1.5 s and passes the event of the second round at 1.25 s, yet the count
  // stays at one warning.
  animator->Update(1.0f);  // crosses 0.25 again
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation event 'NoOne' on 'Hero' has no receiver."));
}

TEST_F(StateAnimatorTest, FrameTimeFollowsUpdateMode) {
  struct Row {
    const char* name;
    engine::AnimUpdateMode mode;
    float timeScale;
    float expected;  // normalised time of the 1 s Run after 10 frames of 0.02 s
  };
  const Row rows[] = {
      {"ScaledAtScale1", engine::AnimUpdateMode::Scaled, 1.0f, 0.2f},
      {"ScaledAtHalf", engine::AnimUpdateMode::Scaled, 0.5f, 0.1f},
      {"ScaledAtZero", engine::AnimUpdateMode::Scaled, 0.0f, 0.0f},
      {"UnscaledAtZero", engine::AnimUpdateMode::Unscaled, 0.0f, 0.2f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    animator->updateMode = row.mode;
    engine::Time::SetTimeScale(row.timeScale);
    // Restarts Run for each row; the update of zero length makes it the current state at time 0,
    // so that the ten frames are all that is measured. At scale 0.5 they give 10 * 0.02 * 0.5 =
    // 0.1.
    animator->Play("Run", 0, 0.0f);
    animator->Update(0.0f);
    Frames(10);
    EXPECT_NEAR(animator->CurrentState(0).normalizedTime, row.expected, 1e-5);
  }
}

TEST_F(StateAnimatorTest, DisabledAnimatorHoldsButManualUpdateRuns) {
  animator->Play("Run");
  Frames(1);
  animator->SetEnabled(false);
  const float before = animator->CurrentState(0).normalizedTime;
  Frames(5);
  EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, before);
  // Disabling stops the frames from advancing the animator, but a direct call to Update still
  // does.
  animator->Update(0.25f);
  EXPECT_NEAR(animator->CurrentState(0).normalizedTime, before + 0.25f, 1e-6);
}

TEST_F(StateAnimatorTest, SpeedScalesTime) {
  animator->speed = 2.0f;
  animator->Play("Run");
  // 0.125 s at speed 2 counts as 0.25 s, a quarter of the 1 s state.
  animator->Update(0.125f);
  EXPECT_FLOAT_EQ(animator->CurrentState(0).normalizedTime, 0.25f);
}

}  // namespace
