// The side checks and the ray check on real physics: which sides probe, in which phase, what
// counts as a hit, and when the ray casts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "actions/contacts/CheckCollisionSide.h"
#include "actions/contacts/CheckCollisionSideEnter.h"
#include "actions/contacts/RayCast2dV2.h"
#include "actions/contacts/SideProbe.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "tests/actions/ContactActionsKit.h"

namespace {

using actionstest::Note;
using actionstest::Notes;
using engine::BoolParam;
using engine::SceneObject;
using engine::Vec2;

class SideChecksTest : public actionstest::ContactActionsTest {
 protected:
  // A 10 x 1 floor on `layer` with its top at y = 0.5, and a 1 x 1 enemy falling onto it
  // from 0.1 above (under gravity).
  SceneObject& FloorAndEnemy(int layer = 8) {
    Box("Floor", Vec2(0, 0), Vec2(10, 1), layer);
    SceneObject& enemy = Box("Enemy_1", Vec2(0, 1.1f), Vec2(1, 1), 0, false, true);
    enemy.Get<engine::Body2D>()->SetGravityScale(1.0f);
    return enemy;
  }

  template <class A>
  static void GiveAllSides(A& check) {
    check.topHit = BoolParam(false);
    check.rightHit = BoolParam(false);
    check.bottomHit = BoolParam(false);
    check.leftHit = BoolParam(false);
    check.topHitEvent = engine::EventRef("TOP");
    check.rightHitEvent = engine::EventRef("RIGHT");
    check.bottomHitEvent = engine::EventRef("BOTTOM");
    check.leftHitEvent = engine::EventRef("LEFT");
    check.ignoreTriggers = BoolParam(false);
  }
};

constexpr std::initializer_list<const char*> kSides = {"TOP", "RIGHT", "BOTTOM", "LEFT"};

// The rays of each side run along it in the probing order, from the collider's bounds.
TEST_F(SideChecksTest, RayOriginsFollowEachSideInOrder) {
  const engine::Bounds bounds = engine::Bounds::FromMinMax(engine::Vec3(-1, -2, 0), engine::Vec3(3, 4, 0));
  const auto origins = contacts::SideRayOrigins(bounds);
  const std::array<contacts::SideOrigins, 4> expected = {{
      {Vec2(-1, 4), Vec2(1, 4), Vec2(3, 4)},
      {Vec2(3, 4), Vec2(3, 1), Vec2(3, -2)},
      {Vec2(3, -2), Vec2(1, -2), Vec2(-1, -2)},
      {Vec2(-1, -2), Vec2(-1, 1), Vec2(-1, 4)},
  }};
  EXPECT_EQ(origins, expected);
}

// Landing on the terrain: the bottom touches, once per contact although all three of its rays
// would hit (the first ray ends the side); the other sides are cleared.
TEST_F(SideChecksTest, EnterCheckReportsTheBottomOnceWhenLandingOnTerrain) {
  SceneObject& enemy = FloorAndEnemy();
  auto& check = Listening<CheckCollisionSideEnter>(enemy, kSides);
  GiveAllSides(check);
  check.topHit = BoolParam(true);
  Frames(30);
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_EQ(Notes()[0].event, "BOTTOM");
  EXPECT_TRUE(check.bottomHit.Value());
  EXPECT_FALSE(check.topHit.Value());
  EXPECT_FALSE(check.leftHit.Value());
  EXPECT_FALSE(check.rightHit.Value());
}

// Off the "Terrain" layer the contact does not count, unless the check is told to probe that
// layer.
TEST_F(SideChecksTest, EnterCheckOffTheTerrainLayerNeedsOtherLayer) {
  struct Row {
    const char* name;
    bool otherLayer;
    int otherLayerNumber;
    bool bottom;
    size_t notes;
  };
  const Row rows[] = {{"terrain only", false, 0, true, 0}, {"probing layer 11", true, 11, true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Notes().clear();
    SceneObject& enemy = FloorAndEnemy(11);
    auto& check = Listening<CheckCollisionSideEnter>(enemy, kSides);
    GiveAllSides(check);
    // Left as they were unless the check probes.
    check.topHit = BoolParam(true);
    check.bottomHit = BoolParam(true);
    check.otherLayer = row.otherLayer;
    check.otherLayerNumber = row.otherLayerNumber;
    Frames(30);
    EXPECT_EQ(Notes().size(), row.notes);
    EXPECT_EQ(check.bottomHit.Value(), row.bottom);
    EXPECT_EQ(check.topHit.Value(), !row.otherLayer);
    engine::DestroyNow(enemy);
    engine::DestroyNow(*engine::World::FindByName("Floor"));
  }
}

// With only the bottom event given, the other sides are not probed: their stored bools keep
// the values they had, where a probe would have cleared them.
TEST_F(SideChecksTest, StayCheckProbesOnlyTheGivenSides) {
  SceneObject& enemy = FloorAndEnemy();
  auto& check = Listening<CheckCollisionSide>(enemy, kSides);
  for (BoolParam* hit : {&check.topHit, &check.rightHit, &check.bottomHit, &check.leftHit}) {
    *hit = BoolParam::None();
    hit->value = false;
  }
  check.topHit.value = true;
  check.leftHit.value = true;
  check.bottomHitEvent = engine::EventRef("BOTTOM");
  check.ignoreTriggers = BoolParam(false);
  Frames(30);
  EXPECT_FALSE(Notes().empty());
  for (const Note& n : Notes()) EXPECT_EQ(n.event, "BOTTOM");
  EXPECT_TRUE(check.bottomHit.value);
  EXPECT_TRUE(check.topHit.value);
  EXPECT_TRUE(check.leftHit.value);
  EXPECT_FALSE(check.rightHit.value);
}

// Resting on the floor the bottom reports every frame (and on every stay contact); lifted off,
// one more probe clears it and the reports stop.
TEST_F(SideChecksTest, StayCheckRepeatsEveryFrameUntilNoSideTouches) {
  SceneObject& enemy = FloorAndEnemy();
  auto& check = Listening<CheckCollisionSide>(enemy, kSides);
  GiveAllSides(check);
  Frames(20);
  const int start = Frame();
  Frames(5);
  std::vector<int> frames = FramesOf("BOTTOM", start);
  for (int f = 1; f <= 5; ++f) EXPECT_NE(std::find(frames.begin(), frames.end(), f), frames.end()) << "frame " << f;
  EXPECT_TRUE(check.bottomHit.Value());
  enemy.Get<engine::Body2D>()->SetGravityScale(0.0f);
  enemy.Get<engine::Body2D>()->SetVelocity(Vec2(0, 0));
  enemy.Transform().SetPosition(engine::Vec3(0, 3, 0));
  Frames(1);
  EXPECT_FALSE(check.bottomHit.Value());
  Notes().clear();
  Frames(5);
  EXPECT_TRUE(Notes().empty());
}

// A trigger under the enemy counts unless triggers are ignored. The enemy lands on a floor of
// layer 0; the rays probe layer 12, where only a narrow sensor lies under the enemy's middle.
TEST_F(SideChecksTest, IgnoreTriggersSkipsTriggerColliders) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "counted");
    Notes().clear();
    SceneObject& enemy = FloorAndEnemy(0);
    SceneObject& sensor = Box("Sensor", Vec2(0, 0.5f), Vec2(0.6f, 0.1f), 12, true);
    auto& check = Listening<CheckCollisionSideEnter>(enemy, kSides);
    GiveAllSides(check);
    check.otherLayer = true;
    check.otherLayerNumber = 12;
    check.ignoreTriggers = BoolParam(ignore);
    Frames(30);
    EXPECT_EQ(check.bottomHit.Value(), !ignore);
    EXPECT_FALSE(check.leftHit.Value());
    EXPECT_EQ(Notes().size(), ignore ? 0u : 1u);
    engine::DestroyNow(enemy);
    engine::DestroyNow(sensor);
    engine::DestroyNow(*engine::World::FindByName("Floor"));
  }
}

