/*
 * Drives three reusable action bases through real machines: a tween, a cached rigid body lookup
 * and an action applied to a component. Small subclasses record what their base hands them, and
 * the tests step the world with Frames and compare those records with values worked out by hand.
 * Entry and the first OnFrame fall in the same frame, so a state entered in the first of n frames
 * sees n + 1 calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/ComponentAction.h"
#include "engine/fsm/RigidBodyAction.h"
#include "engine/fsm/TweenAction.h"
#include "engine/physics/Body2D.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;

class TweenProbe : public engine::TweenAction {
 public:
  std::vector<float> seen;
  int begun = 0;
  void Begin() override { ++begun; }
  void Apply(float eased) override { seen.push_back(eased); }
};

// Repeats the lookup on entry and in each frame, so that a warning given once per entry can be
// told from one given per call.
class Mover : public engine::RigidBodyAction {
 public:
  engine::SceneObject* from = nullptr;
  bool useOwner = true;
  void OnEnter() override { CacheRigidBody(useOwner ? &Owner() : from); }
  void OnFrame() override { CacheRigidBody(useOwner ? &Owner() : from); }
};

class Tally : public engine::Component {
 public:
  int applied = 0;
};

class TallyAction : public engine::ComponentAction<Tally> {
 protected:
  void Apply(Tally& t) override { ++t.applied; }
};

class BasesTest : public fsmtest::FsmTest {};

TEST_F(BasesTest, ATweenRunsItsEasedFractionThenFinishesWithItsEvent) {
  SceneObject& o = SceneObject::Create("Fader");
  auto& m = o.AddComponent<Machine>();
  engine::State& s = m.AddState("Fade");
  auto& tween = s.Add<TweenProbe>();
  // 0.07 s is no multiple of the 0.02 s step, so the end falls between frames: 0.06 s is short of
  // it and 0.08 s is past it, where the fraction must be held at 1 instead of reaching 0.08 /
  // 0.07.
  tween.time = engine::FloatParam(0.07f);
  tween.finishEvent = engine::EventRef("FADED");
  s.AddTransition("FADED", "Done");
  m.AddState("Done");
  Frames(3);
  ASSERT_EQ(tween.seen.size(), 4u);  // entry, then three 0.02 s frames
  const float expected[] = {0.0f, 0.02f / 0.07f, 0.04f / 0.07f, 0.06f / 0.07f};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(tween.seen[i], expected[i], 1e-4f) << i;
  EXPECT_EQ(m.ActiveStateName(), "Fade");
  Frames(1);  // 0.08 s: past the end
  EXPECT_FLOAT_EQ(tween.seen.back(), 1.0f);
  EXPECT_EQ(tween.begun, 1);
  EXPECT_EQ(m.ActiveStateName(), "Done");
}

TEST_F(BasesTest, ALoopingTweenNeverFinishes) {
  SceneObject& o = SceneObject::Create("Pulse");
  auto& m = o.AddComponent<Machine>();
  auto& tween = m.AddState("Pulse").Add<TweenProbe>();
  tween.time = engine::FloatParam(0.04f);
  tween.settings.loop = engine::Loop::PingPong;
  Frames(4);  // 0.02 .. 0.08 s: fractions 0.5, 1, 0.5, 0 on the way back
  ASSERT_EQ(tween.seen.size(), 5u);
  const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(tween.seen[i], expected[i], 1e-4f) << i;
  EXPECT_FALSE(tween.finished);
}

TEST_F(BasesTest, AMissingRigidBodyWarnsOncePerEntry) {
  SceneObject& o = SceneObject::Create("Flyer");
  auto& m = o.AddComponent<Machine>();
  engine::State& s = m.AddState("Fly");
  auto& mover = s.Add<Mover>();
  s.AddTransition("AGAIN", "Fly");
  Frames(3);
  // Four lookups have failed by now, one on entry and three in frames, yet one line is logged.
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Missing rigid body 2D: Flyer"});
  // Going from Fly to Fly counts as a new entry, which allows the warning once more.
  m.SendEvent("AGAIN");
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  auto& body = o.AddComponent<engine::Body2D>();
  // The lookup in OnFrame picks up a body added while the state is active.
  Frames(1);
  EXPECT_EQ(mover.rb2d.Get(), &body);
  // An empty object leaves the cached body as it was.
  mover.useOwner = false;
  Frames(1);
  EXPECT_EQ(mover.rb2d.Get(), &body);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(BasesTest, AComponentActionAppliesOnceOrEveryFrameToItsTargetsComponent) {
  struct Case {
    const char* name;
    bool everyFrame;
    bool emptyTarget;
    int expected;  // applications after entry and two more frames
  };
  // With everyFrame the count is 1 on entry plus 3 OnFrame calls, giving 4. The empty target gets
  // no application, and its action stays unfinished because everyFrame is set.
  const Case cases[] = {{"once", false, false, 1}, {"every frame", true, false, 4}, {"empty target", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init(Config());
    SceneObject& o = SceneObject::Create("Holder");
    auto& tally = o.AddComponent<Tally>();
    auto& m = o.AddComponent<Machine>();
    auto& a = m.AddState("S").Add<TallyAction>();
    a.everyFrame = c.everyFrame;
    if (c.emptyTarget) a.target = engine::OwnerObject::Given(nullptr);
    Frames(3);  // entry and OnFrame in frame 1, then two frames
    EXPECT_EQ(tally.applied, c.expected);
    EXPECT_EQ(a.finished, !c.everyFrame);
  }
}

}  // namespace
