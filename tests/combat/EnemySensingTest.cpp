/*
 * Checks how enemies notice the hero, first through alert zones and then through a line of sight.
 * Zones are trigger colliders under an enemy that keep a flag saying whether the hero is inside; a
 * detector may ask such zones before it tests for terrain in between. The last test reads both
 * through state machine actions into bool variables. Objects are moved by placement, and a frame
 * must run after each move before the flags or the view can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AlertRange.h"
#include "combat/LineOfSightDetector.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "hero/HeroController.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Supplies the movable colliders, the enemies and the zones. A zone is made in a fixed order:
// create it with Zone, add the colliders, add the AlertRange, then activate it.
class EnemySensingTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics2D::SetGravity(Vec2(0.0f, 0.0f));
  }

  // A 0.4 x 0.4 collider on layer `layer` with a kinematic body, moved only by placement.
  static SceneObject& Mover(const char* name, Vec2 at, int layer) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(Vec3(at));
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxShape>().SetSize(Vec2(0.4f, 0.4f));
    return o;
  }

  // A zone child of `enemy`, built inactive so that its colliders exist before its creation.
  static SceneObject& Zone(SceneObject& enemy, const char* name, Vec3 scale = Vec3(1.0f, 1.0f, 1.0f)) {
    SceneObject& z = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    z.Transform().SetParent(&enemy.Transform(), false);
    z.Transform().SetLocalScale(scale);
    return z;
  }

  // The radius is in the zone's own space, so the zone's scale enlarges it in the world.
  static engine::CircleShape& Circle(SceneObject& zone, float radius, Vec2 offset = Vec2()) {
    auto& c = zone.AddComponent<engine::CircleShape>();
    c.SetTrigger(true);
    c.SetRadius(radius);
    c.SetOffset(offset);
    return c;
  }

  // The offset moves the centre: a width of 6 with an offset of 3 reaches from x = 0 to x = 6.
  static engine::BoxShape& Box(SceneObject& zone, Vec2 size, Vec2 offset = Vec2()) {
    auto& b = zone.AddComponent<engine::BoxShape>();
    b.SetTrigger(true);
    b.SetSize(size);
    b.SetOffset(offset);
    return b;
  }

  static SceneObject& Enemy(Vec2 at = Vec2()) {
    SceneObject& e = SceneObject::Create("Enemy_1");
    e.SetLayer(11);
    e.Transform().SetPosition(Vec3(at));
    e.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    return e;
  }

  // Placing an object reports nothing by itself. The frame lets physics deliver the enter and exit
  // callbacks that the zones depend on.
  void MoveTo(SceneObject& o, Vec2 at) {
    o.Transform().SetPosition(Vec3(at));
    Frames(1);
  }
};

// The zone of one collider forgets the hero on exit; a zone of a circle and a box asks whether
// the hero still stands in the other.
TEST_F(EnemySensingTest, LeavingOneColliderOfAZoneAsksWhetherTheHeroIsStillIn) {
  SceneObject& enemy = Enemy();
  SceneObject& near = Zone(enemy, "Alert Range");
  Circle(near, 1.0f);
  // The box reaches from x = 0 to 6 and is only 1 high, while the circle ends at 1. The hero at
  // (4, 0) is thus in the box alone, and at (4, 3) in neither, though 5 units away is still within
  // the far zone's 8.
  Box(near, Vec2(6.0f, 1.0f), Vec2(3.0f, 0.0f));
  AlertRange& both = near.AddComponent<AlertRange>();
  near.SetActive(true);
  SceneObject& far = Zone(enemy, "Alert Range Far");
  Circle(far, 8.0f);
  AlertRange& single = far.AddComponent<AlertRange>();
  far.SetActive(true);
  // The zone picked up both colliders because they were added before it became active.
  EXPECT_EQ(both.colliders.size(), 2u);

  SceneObject& hero = Mover("Hero_1", Vec2(20.0f, 0.0f), 9);
  Frames(1);
  EXPECT_FALSE(both.IsHeroInRange());
  MoveTo(hero, Vec2(0.5f, 0.0f));
  EXPECT_TRUE(both.IsHeroInRange());
  EXPECT_TRUE(single.IsHeroInRange());
  MoveTo(hero, Vec2(4.0f, 0.0f));
  EXPECT_TRUE(both.IsHeroInRange()) << "out of the circle but inside the box";
  MoveTo(hero, Vec2(4.0f, 3.0f));
  EXPECT_FALSE(both.IsHeroInRange());
  EXPECT_TRUE(single.IsHeroInRange());

  // One collider: the exit clears it even while another zone of the enemy holds the hero.
  SceneObject& ring = Zone(enemy, "Alert Range Ring");
  Circle(ring, 6.0f);
  AlertRange& inner = ring.AddComponent<AlertRange>();
  ring.SetActive(true);
  MoveTo(hero, Vec2(5.5f, 0.0f));
  EXPECT_TRUE(inner.IsHeroInRange());
  // The hero's box is 0.4 wide, so at 7 its near edge is at 6.8: outside the ring of 6 and inside
  // the far zone of 8.
  MoveTo(hero, Vec2(7.0f, 0.0f));
  EXPECT_FALSE(inner.IsHeroInRange());
  EXPECT_TRUE(single.IsHeroInRange());
}

// The still-in query scales the circle by the larger scale component: radius 1 in a zone scaled
// (2, 1) reaches a hero 1.5 away. Another collider leaving the box makes the zone ask.
TEST_F(EnemySensingTest, StillInQueryScalesTheCircleByTheZonesLargerScale) {
  struct Row {
    Vec3 scale;
    bool stillIn;
  };
  // The hero stands 1.5 away with its near edge at 1.3. A circle scaled to radius 2 reaches that,
  // a circle of radius 1 does not.
  const Row rows[] = {{Vec3(2.0f, 1.0f, 1.0f), true}, {Vec3(1.0f, 1.0f, 1.0f), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scale.x);
    SceneObject& enemy = Enemy();
    SceneObject& z = Zone(enemy, "Alert Range", row.scale);
    Circle(z, 1.0f);
    // Set well away from the circle, this box serves only to be entered and left by the other
    // enemy.
    Box(z, Vec2(1.0f, 1.0f), Vec2(0.0f, 5.0f));
    AlertRange& range = z.AddComponent<AlertRange>();
    z.SetActive(true);
    SceneObject& hero = Mover("Hero_1", Vec2(30.0f, 0.0f), 9);
    SceneObject& other = Mover("Enemy_2", Vec2(30.0f, 5.0f), 11);
    Frames(1);
    // Each hero first enters by a place its circle really covers, 1.5 when scaled and 0.5 when
    // not, so the flag is set in the normal way.
    MoveTo(hero, Vec2(row.scale.x > 1.0f ? 1.5f : 0.5f, 0.0f));
    ASSERT_TRUE(range.IsHeroInRange());
    if (row.scale.x == 1.0f) {
      // The unscaled circle holds the hero at 0.5 only; place it where only a radius of 2 would.
      hero.Transform().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
      Frames(1);
      range.isHeroInRange = true;
      hero.Transform().SetPosition(Vec3(1.5f, 0.0f, 0.0f));
      Frames(1);
      // Leaving the circle may already have cleared the flag. Setting it again makes the final
      // false depend on the query that the other enemy sets off.
      range.isHeroInRange = true;
    }
    // Going in and then out of the far box produces the exit that makes the zone ask again, while
    // the hero itself does not move.
    MoveTo(other, Vec2(0.0f, 5.0f));
    MoveTo(other, Vec2(30.0f, 5.0f));
    EXPECT_EQ(range.IsHeroInRange(), row.stillIn);
    // Everything is removed between rows, or the next row's zone could meet the colliders of this
    // one.
    engine::Destroy(enemy);
    engine::Destroy(hero);
    engine::Destroy(other);
    Frames(1);
  }
}

// An empty name takes the first direct child that has a zone, and a given name must match a direct
// child that has one. A null enemy gives null.
TEST_F(EnemySensingTest, FindTakesTheFirstDirectChildWithAZone) {
  SceneObject& enemy = Enemy();
  SceneObject& plain = Zone(enemy, "Plain");
  plain.SetActive(true);
  SceneObject& a = Zone(enemy, "Alert Range A");
  AlertRange& rangeA = a.AddComponent<AlertRange>();
  a.SetActive(true);
  SceneObject& b = Zone(enemy, "Alert Range B");
  AlertRange& rangeB = b.AddComponent<AlertRange>();
  b.SetActive(true);
  // This zone sits below the very first child, so a search that went down into children would find
  // it before zone A.
  SceneObject& deep = Zone(plain, "Deep");
  deep.AddComponent<AlertRange>();
  deep.SetActive(true);

  EXPECT_EQ(AlertRange::Find(&enemy, ""), &rangeA);
  EXPECT_EQ(AlertRange::Find(&enemy, "Alert Range B"), &rangeB);
  EXPECT_EQ(AlertRange::Find(&enemy, "Deep"), nullptr) << "only direct children";
  EXPECT_EQ(AlertRange::Find(&enemy, "Plain"), nullptr);
  EXPECT_EQ(AlertRange::Find(nullptr, ""), nullptr);
}

// Adds a hero and an enemy with a detector at the origin. The detector has no zones until a test
// adds one.
class LineOfSightTest : public EnemySensingTest {
 protected:
  void SetUp() override {
    EnemySensingTest::SetUp();
    // Created inactive so that the controller and the collider are both in place when the hero
    // wakes.
    heroObject = &SceneObject::CreateIn(engine::World::ActiveScene(), "Hero_1", false);
    heroObject->SetLayer(9);
    heroObject->AddComponent<HeroController>();
    heroObject->AddComponent<engine::BoxShape>().SetSize(Vec2(1.0f, 2.0f));
    heroObject->SetActive(true);
    SceneObject& enemy = Enemy();
    detector = &enemy.AddComponent<LineOfSightDetector>();
    Frames(1);
    // The bare hero's own start-up complaints.
    log.Clear();
  }

  // Asks only after a frame, since the detector's answer follows the hero's position as of its
  // last update.
  bool SeesHeroAt(Vec2 at) {
    heroObject->Transform().SetPosition(Vec3(at));
    Frames(1);
    return detector->CanSeeHero();
  }

  // The block is 4 high and 1 wide, so one placed at x = 3 covers 2.5 to 3.5 and crosses a level
  // line from the detector to a hero at 6.
  static SceneObject& Block(Vec2 at, int layer) {
    SceneObject& o = SceneObject::Create("Block");
    o.SetLayer(layer);
    o.Transform().SetPosition(Vec3(at));
    o.AddComponent<engine::BoxShape>().SetSize(Vec2(1.0f, 4.0f));
    return o;
  }

  SceneObject* heroObject = nullptr;
  LineOfSightDetector* detector = nullptr;
};

TEST_F(LineOfSightTest, OnlyTerrainBetweenDetectorAndHeroBlocksTheView) {
  EXPECT_TRUE(SeesHeroAt(Vec2(30.0f, 0.0f))) << "no zones: tested wherever the hero is";
  EXPECT_TRUE(SeesHeroAt(Vec2(0.0f, 0.0f))) << "the hero standing on the detector";
  struct Row {
    int layer;
    bool sees;
  };
  // Only layer 8 hides the hero. Another enemy's layer, the hero's own and layer 0 leave the view
  // open.
  const Row rows[] = {{8, false}, {11, true}, {9, true}, {0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layer);
    SceneObject& block = Block(Vec2(3.0f, 0.0f), row.layer);
    EXPECT_EQ(SeesHeroAt(Vec2(6.0f, 0.0f)), row.sees);
    // The old block must be gone before the next row, or a blocking one would spoil the result for
    // the layers after it.
    engine::Destroy(block);
    Frames(1);
  }
}

TEST_F(LineOfSightTest, ZonesGateTheTestAndAMissingHeroSeesNothing) {
  SceneObject& zoneObject = SceneObject::Create("Alert Range");
  AlertRange& range = zoneObject.AddComponent<AlertRange>();
  // Once the list holds a zone, the hero must be in one before the line is tested. This zone has
  // no colliders, so its flag changes only when the test sets it.
  detector->alertRanges.emplace_back(&range);
  EXPECT_FALSE(SeesHeroAt(Vec2(4.0f, 0.0f))) << "the hero is in none of the zones";
  range.isHeroInRange = true;
  EXPECT_TRUE(SeesHeroAt(Vec2(4.0f, 0.0f)));
  // The zone's flag is still true here, so the false below comes from the missing hero and not
  // from the zone.
  engine::Destroy(*heroObject);
  Frames(2);
  EXPECT_FALSE(detector->CanSeeHero());
}

// The five actions read zones and detectors into bools, false where there is nothing to read.
TEST_F(LineOfSightTest, ActionsStoreWhatZonesAndDetectorsKnow) {
  SceneObject& enemy = detector->Object();
  SceneObject& other = Enemy(Vec2(0.0f, 10.0f));
  SceneObject& a = Zone(enemy, "Alert Range A");
  AlertRange& rangeA = a.AddComponent<AlertRange>();
  a.SetActive(true);
  SceneObject& b = Zone(enemy, "Alert Range B");
  AlertRange& rangeB = b.AddComponent<AlertRange>();
  b.SetActive(true);
  // Neither zone has colliders, so physics leaves these flags alone. A starts true and B false,
  // which lets the results show which zone an action has read.
  rangeA.isHeroInRange = true;
  heroObject->Transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  engine::Machine& m = enemy.AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Sense", "startState": "Look",
      "variables": [{"type": "gameObject", "name": "range"}, {"type": "gameObject", "name": "plain"},
        {"type": "gameObject", "name": "self"},
        {"type": "bool", "name": "byName"}, {"type": "bool", "name": "byNameB"}, {"type": "bool", "name": "checked"},
        {"type": "bool", "name": "checkedPlain"}, {"type": "bool", "name": "canSee"}, {"type": "bool", "name": "seen"},
        {"type": "bool", "name": "seenPlain"}],
      "states": [{"name": "Look", "actions": [
        {"type": "FindAlertRange", "fields": {"storeResult": {"var": "range"}, "childName": "Alert Range B"}},
        {"type": "CheckAlertRangeByName", "fields": {"storeResult": {"var": "byName"}, "childName": "", "everyFrame": true}},
        {"type": "CheckAlertRangeByName", "fields": {"storeResult": {"var": "byNameB"}, "childName": "Alert Range B"}},
        {"type": "CheckAlertRange", "fields": {"alertRange": {"var": "range"}, "storeResult": {"var": "checked"}, "everyFrame": true}},
        {"type": "CheckAlertRange", "fields": {"alertRange": {"var": "plain"}, "storeResult": {"var": "checkedPlain"}}},
        {"type": "CheckCanSeeHero", "fields": {"storeResult": {"var": "canSee"}, "everyFrame": true}},
        {"type": "GetCanSeeHero", "fields": {"lineOfSightDetector": {"var": "self"}, "storeResult": {"var": "seen"}, "everyFrame": true}},
        {"type": "GetCanSeeHero", "fields": {"lineOfSightDetector": {"var": "plain"}, "storeResult": {"var": "seenPlain"}}}]}]})"))
      << testing::PrintToString(log.Texts());
  // Set before the first frame, as the start state reads them at once. The object "plain" has
  // neither zone nor detector and must yield false. The variable "range" is filled by the first
  // action in the list, ahead of the checks that use it.
  m.Variables().SetGameObject("plain", &other);
  m.Variables().SetGameObject("self", &enemy);
  Frames(2);
  engine::VariableTable& v = m.Variables();
  EXPECT_EQ(v.GetGameObject("range"), &b);
  EXPECT_TRUE(v.GetBool("byName")) << "an empty name takes the first child with a zone";
  EXPECT_FALSE(v.GetBool("byNameB"));
  // The variable holds zone B, whose flag is still false. Zone A being true must not leak into
  // this result.
  EXPECT_FALSE(v.GetBool("checked"));
  EXPECT_FALSE(v.GetBool("checkedPlain"));
  EXPECT_TRUE(v.GetBool("canSee"));
  EXPECT_TRUE(v.GetBool("seen"));
  EXPECT_FALSE(v.GetBool("seenPlain"));
  // Both flags are swapped and a wall covering x = 1 to 2 is put before the hero at 3. Actions
  // marked to run every frame must all change their answers.
  rangeB.isHeroInRange = true;
  rangeA.isHeroInRange = false;
  LineOfSightTest::Block(Vec2(1.5f, 0.0f), 8);
  Frames(2);
  EXPECT_FALSE(v.GetBool("byName"));
  EXPECT_TRUE(v.GetBool("checked")) << "every frame";
  EXPECT_FALSE(v.GetBool("canSee"));
  EXPECT_FALSE(v.GetBool("seen"));
  // The log was cleared at the end of SetUp, so an empty one shows that reading from an object
  // with no zone or detector raises no complaint.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{});
}

}  // namespace
