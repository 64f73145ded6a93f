/*
 * Puts bodies into a trigger area and checks how many of them a tracker counts, then how
 * state-machine actions act on what such areas report. A tracker gathers what is already inside,
 * adds later entries, and drops those that go inactive or are destroyed. The count tests run their
 * action in a small machine whose state tells the outcome: "Won" for success, "Finished" for an
 * end without it, "Check" while it still waits. A machine starts in the frame after it is built,
 * so its state is read only after a frame has run.
 */
#include "world/triggers/TrackTriggerObjects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "hero/HeroController.h"
#include "tests/world/WorldTestKit.h"
#include "world/triggers/AddTrackTrigger.h"
#include "world/triggers/CheckTrackTriggerCount.h"
#include "world/triggers/TriggerEnterEvent.h"
#include "world/triggers/TriggerEnterEventSubscribe.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using IntTest = CheckTrackTriggerCount::IntTest;

class TrackTriggerObjectsTest : public worldtest::WorldTest {
 protected:
  // A trigger area of 4×4 at (20, 0), and `count` bodies of layer 0 inside it.
  SceneObject& Area() {
    // The area covers x 18 to 22 and y -2 to 2, so a Visitor with an offset between -1 and 1
    // starts well inside.
    return Box("Area_1", Vec2(20, 0), Vec2(4, 4), 0, true, true, engine::BodyType2D::Kinematic);
  }
  SceneObject& Visitor(const std::string& name, float x, int layer = 0) {
    return Box(name, Vec2(20 + x, 0), Vec2(0.5f, 0.5f), layer, false, true);
  }
};

TEST_F(TrackTriggerObjectsTest, TrackerEnabledWithObjectsInsideCountsThemOnceTheHeroIsInPosition) {
  WaitingHero();
  SceneObject& area = Area();
  Visitor("Visitor_1", -1);
  Visitor("Visitor_2", 1);
  Visitor("Bat_1", 0, 11);
  // The visitors are inside before there is a tracker, so their entries have already been reported
  // by then; it has to find them by itself.
  Frames(2);
  // Added by the action, as scene machines do.
  engine::Machine& m = area.AddComponent<engine::Machine>();
  m.AddState("Add").Add<AddTrackTrigger>();
  Frames(1);
  TrackTriggerObjects* tracker = area.Get<TrackTriggerObjects>();
  ASSERT_NE(tracker, nullptr);
  // The mask has one bit for each layer: 1 << 11 stands for layer 11, where Bat_1 is. It is set
  // before the hero arrives, because the gathering goes by it.
  tracker->ignoreLayers = 1 << 11;
  Frames(3);
  EXPECT_EQ(tracker->InsideCount(), 0) << "nothing is gathered before the hero is in position";

  Arrive();
  EXPECT_EQ(tracker->InsideCount(), 2) << "both visitors, not the bat on an ignored layer";
  Visitor("Visitor_3", 0.5f);
  Frames(2);
  EXPECT_EQ(tracker->InsideCount(), 3) << "a later entry adds to those gathered, once";

  tracker->SetEnabled(false);
  EXPECT_EQ(tracker->InsideCount(), 0) << "switching off empties the list";
  tracker->SetEnabled(true);
  // The count is three again without a frame in between: enabling looks up the overlaps itself,
  // and with the hero in position there is nothing to wait for.
  EXPECT_EQ(tracker->InsideCount(), 3) << "each enable gathers afresh";
  EXPECT_TRUE(hero->heroInPosition.Empty());
}

TEST_F(TrackTriggerObjectsTest, EntriesThatGoInactiveOrAreDestroyedLeaveWithoutAnExit) {
  SceneObject& area = Area();
  SceneObject& first = Visitor("Visitor_1", -1);
  SceneObject& second = Visitor("Visitor_2", 1);
  SceneObject& third = Visitor("Visitor_3", 0);
  auto& tracker = area.AddComponent<TrackTriggerObjects>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find a Hero, make sure one exists in the scene."))
      << "without a hero the tracker gathers at once, after the lookup's complaint";
  // No frame has run since the visitors were made, so these three come from a direct look at the
  // area, not from trigger callbacks.
  ASSERT_EQ(tracker.InsideCount(), 3);

  first.SetActive(false);
  EXPECT_EQ(tracker.InsideCount(), 3) << "an inactive object still exists until the next physics step";
  Frames(1);
  EXPECT_EQ(tracker.InsideCount(), 2);

  // DestroyNow takes effect within the call, so the count falls at once. Destroy, used on the
  // third visitor, is deferred, which is why a frame runs before its check.
  engine::DestroyNow(second);
  EXPECT_EQ(tracker.InsideCount(), 1) << "a destroyed entry no longer counts, even before the walk";
  engine::Destroy(third);
  Frames(1);
  EXPECT_EQ(tracker.InsideCount(), 0);
}

