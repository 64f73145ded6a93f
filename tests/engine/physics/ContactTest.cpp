/*
 * Builds pairs of colliders, steps the physics and checks the begin, stay and end notices each
 * side gets: their kind, order, step, normal and the name of the other object. MakeBox puts a
 * recorder on its box and Rec returns it, so a test runs frames and then compares what was seen
 * with what the motion should have caused. Several tests disturb a pair while it overlaps, by
 * disabling, destroying, moving or relayering one side, sometimes from inside a notice. Others
 * listen through ContactHook2D, whose callbacks run after the object's components.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/ContactHook2D.h"
#include "engine/physics/EdgeChain.h"
#include "engine/physics/Physics2D.h"

#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::BodyType2D;
using engine::Vec2;
using physicstest::MakeBox;
using physicstest::Rec;
using physicstest::Seen;

class ContactTest : public testsupport::EngineTest {};

// A kinematic trigger box (width 1) slides at 10 units/s from x = -3.1 through a static box
// (width 1) at the origin: 0.2 per step, so it overlaps after steps 11..20 (x from -0.9 to 0.9).
TEST_F(ContactTest, KinematicTriggerCrossingStaticColliderReportsBeginStayEnd) {
  // A body type of std::nullopt makes a box with a collider but no body.
  auto& wall = MakeBox("wall", {0, 0}, {1, 1}, std::nullopt);
  auto& mover = MakeBox("mover", {-3.1f, 0}, {1, 1}, BodyType2D::Kinematic, true);
  // Starting at -3.1 keeps each step at least 0.1 away from the touching distance of 1: step 10
  // ends at -1.1 and step 11 at -0.9, so the step counts do not hang on rounding.
  mover.Get<engine::Body2D>()->SetVelocity({10, 0});
  Frames(25);

  for (auto* o : {&wall, &mover}) {
    SCOPED_TRACE(o->name);
    const auto& seen = Rec(*o).seen;
    // One begin in step 11, nine stays in steps 12 to 20 and one end in step 21. Both sides hear
    // them, though only the mover is a trigger.
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.front().kind, "TriggerBegin");
    EXPECT_EQ(seen.front().frame, 11);
    for (size_t i = 1; i < 10; ++i) {
      EXPECT_EQ(seen[i].kind, "TriggerStay");
      EXPECT_EQ(seen[i].frame, int(11 + i));
    }
    EXPECT_EQ(seen.back().kind, "TriggerEnd");
    EXPECT_EQ(seen.back().frame, 21);
    EXPECT_EQ(seen.front().other, o == &wall ? "mover" : "wall");
  }
}

TEST_F(ContactTest, StayComesEveryPhysicsStepNotEveryFrame) {
  auto& zone = MakeBox("zone", {0, 0}, {2, 2}, std::nullopt, true);
  MakeBox("visitor", {0.5f, 0}, {1, 1}, BodyType2D::Kinematic);
  // Frames of 0.04 s run two 0.02 s steps each.
  std::vector<std::vector<std::string>> perFrame;
  size_t before = 0;
  for (int f = 0; f < 4; ++f) {
    Frames(1, 0.04);
    // The list covers everything since the start, so a frame's share is the part past the count
    // saved from the frame before. The local keeps both iterators in one vector.
    const auto kinds = Rec(zone).Kinds();
    perFrame.emplace_back(kinds.begin() + long(before), kinds.end());
    before = kinds.size();
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(perFrame[0], (V{"TriggerBegin", "TriggerStay"}));
  for (int f = 1; f < 4; ++f) EXPECT_EQ(perFrame[size_t(f)], (V{"TriggerStay", "TriggerStay"})) << "frame " << f + 1;
}

TEST_F(ContactTest, ContactNormalsPointTowardTheReceiver) {
  struct Case {
    const char* name;
    // The mover is a 1 by 1 box; moverNormal is the normal it should hear, and the obstacle should
    // hear the opposite one.
    Vec2 moverStart, moverVelocity, gravity, obstaclePos, obstacleSize, moverNormal;
  };
  const Case cases[] = {
      {"landing", {0, 1.5f}, {0, 0}, {0, -9.81f}, {0, -0.5f}, {10, 1}, {0, 1}},
      {"hitting a wall on the right", {0, 0}, {5, 0}, {0, 0}, {2, 0}, {1, 4}, {-1, 0}},
      {"hitting a wall on the left", {0, 0}, {-5, 0}, {0, 0}, {-2, 0}, {1, 4}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    engine::Physics2D::SetGravity(c.gravity);
    auto& obstacle = MakeBox("obstacle", c.obstaclePos, c.obstacleSize, std::nullopt);
    auto& mover = MakeBox("mover", c.moverStart, {1, 1}, BodyType2D::Dynamic);
    mover.Get<engine::Body2D>()->SetVelocity(c.moverVelocity);
    // Long enough for each case: the wall gap of 1 at speed 5 takes 10 steps, and the fall of 1
    // under 9.81 takes about 23.
    Frames(40);
    const auto& m = Rec(mover).seen;
    const auto& o = Rec(obstacle).seen;
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(o.empty());
    EXPECT_EQ(m.front().kind, "ContactBegin");
    ASSERT_GT(m.front().points, 0);
    EXPECT_NEAR(m.front().normal.x, c.moverNormal.x, 1e-3);
    EXPECT_NEAR(m.front().normal.y, c.moverNormal.y, 1e-3);
    EXPECT_NEAR(o.front().normal.x, -c.moverNormal.x, 1e-3);
    EXPECT_NEAR(o.front().normal.y, -c.moverNormal.y, 1e-3);
  }
}

// DestroyObject takes effect at the end of the frame, DestroyNow at the call. DestroyCollider also
// acts at the call but removes only the box shape and leaves the object.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyNow, DestroyCollider };

struct LeaveCase {
  const char* name;
  Leave how;
  bool trigger;
  bool leaverHearsEnd;  // its object stays active
};

class ContactExitTest : public testsupport::EngineTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ContactExitTest, LeavingReportsEndOnce) {
  const LeaveCase& c = GetParam();
  // A solid pair rests under gravity; a trigger pair overlaps from the start.
  auto& stayer = MakeBox("stayer", {0, -0.5f}, {10, 1}, std::nullopt, c.trigger);
  // The solid box starts 0.05 above its resting height of 0.5 and lands within a few steps, which
  // leaves well over 10 stays in 30 frames. In the trigger cases it overlaps the stayer by half
  // its height.
  auto& leaver = MakeBox("leaver", {0, c.trigger ? 0.0f : 0.55f}, {1, 1}, BodyType2D::Dynamic);
  // Nothing holds a box up inside a trigger: under gravity it would fall out during the 30 frames
  // and end the pair too early.
  if (c.trigger) leaver.Get<engine::Body2D>()->SetGravityScale(0);
  Frames(30);
  const std::string stay = c.trigger ? "TriggerStay" : "ContactStay";
  const std::string end = c.trigger ? "TriggerEnd" : "ContactEnd";
  ASSERT_GT(Rec(stayer).Count(stay), 10);
  ASSERT_EQ(Rec(stayer).Count(end), 0);
  physicstest::Recorder* leaverRec = &Rec(leaver);
  const size_t leaverBefore = leaverRec->seen.size();

  switch (c.how) {
    case Leave::DisableCollider: leaver.Get<engine::BoxShape>()->SetEnabled(false); break;
    case Leave::DeactivateObject: leaver.SetActive(false); break;
    case Leave::DestroyObject: engine::Destroy(leaver); break;
    case Leave::DestroyNow: engine::DestroyNow(leaver); break;
    case Leave::DestroyCollider: engine::DestroyNow(*leaver.Get<engine::BoxShape>()); break;
  }
  if (c.how == Leave::DestroyObject) {
    EXPECT_EQ(Rec(stayer).Count(end), 0) << "the object lives until the end of the frame";
    Frames(1);
  }
  // Apart from the deferred destroy, the end must arrive during the call itself, as no frame has
  // run since.
  EXPECT_EQ(Rec(stayer).Count(end), 1);
  // Taken after the end: five more frames must add neither a stay nor a second end.
  const size_t stays = size_t(Rec(stayer).Count(stay));
  Frames(5);
  EXPECT_EQ(Rec(stayer).Count(end), 1);
  EXPECT_EQ(size_t(Rec(stayer).Count(stay)), stays);
  EXPECT_EQ(Rec(stayer).seen.back().kind, end);
  EXPECT_EQ(Rec(stayer).seen.back().other, "leaver");
  // After an object is destroyed its recorder is gone and leaverRec must not be read, so the
  // leaver's silence is checked only for the deactivated object, whose recorder lives on.
  if (c.leaverHearsEnd) {
    ASSERT_GT(leaverRec->seen.size(), leaverBefore);
    EXPECT_EQ(leaverRec->seen.back().kind, end);
  } else if (c.how == Leave::DeactivateObject) {
    EXPECT_EQ(leaverRec->seen.size(), leaverBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactExitTest,
    ::testing::Values(LeaveCase{"TriggerDisable", Leave::DisableCollider, true, true},
                      LeaveCase{"TriggerDeactivate", Leave::DeactivateObject, true, false},
                      LeaveCase{"TriggerDestroy", Leave::DestroyObject, true, false},
                      LeaveCase{"TriggerDestroyNow", Leave::DestroyNow, true, false},
                      LeaveCase{"TriggerDestroyCollider", Leave::DestroyCollider, true, false},
                      LeaveCase{"SolidDisable", Leave::DisableCollider, false, true},
                      LeaveCase{"SolidDeactivate", Leave::DeactivateObject, false, false},
                      LeaveCase{"SolidDestroy", Leave::DestroyObject, false, false},
                      LeaveCase{"SolidDestroyNow", Leave::DestroyNow, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields a and b are the body types of the two boxes, empty for none; trigger applies to box a
// only, and reports is the expected outcome.
struct PairCase {
  const char* name;
  std::optional<BodyType2D> a, b;
  bool trigger;
  int layerA, layerB;
  bool ignoreLayers, ignorePair;
  bool reports;
};

class ContactPairRuleTest : public testsupport::EngineTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairRuleTest, ReportsOnlyAllowedPairs) {
  const PairCase& c = GetParam();
  engine::Physics2D::SetGravity({0, 0});
  if (c.ignoreLayers) engine::Physics2D::IgnoreLayerCollision(c.layerA, c.layerB);
  // The setting is symmetric: given for (8, 9), it must also read as set for (9, 8).
  EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(c.layerA, c.layerB), c.ignoreLayers);
  EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(c.layerB, c.layerA), c.ignoreLayers);
  auto& a = MakeBox("a", {0, 0}, {2, 2}, c.a, c.trigger, c.layerA);
  // Box b covers x from 0 to 1 and y from -0.3 to 0.7, within box a, so the pair overlaps from the
  // first step and a missing begin is due to the rules alone.
  auto& b = MakeBox("b", {0.5f, 0.2f}, {1, 1}, c.b, false, c.layerB);
  if (c.ignorePair) engine::Physics2D::IgnoreCollision(*a.Get<engine::BoxShape>(), *b.Get<engine::BoxShape>());
  Frames(3);
  const int begins = Rec(b).Count(c.trigger ? "TriggerBegin" : "ContactBegin");
  EXPECT_EQ(begins, c.reports ? 1 : 0);
  EXPECT_EQ(Rec(a).seen.size(), Rec(b).seen.size());
}

using BT = BodyType2D;
// Read together, the rows say: a trigger pair reports if at least one side has a body, even a
// static one; a solid pair reports only if one side is dynamic; an ignored layer pair or collider
// pair silences both kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactPairRuleTest,
    ::testing::Values(PairCase{"TriggerNoBodies", std::nullopt, std::nullopt, true, 0, 0, false, false, false},
                      PairCase{"TriggerStaticBodyAndNone", BT::Static, std::nullopt, true, 0, 0, false, false, true},
                      PairCase{"TriggerKinematicStatic", BT::Kinematic, BT::Static, true, 0, 0, false, false, true},
                      PairCase{"TriggerDynamic", std::nullopt, BT::Dynamic, true, 0, 0, false, false, true},
                      PairCase{"SolidKinematicStatic", BT::Kinematic, std::nullopt, false, 0, 0, false, false, false},
                      PairCase{"SolidKinematicKinematic", BT::Kinematic, BT::Kinematic, false, 0, 0, false, false, false},
                      PairCase{"SolidDynamicStatic", std::nullopt, BT::Dynamic, false, 0, 0, false, false, true},
                      PairCase{"SolidDynamicKinematic", BT::Kinematic, BT::Dynamic, false, 0, 0, false, false, true},
                      PairCase{"TriggerIgnoredLayers", std::nullopt, BT::Dynamic, true, 8, 9, true, false, false},
                      PairCase{"SolidIgnoredLayers", std::nullopt, BT::Dynamic, false, 8, 9, true, false, false},
                      PairCase{"SolidOtherLayersTouch", std::nullopt, BT::Dynamic, false, 8, 10, false, false, true},
                      PairCase{"TriggerIgnoredPair", std::nullopt, BT::Dynamic, true, 0, 0, false, true, false},
                      PairCase{"SolidIgnoredPair", std::nullopt, BT::Dynamic, false, 0, 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, MovingToAnIgnoredLayerEndsThePair) {
  auto& zone = MakeBox("zone", {0, 0}, {2, 2}, std::nullopt, true, 0);
  auto& hero = MakeBox("hero", {0, 0}, {1, 1}, BodyType2D::Kinematic, false, 9);
  // Ignoring layers 0 and 2 does not touch the pair yet, as the hero is on layer 9. Each change of
  // layer then acts on boxes that overlap throughout, and returning to 9 gives a second begin.
  engine::Physics2D::IgnoreLayerCollision(0, 2);
  Frames(3);
  ASSERT_EQ(Rec(zone).Count("TriggerBegin"), 1);
  hero.SetLayer(2);
  Frames(1);
  EXPECT_EQ(Rec(zone).Count("TriggerEnd"), 1);
  hero.SetLayer(9);
  Frames(1);
  EXPECT_EQ(Rec(zone).Count("TriggerBegin"), 2);
}

TEST_F(ContactTest, NoticesReachDisabledComponentsButNotInactiveObjects) {
  auto& zone = MakeBox("zone", {0, 0}, {2, 2}, std::nullopt, true);
  auto& visitor = MakeBox("visitor", {0, 0}, {1, 1}, BodyType2D::Kinematic);
  Rec(zone).SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Rec(zone).Kinds(), (std::vector<std::string>{"TriggerBegin", "TriggerStay"}));
  EXPECT_EQ(Rec(visitor).Count("TriggerBegin"), 1);
}

TEST_F(ContactTest, HookHearsEachNoticeOnceAfterTheComponents) {
  auto& zone = MakeBox("zone", {0, 0}, {2, 2}, std::nullopt, true);
  auto& visitor = MakeBox("visitor", {0.3f, 0}, {1, 1}, BodyType2D::Kinematic);
  std::vector<std::string> heard;
  engine::ContactHook2D::Of(zone).Add([&](const engine::ContactNotice2D& n) {
    // Indexed by the phase's number, so the names must stand in the enum's order.
    const char* phase[] = {"Begin", "Stay", "End"};
    // The components of the object have had the notice already.
    heard.push_back(std::string(phase[int(n.phase)]) + " " + n.other.Object().name + " " +
                    (n.contact == nullptr ? "trigger" : "contact") + " " +
                    std::to_string(Rec(zone).seen.size()));
    EXPECT_EQ(&n.object, &zone);
    EXPECT_EQ(&n.own, zone.Get<engine::BoxShape>());
  });
  Frames(2);
  // The end comes from this call, without a further frame. The counts 1, 2 and 3 show that the
  // recorder was served before the hook each time.
  visitor.SetActive(false);
  using V = std::vector<std::string>;
  EXPECT_EQ(heard, (V{"Begin visitor trigger 1", "Stay visitor trigger 2", "End visitor trigger 3"}));
  // Of was called for the zone only, and Find returns null for an object that has no hook.
  EXPECT_EQ(engine::ContactHook2D::Find(visitor), nullptr);
}

TEST_F(ContactTest, SolidContactReachesTheHookWithItsRecord) {
  engine::Physics2D::SetGravity({0, -9.81f});
  auto& ground = MakeBox("ground", {0, -0.5f}, {10, 1}, std::nullopt);
  MakeBox("crate", {0, 0.6f}, {1, 1}, BodyType2D::Dynamic);
  std::vector<float> normalsY;
  engine::ContactHook2D::Of(ground).Add([&](const engine::ContactNotice2D& n) {
    // On failure ASSERT_NE returns from the callback alone, which still keeps the lines below from
    // reading a null contact.
    ASSERT_NE(n.contact, nullptr);
    if (n.phase == engine::ContactPhase2D::Begin) normalsY.push_back(n.contact->Contact(0).normal.y);
    EXPECT_EQ(n.contact->OtherObject()->name, "crate");
  });
  Frames(20);
  // One begin means the crate lands without bouncing clear. Its normal points down, toward the
  // ground that receives the notice.
  ASSERT_EQ(normalsY.size(), 1u);
  EXPECT_NEAR(normalsY[0], -1.0f, 1e-3);
}

// A handler that removes colliders, its own included, while the notice is being delivered.
class SelfRemover final : public engine::Component {
 public:
  std::function<void()> onBegin;
  void OnTriggerBegin(engine::Shape2D&) override {
    if (onBegin) onBegin();
  }
};

TEST_F(ContactTest, RemovingCollidersInsideTheirOwnNoticeIsSafe) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject& self)> act;
  };
  const Case cases[] = {
      {"disable own collider", [](engine::SceneObject& s) { s.Get<engine::BoxShape>()->SetEnabled(false); }},
      {"destroy own object now", [](engine::SceneObject& s) { engine::DestroyNow(s); }},
      {"destroy own collider now", [](engine::SceneObject& s) { engine::DestroyNow(*s.Get<engine::BoxShape>()); }},
      {"deactivate", [](engine::SceneObject& s) { s.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    auto& other = MakeBox("other", {0, 0}, {2, 2}, std::nullopt, true);
    auto& self = MakeBox("self", {0, 0}, {1, 1}, BodyType2D::Kinematic);
    auto& remover = self.AddComponent<SelfRemover>();
    // The action runs during delivery of the begin, so the pair is taken apart while that notice
    // is still being handled.
    remover.onBegin = [&self, &c] { c.act(self); };
    Frames(3);
    // The other side hears the end directly after the begin, with no stay between and no second
    // end in three frames.
    EXPECT_EQ(Rec(other).Kinds(), (std::vector<std::string>{"TriggerBegin", "TriggerEnd"}));
  }
}

}  // namespace

namespace {

// A dynamic box at rest on a floor falls asleep; the pair still touches, so stay notices go on
// every step, and a listener added to either side while they sleep hears them from its first step.
TEST_F(ContactTest, SleepingPairKeepsItsStayNotices) {
  auto& floor = MakeBox("floor", {0, 0}, {10, 1}, std::nullopt);
  // The centres rest 1 apart, so a height of 0.99 makes the boxes touch from the first step, with
  // no fall.
  auto& crate = MakeBox("crate", {0, 0.99f}, {1, 1}, BodyType2D::Dynamic);
  engine::Body2D& body = *crate.Get<engine::Body2D>();
  int frames = 0;
  // The limit of 500 frames, 10 s, keeps the loop from running forever if the crate never sleeps.
  while (!body.IsSleeping() && frames < 500) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(body.IsSleeping()) << "the crate never came to rest";
  const int floorStays = Rec(floor).Count("ContactStay");
  const int crateStays = Rec(crate).Count("ContactStay");
  // This is a second recorder on the same object; Rec still returns the first. It has seen no
  // begin, so its notices must come from the ongoing contact.
  auto& late = crate.AddComponent<physicstest::Recorder>();
  Frames(10);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(Rec(floor).Count("ContactStay"), floorStays + 10);
  EXPECT_EQ(Rec(crate).Count("ContactStay"), crateStays + 10);
  EXPECT_EQ(late.Count("ContactStay"), 10) << "a listener added while the pair sleeps";
  ASSERT_FALSE(late.seen.empty());
  EXPECT_EQ(late.seen.back().other, "floor");
  EXPECT_GT(late.seen.back().points, 0) << "a sleeping contact still has its points";
  EXPECT_EQ(Rec(crate).Count("ContactBegin"), 1);
  EXPECT_EQ(Rec(crate).Count("ContactEnd"), 0);
}

// Only the steps a type overrides are called; a type whose notice calls its base is still
// called every step.
class Middle : public engine::Component {};
class StaysThroughBase final : public Middle {
 public:
  int stays = 0;
  void OnContactStay(const engine::Contact2D& c) override {
    // Middle overrides nothing, so this reaches the default of Component.
    Middle::OnContactStay(c);
    ++stays;
  }
};

TEST_F(ContactTest, NoticeCallingItsBaseKeepsComing) {
  MakeBox("floor", {0, 0}, {10, 1}, std::nullopt);
  auto& crate = MakeBox("crate", {0, 0.99f}, {1, 1}, BodyType2D::Dynamic);
  auto& listener = crate.AddComponent<StaysThroughBase>();
  Frames(6);
  EXPECT_EQ(listener.stays, Rec(crate).Count("ContactStay"));
  // Six steps hold one begin and at most five stays. This keeps the equality above from passing on
  // zero against zero.
  EXPECT_GE(listener.stays, 4);
}

}  // namespace

namespace {

// A body whose centre sits exactly on the trigger's centre overlaps it as much as any other.
class CentredTriggerTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(CentredTriggerTest, ABoxAtTheZoneCentreEntersIt) {
  auto& zone = MakeBox("zone", {0, 0}, {4, 4}, std::nullopt, true);
  auto& visitor = MakeBox("visitor", GetParam(), {1, 1}, BodyType2D::Kinematic);
  Frames(1);
  EXPECT_EQ(Rec(zone).Count("TriggerBegin"), 1);
  // Moved out and back in by its body, as a teleported enemy would be.
  visitor.Get<engine::Body2D>()->SetPosition(Vec2(10, 0));
  // At x = 10 the box is far outside the zone, which ends at 2, and the jump back gives a second
  // begin.
  Frames(2);
  EXPECT_EQ(Rec(zone).Count("TriggerEnd"), 1);
  visitor.Get<engine::Body2D>()->SetPosition(GetParam());
  Frames(2);
  EXPECT_EQ(Rec(zone).Count("TriggerBegin"), 2);
}

// The first offset puts both centres on one point; the other two line them up on one axis only.
INSTANTIATE_TEST_SUITE_P(Offsets, CentredTriggerTest, ::testing::Values(Vec2(0, 0), Vec2(0.5f, 0), Vec2(0, 0.25f)));

}  // namespace

namespace {

// A trigger with no body of its own meets colliders that move with a body, whatever their
// form: a child's collider, a chain, another trigger, one on a static body. A body that does
// not simulate meets nothing.
struct BodyColliderCase {
  const char* name;
  bool child;    // the collider sits on a child of the body's object
  bool chain;    // an edge chain instead of a box
  bool trigger;  // the collider is a trigger too
  BodyType2D type;
  bool simulated;
};

class StaticTriggerMeetsBodiesTest : public testsupport::EngineTest,
                                     public ::testing::WithParamInterface<BodyColliderCase> {};

TEST_P(StaticTriggerMeetsBodiesTest, EntersAndLeaves) {
  const BodyColliderCase& c = GetParam();
  auto& zone = MakeBox("zone", {0, 0}, {2, 2}, std::nullopt, true);
  // A second static trigger beside it, which no body ever reaches.
  auto& aside = MakeBox("aside", {30, 0}, {2, 2}, std::nullopt, true);
  engine::SceneObject& visitor = engine::SceneObject::Create("visitor");
  visitor.Transform().SetPosition({10, 0, 0});
  engine::Body2D& body = visitor.AddComponent<engine::Body2D>();
  body.SetType(c.type);
  body.SetSimulated(c.simulated);
  engine::SceneObject* holder = &visitor;
  if (c.child) {
    holder = &engine::SceneObject::Create("visitor part");
    holder->Transform().SetParent(&visitor.Transform(), false);
    // With the child 0.5 to the right, its box spans x from 0.25 to 0.75 when the body is at the
    // origin, still within the zone's -1 to 1.
    holder->Transform().SetLocalPosition({0.5f, 0, 0});
  }
  engine::Shape2D* shape = nullptr;
  if (c.chain) {
    auto& chain = holder->AddComponent<engine::EdgeChain>();
    chain.SetPoints({{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}});
    shape = &chain;
  } else {
    auto& box = holder->AddComponent<engine::BoxShape>();
    box.SetSize({0.5f, 0.5f});
    shape = &box;
  }
  shape->SetTrigger(c.trigger);
  Frames(2);
  EXPECT_EQ(Rec(zone).Count("TriggerBegin"), 0);

  body.SetPosition({0, 0});
  Frames(2);
  // A body that does not simulate gives no begin and, later, no end.
  const int met = c.simulated ? 1 : 0;
  ASSERT_EQ(Rec(zone).Count("TriggerBegin"), met);
  if (met > 0) {
    // The notice names the object that holds the collider, so for a child it is the child's name
    // and not that of the body's object.
    EXPECT_EQ(Rec(zone).seen.front().other, holder->name);
  }
  body.SetPosition({-10, 0});
  Frames(2);
  EXPECT_EQ(Rec(zone).Count("TriggerEnd"), met);
  EXPECT_TRUE(Rec(aside).seen.empty());
}

// The static body counts as well: it is carried in and out by SetPosition like the others.
INSTANTIATE_TEST_SUITE_P(
    Colliders, StaticTriggerMeetsBodiesTest,
    ::testing::Values(BodyColliderCase{"box", false, false, false, BodyType2D::Kinematic, true},
                      BodyColliderCase{"childBox", true, false, false, BodyType2D::Kinematic, true},
                      BodyColliderCase{"chain", false, true, false, BodyType2D::Kinematic, true},
                      BodyColliderCase{"childChain", true, true, false, BodyType2D::Dynamic, true},
                      BodyColliderCase{"trigger", false, false, true, BodyType2D::Kinematic, true},
                      BodyColliderCase{"staticBody", false, false, false, BodyType2D::Static, true},
                      BodyColliderCase{"notSimulated", false, false, false, BodyType2D::Kinematic, false}),
    [](const ::testing::TestParamInfo<BodyColliderCase>& info) { return std::string(info.param.name); });

}  // namespace