class RayCastTest : public actionstest::ContactActionsTest {
 protected:
  // A caster on `owner` from the owner along +x, with every output given; "HIT" leads to the
  // state "Struck".
  static RayCast2dV2& Caster(SceneObject& owner) {
    engine::Machine& m = MachineOn(owner);
    engine::State& listen = m.AddState("Listen");
    listen.AddTransition("HIT", "Struck");
    m.AddState("Struck");
    auto& ray = listen.Add<RayCast2dV2>();
    ray.Reset();
    ray.fromGameObject = engine::OwnerObject::Owner();
    ray.direction = engine::Vec2Param(Vec2(1, 0));
    ray.storeDidHit = BoolParam(false);
    ray.storeHitObject = engine::ObjectParam(engine::Ref<SceneObject>());
    ray.storeHitPoint = engine::Vec2Param(Vec2());
    ray.storeHitNormal = engine::Vec2Param(Vec2());
    ray.storeHitDistance = engine::FloatParam(0.0f);
    ray.storeDistance = engine::FloatParam(0.0f);
    return ray;
  }
};

// A hit stores the object, point, normal, the fraction and the distance, becomes the machine's
// last ray hit and sends the hit event.
TEST_F(RayCastTest, AHitStoresWhatItStruck) {
  SceneObject& target = Box("Wall", Vec2(5, 0), Vec2(1, 1));
  SceneObject& owner = SceneObject::Create("Enemy_1");
  RayCast2dV2& ray = Caster(owner);
  ray.distance = engine::FloatParam(10.0f);
  ray.repeatInterval = engine::IntParam(0);
  ray.hitEvent = engine::EventRef("HIT");
  Frames(2);
  EXPECT_TRUE(ray.storeDidHit.Value());
  EXPECT_EQ(ray.storeHitObject.Get(), &target);
  EXPECT_NEAR(ray.storeHitPoint.Value().x, 4.5f, 1e-4f);
  EXPECT_NEAR(ray.storeHitNormal.Value().x, -1.0f, 1e-4f);
  EXPECT_NEAR(ray.storeDistance.Value(), 4.5f, 1e-4f);
  EXPECT_NEAR(ray.storeHitDistance.Value(), 0.45f, 1e-4f);
  EXPECT_EQ(owner.Get<engine::Machine>()->LastRayHit2D().collider.Get(), target.Get<engine::Shape2D>());
  EXPECT_EQ(owner.Get<engine::Machine>()->ActiveStateName(), "Struck");
}