class CheckTrackTriggerCountTest : public TrackTriggerObjectsTest {
 protected:
  // A machine on a probe object whose "Check" state tests the area's tracker; "WIN" leads to
  // "Won". The machine starts in the next frame.
  CheckTrackTriggerCount& Checking(SceneObject* target, IntTest test, int count, bool everyFrame = true) {
    SceneObject& probe = SceneObject::Create("Probe_1");
    // Each call makes a new probe and points `machine` at it, so StateName reads the latest
    // machine alone.
    machine = &probe.AddComponent<engine::Machine>();
    engine::State& check = machine->AddState("Check");
    check.AddTransition("WIN", "Won");
    // A state of its own for FINISHED tells an action that ended without success from one that is
    // still testing.
    check.AddTransition("FINISHED", "Finished");
    machine->AddState("Won");
    machine->AddState("Finished");
    auto& action = check.Add<CheckTrackTriggerCount>();
    action.target = engine::OwnerObject::Given(target);
    action.test = engine::EnumParam<IntTest>(test);
    action.count = engine::IntParam(count);
    action.everyFrame = everyFrame;
    action.successEvent = engine::EventRef("WIN");
    return action;
  }
  std::string StateName() const { return std::string(machine->ActiveStateName()); }
  engine::Machine* machine = nullptr;
};

TEST_F(CheckTrackTriggerCountTest, LessThanOrEqualZeroSucceedsExactlyWhenNothingIsTracked) {
  SceneObject& area = Area();
  area.AddComponent<TrackTriggerObjects>();
  Checking(&area, IntTest::LessThanOrEqual, 0);
  Frames(1);
  EXPECT_EQ(StateName(), "Won") << "an empty area passes at once";

  SceneObject& visitor = Visitor("Visitor_1", 0);
  Frames(2);
  // The first machine has already moved on to "Won", so a second probe is needed to test again.
  Checking(&area, IntTest::LessThanOrEqual, 0);
  Frames(3);
  EXPECT_EQ(StateName(), "Check") << "one inside: it waits, testing every physics step";
  visitor.SetActive(false);
  Frames(2);
  EXPECT_EQ(StateName(), "Won") << "the entry gone, a step passes";
}

TEST_F(CheckTrackTriggerCountTest, TestsCompareTheInsideCountWithTheCount) {
  SceneObject& area = Area();
  area.AddComponent<TrackTriggerObjects>();
  Visitor("Visitor_1", -1);
  Visitor("Visitor_2", 1);
  Frames(2);
  // Two visitors are inside. The rows try counts at and beside that number: 2 < 2 fails and 2 < 3
  // passes, while the inclusive tests pass at 2 itself.
  struct Row {
    IntTest test;
    int count;
    bool passes;
  };
  const Row rows[] = {
      {IntTest::Equal, 2, true},          {IntTest::Equal, 1, false},        {IntTest::LessThan, 2, false},
      {IntTest::LessThan, 3, true},       {IntTest::MoreThan, 1, true},      {IntTest::MoreThan, 2, false},
      {IntTest::LessThanOrEqual, 2, true}, {IntTest::MoreThanOrEqual, 2, true}, {IntTest::MoreThanOrEqual, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(int(row.test)) + " against " + std::to_string(row.count));
    // With everyFrame off the action tests once and ends, so a failing row reads "Finished" and
    // not "Check".
    Checking(&area, row.test, row.count, false);
    Frames(1);
    EXPECT_EQ(StateName(), row.passes ? "Won" : "Finished");
  }
}

TEST_F(CheckTrackTriggerCountTest, MissingTrackerOrUnknownTestIsLoggedAndNeverSucceeds) {
  SceneObject& bare = SceneObject::Create("Bare_1");
  // If a missing tracker were read as nobody inside, 0 == 0 would succeed. The action has to end
  // in "Finished" instead, even with everyFrame on.
  Checking(&bare, IntTest::Equal, 0);
  Frames(1);
  EXPECT_EQ(StateName(), "Finished");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Target GameObject does not have a TrackTriggerObjects component attached!"));

  SceneObject& area = Area();
  area.AddComponent<TrackTriggerObjects>();
  Checking(&area, static_cast<IntTest>(7), 0, false);
  Frames(1);
  EXPECT_EQ(StateName(), "Finished");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IntTest type 7 not implemented!"));

  Checking(nullptr, IntTest::Equal, 0);
  Frames(1);
  EXPECT_EQ(StateName(), "Finished") << "no target object: it finishes quietly";
}

TEST_F(TrackTriggerObjectsTest, SubscribeActionForwardsReportsWhileItsStateIsActive) {
  SceneObject& area = Area();
  auto& reporter = area.AddComponent<TriggerEnterEvent>();
  SceneObject& listener = SceneObject::Create("Listener_1");
  engine::Machine& m = listener.AddComponent<engine::Machine>();
  engine::State& listen = m.AddState("Listen");
  auto& subscribe = listen.Add<TriggerEnterEventSubscribe>();
  subscribe.trigger = engine::AssetParam<TriggerEnterEvent>(engine::Ref<TriggerEnterEvent>(&reporter));
  subscribe.triggerEnteredEvent = engine::EventRef("IN");
  subscribe.triggerExitedEvent = engine::EventRef("OUT");
  listen.AddTransition("IN", "Inside");
  engine::State& inside = m.AddState("Inside");
  inside.AddTransition("BACK", "Listen");
  // The machine has to enter "Listen" and subscribe before the visitor appears, or the entry would
  // be raised with nobody listening.
  Frames(1);
  SceneObject& visitor = Visitor("Visitor_1", 0);
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "Inside");
  EXPECT_TRUE(reporter.OnTriggerEntered.Empty()) << "leaving the state removed its listeners";
  visitor.Transform().SetPosition(engine::Vec3(0, 50, 0));
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "Inside") << "the exit is not heard once the state is left";
}

}  // namespace
