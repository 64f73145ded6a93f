/*
 * Checks what trigger and collision reporters tell their listeners, in which order, and from which
 * moment on. Trigger areas write into an Ear, and the hero's arrival decides when a waiting
 * reporter begins to speak. The listener list beneath these events is tested without a scene,
 * above all for changes made while it is being raised. The collision tests separate the contact
 * that sets off a report from the rays that name the sides hit. Most expectations compare whole
 * lists, so an extra, missing or misplaced report fails them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"
#include "tests/world/WorldTestKit.h"
#include "world/triggers/CollisionEnterEvent.h"
#include "world/triggers/HeroDetect.h"
#include "world/triggers/Listeners.h"
#include "world/triggers/TriggerEnterEvent.h"
#include "world/triggers/TriggerEnterSendMessage.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using Direction = CollisionEnterEvent::Direction;

// Writes down what a reporter tells it, as "<kind> <other object> from <sender>".
struct Ear {
  std::vector<std::string> heard;
  void Entered(engine::Shape2D& collider, SceneObject& sender) { Note("enter", collider, sender); }
  void Exited(engine::Shape2D& collider, SceneObject& sender) { Note("exit", collider, sender); }
  void Stayed(engine::Shape2D& collider, SceneObject& sender) { Note("stay", collider, sender); }
  void Note(const char* kind, engine::Shape2D& collider, SceneObject& sender) {
    heard.push_back(std::string(kind) + " " + collider.Object().name + " from " + sender.name);
  }
  // The handlers write into this Ear from now on, so it has to live as long as the reporter can
  // raise its events.
  void Listen(TriggerEnterEvent& reporter) {
    reporter.OnTriggerEntered.Add(*this, &Ear::Entered);
    reporter.OnTriggerExited.Add(*this, &Ear::Exited);
    reporter.OnTriggerStayed.Add(*this, &Ear::Stayed);
  }
};

// A component that answers the acid message.
class AcidReceiver final : public engine::Component {
 public:
  int acid = 0;
  void Acid() { ++acid; }
};

}  // namespace

// Registering Acid by name lets a message reach the method without its sender knowing the
// component's type.
REFLECT_TYPE(AcidReceiver, engine::Component) { REFLECT_METHOD(Acid); }

namespace {

class TriggerReportersTest : public worldtest::WorldTest {
 protected:
  // A trigger area with a reporter, and a body placed inside it from the start.
  TriggerEnterEvent& AreaWithVisitorInside(bool wait) {
    SceneObject& area = Box("Area_1", Vec2(10, 0), Vec2(2, 2), 0, true, true, engine::BodyType2D::Kinematic);
    auto& reporter = area.AddComponent<TriggerEnterEvent>();
    reporter.waitForHeroInPosition = wait;
    // The wait flag is set and the ear connected before any frame runs, so nothing the reporter
    // says from its first step on can be missed.
    ear.Listen(reporter);
    visitor = &Box("Visitor_1", Vec2(10, 0), Vec2(0.5f, 0.5f), 0, false, true);
    return reporter;
  }
  Ear ear;
  SceneObject* visitor = nullptr;
};

TEST_F(TriggerReportersTest, WaitingReporterHearsOnlyWhatComesAfterTheHeroIsInPosition) {
  WaitingHero();
  AreaWithVisitorInside(true);
  Frames(5);
  EXPECT_TRUE(ear.heard.empty()) << "the entry and the stays before the hero arrives are lost";

  Arrive();
  Frames(2);
  // There is one stay for each frame. Physics reported the entry once, during the five frames in
  // which the reporter kept silent, and does not repeat it.
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"stay Visitor_1 from Area_1", "stay Visitor_1 from Area_1"}))
      << "the overlap that began before is heard only through its stays, never as an entry";

  ear.heard.clear();
  visitor->Transform().SetPosition(engine::Vec3(20, 0, 0));
  Frames(1);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"exit Visitor_1 from Area_1"}));
  EXPECT_TRUE(hero->heroInPosition.Empty()) << "the one-shot handler unsubscribed itself";
}

TEST_F(TriggerReportersTest, ReporterHearsFromItsFirstStepWhenNotWaitingOrWhenNoHeroExists) {
  for (bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "waiting, but no hero in the game" : "not waiting");
    ear.heard.clear();
    TriggerEnterEvent& reporter = AreaWithVisitorInside(wait);
    Frames(2);
    ASSERT_EQ(ear.heard.size(), 2u);
    EXPECT_EQ(ear.heard[0], "enter Visitor_1 from Area_1");
    EXPECT_EQ(ear.heard[1], "stay Visitor_1 from Area_1");
    // Both objects go, so that the second pass does not meet the first pass's area and visitor at
    // the same spot.
    engine::DestroyNow(reporter.Object());
    engine::DestroyNow(*visitor);
    Frames(1);
  }
  // TrackTriggerObjects logs this error when there is no hero; a waiting reporter has to find out
  // quietly.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Couldn't find a Hero"));
}

TEST_F(TriggerReportersTest, WaitingReporterStartedAfterTheHeroIsInPositionHearsAtOnce) {
  WaitingHero();
  // The hero arrives before the reporter exists, so waiting for the event would mean silence; the
  // reporter has to ask for the hero's state when it starts.
  Arrive();
  AreaWithVisitorInside(true);
  Frames(2);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"enter Visitor_1 from Area_1", "stay Visitor_1 from Area_1"}));
  EXPECT_TRUE(hero->heroInPosition.Empty()) << "nothing to wait for";
}

TEST_F(TriggerReportersTest, ReporterDestroyedBeforeTheHeroArrivesOnlyUnsubscribes) {
  WaitingHero();
  TriggerEnterEvent& reporter = AreaWithVisitorInside(true);
  Frames(1);
  // This makes sure that there is a subscription to undo. If it outlived the reporter, the arrival
  // below would call into a destroyed component.
  ASSERT_EQ(hero->heroInPosition.Count(), 1u);
  engine::DestroyNow(reporter.Object());
  Arrive();
  EXPECT_TRUE(hero->heroInPosition.Empty());
  Frames(1);
  EXPECT_TRUE(ear.heard.empty());
}

TEST(ListenersTest, ListenersCompareByTargetAndHandler) {
  Listeners<void(int)> event;
  struct Counter {
    int a = 0, b = 0;
    void A(int n) { a += n; }
    void B(int n) { b += n; }
  } first, second;
  event.Add(first, &Counter::A);
  event.Add(first, &Counter::B);
  event.Add(second, &Counter::A);
  // After both removals the list holds first with B and second with A, so a raise of 1 leaves
  // first.a at 0 and brings the other two to 1.
  event.Remove(first, &Counter::A);
  event.Remove(second, &Counter::B);  // never added: nothing happens
  event.Raise(1);
  EXPECT_EQ(first.a, 0) << "the pair removed";
  EXPECT_EQ(first.b, 1) << "same target, other handler";
  EXPECT_EQ(second.a, 1) << "same handler, other target";

  // The pair is now listed twice and removed once, so the next raise calls it once: 1 + 1 = 2.
  // Removing every match would leave 1, removing none would give 3.
  event.Add(second, &Counter::A);
  event.Remove(second, &Counter::A);
  event.Raise(1);
  EXPECT_EQ(second.a, 2) << "a pair added twice needs two removals";
}

TEST(ListenersTest, ListenerRemovedDuringARaiseIsSkippedAndOneAddedHearsTheNext) {
  Listeners<void()> event;
  struct Pair {
    Listeners<void()>* event = nullptr;
    std::vector<std::string> calls;
    // This changes the list while it is being walked: Second is due next in the same raise, and
    // Third is new to it.
    void First() {
      calls.push_back("first");
      event->Remove(*this, &Pair::Second);
      event->Add(*this, &Pair::Third);
    }
    void Second() { calls.push_back("second"); }
    void Third() { calls.push_back("third"); }
  } pair;
  pair.event = &event;
  event.Add(pair, &Pair::First);
  event.Add(pair, &Pair::Second);
  event.Raise();
  EXPECT_EQ(pair.calls, (std::vector<std::string>{"first"}));
  pair.calls.clear();
  // First runs again, finds no Second to remove and adds Third another time. That newer entry
  // waits for a later raise, so "third" is heard once.
  event.Raise();
  EXPECT_EQ(pair.calls, (std::vector<std::string>{"first", "third"}));
}

// The fixture is its own listener: a collision is noted in `entered`, and each side found for it
// in `sides`. Unless a test lifts the layer rule, layer 0 makes the contact and layer 9 decides
// the sides.
class CollisionSidesTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Rays look for layer 9 alone; layers 0 and 9 do not collide, so what sits on layer 9 is
    // only ever met by the rays.
    engine::Physics2D::IgnoreLayerCollision(0, 9);
  }
  // A weightless 1×1 body at the origin with a side-checking reporter; it touches a floor of
  // layer 0 when `floor` is set.
  CollisionEnterEvent& Reporter(bool ignoreTriggers, bool floor) {
    SceneObject& own = Box("Crawler_1", Vec2(0, 0), Vec2(1, 1), 0, false, true);
    auto& reporter = own.AddComponent<CollisionEnterEvent>();
    reporter.checkDirection = true;
    reporter.ignoreTriggers = ignoreTriggers;
    reporter.OnCollisionEntered.Add(*this, &CollisionSidesTest::Entered);
    reporter.OnCollisionEnteredDirectional.Add(*this, &CollisionSidesTest::Side);
    // The floor's top lies at -0.98 + 0.5 = -0.48, just above the body's underside at -0.5, so the
    // two touch in the first frame. The rays do not look for layer 0, so the floor is never
    // reported as a side.
    if (floor) Box("Floor_1", Vec2(0, -0.98f), Vec2(1, 1));
    return reporter;
  }
  void Entered(const engine::Contact2D& collision, SceneObject& sender) {
    const SceneObject* other = collision.OtherObject();
    entered.push_back((other != nullptr ? other->name : std::string("?")) + " on " + sender.name);
  }
  void Side(Direction direction, const engine::Contact2D&) { sides.push_back(direction); }

  std::vector<std::string> entered;
  std::vector<Direction> sides;
};

TEST_F(CollisionSidesTest, CornerContactRaisesTopThenRight) {
  Reporter(false, false);
  // A block of layer 9 over the top right corner; it may collide for this test.
  engine::Physics2D::IgnoreLayerCollision(0, 9, false);
  // The block covers 0.45 to 1.45 on both axes and overlaps the corner at (0.5, 0.5) by 0.05. The
  // contact is raised once, yet counts for two sides.
  Box("Block_1", Vec2(0.95f, 0.95f), Vec2(1, 1), 9);
  Frames(1);
  EXPECT_EQ(entered, (std::vector<std::string>{"Block_1 on Crawler_1"}));
  EXPECT_EQ(sides, (std::vector<Direction>{Direction::Top, Direction::Right}));
}

TEST_F(CollisionSidesTest, IgnoredTriggerOnTheFirstRayPassesTheSideToTheNextRays) {
  struct Row {
    const char* name;
    bool ignoreTriggers;
    std::optional<Vec2> solidAt;
    std::vector<Direction> sides;
  };
  // The sensor over the top left corner also meets the last ray of the left side, the ledge
  // over the top right corner the first ray of the right side. A ledge just above the sensor
  // lies within the first top ray's reach, behind the sensor.
  const Row rows[] = {
      {"a trigger counts when not ignored", false, std::nullopt, {Direction::Top, Direction::Left}},
      {"an ignored trigger is no hit", true, std::nullopt, {}},
      {"past an ignored trigger the third ray finds it", true, Vec2(0.5f, 0.55f), {Direction::Top, Direction::Right}},
      {"an ignored trigger ends its ray, though a solid lies behind it", true, Vec2(-0.5f, 0.66f), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    entered.clear();
    sides.clear();
    CollisionEnterEvent& reporter = Reporter(row.ignoreTriggers, true);
    // Over the first top origin (-0.5, 0.5) only; the third is (0.5, 0.5).
    SceneObject& sensor = Box("Sensor_1", Vec2(-0.5f, 0.55f), Vec2(0.2f, 0.2f), 9, true);
    // In the last row the ledge covers y 0.56 to 0.76 and the sensor 0.45 to 0.65, both over x
    // -0.6 to -0.4. The first top ray, going up from y 0.5, meets the sensor first and stops
    // there; the other top rays pass beside the ledge, so no side is raised.
    SceneObject* solid = row.solidAt ? &Box("Ledge_1", *row.solidAt, Vec2(0.2f, 0.2f), 9) : nullptr;
    Frames(1);
    ASSERT_EQ(entered, (std::vector<std::string>{"Floor_1 on Crawler_1"}));
    EXPECT_EQ(sides, row.sides);
    engine::DestroyNow(reporter.Object());
    engine::DestroyNow(sensor);
    if (solid != nullptr) engine::DestroyNow(*solid);
    // Reporter returns only the component, so its floor is found by name. Left behind, it would
    // give the next row a second contact.
    if (SceneObject* floor = engine::World::FindByName("Floor_1")) engine::DestroyNow(*floor);
    Frames(1);
  }
}

TEST_F(CollisionSidesTest, ContinuedContactsAreHandledOnlyWithCollisionStay) {
  for (bool stay : {false, true}) {
    SCOPED_TRACE(stay ? "with stay" : "without stay");
    entered.clear();
    CollisionEnterEvent& reporter = Reporter(false, true);
    reporter.checkDirection = false;
    reporter.doCollisionStay = stay;
    // Resting on the floor under gravity keeps the contact going.
    reporter.Object().Get<engine::Body2D>()->SetGravityScale(1.0f);
    // Three frames of contact make one entry and two stays. With doCollisionStay on, the stays are
    // raised like entries, 1 + 2 = 3.
    Frames(3);
    EXPECT_EQ(entered.size(), stay ? 3u : 1u);
    engine::DestroyNow(reporter.Object());
    if (SceneObject* floor = engine::World::FindByName("Floor_1")) engine::DestroyNow(*floor);
    Frames(1);
  }
}

TEST_F(TriggerReportersTest, SendMessageTellsWhateverEntersAndHeroDetectReportsBothWays) {
  SceneObject& pool = Box("Acid_1", Vec2(0, 0), Vec2(2, 2), 0, true, true, engine::BodyType2D::Kinematic);
  pool.AddComponent<TriggerEnterSendMessage>();
  auto& detect = pool.AddComponent<HeroDetect>();
  struct Seen {
    std::vector<std::string> names;
    void Enter(engine::Shape2D& c) { names.push_back("enter " + c.Object().name); }
    void Exit(engine::Shape2D& c) { names.push_back("exit " + c.Object().name); }
  } seen;
  detect.OnEnter.Add(seen, &Seen::Enter);
  detect.OnExit.Add(seen, &Seen::Exit);
  SceneObject& swimmer = Box("Swimmer_1", Vec2(0, 0), Vec2(0.5f, 0.5f), 0, false, true);
  auto& receiver = swimmer.AddComponent<AcidReceiver>();
  Box("Rock_1", Vec2(0.5f, 0), Vec2(0.5f, 0.5f), 0, false, true);
  Frames(2);
  // The swimmer is inside for two frames, so a message sent on stays as well would make this 2.
  EXPECT_EQ(receiver.acid, 1) << "the message reaches the entering object once";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Acid trigger entered"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Acid")) << "a rock without a receiver is no error";
  swimmer.Transform().SetPosition(engine::Vec3(10, 10, 0));
  Frames(1);
  // The swimmer and the rock enter, and the swimmer leaves. Only the exit has a fixed place, the
  // last; the order of the two entries is left open.
  ASSERT_EQ(seen.names.size(), 3u);
  EXPECT_EQ(seen.names[2], "exit Swimmer_1");
}

}  // namespace