// Entry casts; the countdown starts with the entry frame's own per-frame call, so the next
// casts come two frames later and then every third frame.
TEST_F(RayCastTest, RepeatIntervalThreeCastsOnEveryThirdFrame) {
  Box("Wall", Vec2(5, 0), Vec2(1, 1));
  SceneObject& owner = SceneObject::Create("Enemy_1");
  RayCast2dV2& ray = Caster(owner);
  ray.repeatInterval = engine::IntParam(3);
  engine::Machine& m = *owner.Get<engine::Machine>();
  std::vector<int> casts;
  for (int f = 0; f < 10; ++f) {
    Frames(1);
    if (m.LastRayHit2D()) casts.push_back(f);
    m.LastRayHit2D() = engine::RayHit2D();
  }
  // The machine starts (and casts) in frame 0.
  EXPECT_EQ(casts, (std::vector<int>{0, 2, 5, 8}));
}

// Below 0 the ray has no length limit; at 0 it never casts and its outputs keep their values.
TEST_F(RayCastTest, DistanceMinusOneIsUnlimitedAndZeroNeverCasts) {
  SceneObject& target = Box("Wall", Vec2(500, 0), Vec2(1, 1));
  struct Row {
    const char* name;
    float distance;
    bool hit;
  };
  const Row rows[] = {{"default 100", 100.0f, false}, {"-1", -1.0f, true}, {"0", 0.0f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& owner = SceneObject::Create("Enemy_1");
    RayCast2dV2& ray = Caster(owner);
    ray.distance = engine::FloatParam(row.distance);
    ray.storeDidHit = BoolParam(true);
    ray.storeDistance = engine::FloatParam(-7.0f);
    Frames(3);
    const bool cast = row.distance != 0.0f;
    EXPECT_EQ(ray.storeDidHit.Value(), cast ? row.hit : true);
    EXPECT_FLOAT_EQ(ray.storeDistance.Value(), row.hit ? 499.5f : -7.0f);
    EXPECT_EQ(bool(owner.Get<engine::Machine>()->LastRayHit2D()), row.hit);
    engine::DestroyNow(owner);
  }
  (void)target;
}

// In self space the direction turns with the origin object; in world space it does not.
TEST_F(RayCastTest, SelfSpaceTurnsTheDirectionWithTheOrigin) {
  SceneObject& above = Box("Ceiling", Vec2(0, 5), Vec2(1, 1));
  SceneObject& ahead = Box("Wall", Vec2(5, 0), Vec2(1, 1));
  for (engine::Space space : {engine::Space::Self, engine::Space::World}) {
    SCOPED_TRACE(space == engine::Space::Self ? "self" : "world");
    SceneObject& owner = SceneObject::Create("Enemy_1");
    owner.Transform().SetEuler(engine::Vec3(0, 0, 90));
    RayCast2dV2& ray = Caster(owner);
    ray.space = space;
    ray.repeatInterval = engine::IntParam(0);
    Frames(2);
    EXPECT_EQ(ray.storeHitObject.Get(), space == engine::Space::Self ? &above : &ahead);
    engine::DestroyNow(owner);
  }
}

}  // namespace
