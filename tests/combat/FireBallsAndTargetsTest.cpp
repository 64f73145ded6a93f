/*
 * Checks pieces of boss fights through physics, the object pool and state-machine actions: fire
 * balls that drift, hit terrain and shrink away, jars that fall, break and release an enemy, and
 * zones that list who is inside and pick a target. Balls and jars are spawned from a template, set
 * up by an action, advanced by frames and then expected back in the pool. The zone tests rely on
 * arrival order, because it decides ties and the index that a random draw picks.
 */
#include "combat/GrimmballControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DirevaruvaEnemyList.h"
#include "combat/HealthManager.h"
#include "combat/SpawnJarControl.h"
#include "combat/ZavirEnemyRange.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A power of two, so frame times add up without rounding: four frames are exactly 0.5 s, the
// ball's shrink time.
constexpr double Eighth = 0.125;

// No gravity, the master pool, and a "Boss" object whose machine runs one action on demand.
class BossPiecesTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    // With gravity off, the drift test can check a ball's height to within 1e-4.
    engine::Physics2D::SetGravity(Vec2(0.0f, 0.0f));
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }

  // Runs a state holding `type` with `fields` on a "Boss" object; the machine has the object
  // variables "stored", "prefab" and "target".
  engine::Machine& Run(const std::string& type, const std::string& fields, SceneObject* stored,
                       SceneObject* prefab = nullptr) {
    // Each call makes a new "Boss", so the objects an action works on are handed over through
    // variables, set before the frame that runs it.
    SceneObject& o = SceneObject::Create("Boss");
    engine::Machine& m = o.AddComponent<engine::Machine>();
    EXPECT_TRUE(m.LoadFromJson(R"({"name": "Attack", "startState": "Go", "variables": [
        {"type": "gameObject", "name": "stored"}, {"type": "gameObject", "name": "prefab"},
        {"type": "gameObject", "name": "target"}],
        "states": [{"name": "Go", "actions": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}]}"))
        << testing::PrintToString(log.Texts());
    m.Variables().SetGameObject("stored", stored);
    m.Variables().SetGameObject("prefab", prefab);
    Frames(1);
    return m;
  }

  // A pooled ball with a weightless dynamic body, a trigger circle and its two flames.
  GrimmballControl& Ball(Vec3 at) {
    // The template is built on the first call of a test and then reused; the pool can hand back a
    // returned ball only if both spawns use the same template.
    if (ballPrefab == nullptr) {
      SceneObject& t = Template("Fire Ball", true);
      t.AddComponent<engine::CircleShape>().SetRadius(0.5f);
      t.Get<engine::CircleShape>()->SetTrigger(true);
      GrimmballControl& ball = t.AddComponent<GrimmballControl>();
      for (const char* name : {"Flame", "Smoke"}) {
        SceneObject& child = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
        child.Transform().SetParent(&t.Transform());
        // The emitters do not start by themselves, so a playing flame shows that the ball started
        // it.
        child.AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
      }
      ball.ptFlame = t.Transform().Child(0)->Object().Get<engine::ParticleEmitter>();
      ball.ptSmoke = t.Transform().Child(1)->Object().Get<engine::ParticleEmitter>();
      ballPrefab = &t;
    }
    return *ObjectPoolExtensions::Spawn(ballPrefab->Get<GrimmballControl>(), at);
  }

  // std::to_string writes a float as a plain decimal such as 3.000000, which is valid JSON. The
  // action's frame has already passed when this returns.
  void FireByAction(GrimmballControl& ball, float tweenY, float force) {
    Run("FireZavirBall",
        R"("storedObject": {"var": "stored"}, "tweenY": )" + std::to_string(tweenY) + R"(, "force": )" +
            std::to_string(force),
        &ball.Object());
  }

  SceneObject* ballPrefab = nullptr;
};

// The draw alters the drift but not TweenY: the ball rises 3.1 from y 10 to 13.1 while TweenY
// still reads 3. The frames run add up to more than the 0.7 s of drift, so the landing is
// included.
TEST_F(BossPiecesTest, FireBallDriftsByItsTweenWhileItsForcePushesItSideways) {
  GrimmballControl& ball = Ball(Vec3(0.0f, 10.0f, 0.0f));
  EXPECT_FALSE(ball.hit);
  EXPECT_TRUE(ball.ptFlame->IsPlaying());
  engine::Random::Script({0.75f});  // drift 3 + 0.1
  FireByAction(ball, 3.0f, 10.0f);
  EXPECT_FLOAT_EQ(ball.Force(), 10.0f);
  EXPECT_FLOAT_EQ(ball.TweenY(), 3.0f);
  Frames(2);
  const float pushed = ball.body->Velocity().x;
  EXPECT_GT(pushed, 0.0f);

  // A second launch while flying neither draws a new drift nor restarts the tween.
  engine::Random::Script({0.0f});
  ball.Fire();
  EXPECT_EQ(engine::Random::ScriptRemaining(), 1);
  engine::Random::ClearScript();
  Frames(40);
  EXPECT_NEAR(ball.Transform().Position().y, 13.1f, 1e-4f) << "0.7 s of drift, landed exactly";
  EXPECT_GT(ball.body->Velocity().x, pushed) << "the force goes on after the drift";
  EXPECT_FALSE(ball.hit);
}

// The boxes stand far away and the trigger handler is called by hand, so the contact moment is
// exact. Contact slows the ball once and each frame once more: after three frames 8 x 0.85^4 is
// about 4.18, and the scale is 1 - 0.375 / 0.5 = 0.25. The fourth frame reaches 0.5 s and returns
// it.
TEST_F(BossPiecesTest, FireBallTouchingTerrainShrinksWhileSlowingThenReturnsToThePool) {
  GrimmballControl& ball = Ball(Vec3(0.0f, 0.0f, 0.0f));
  FireByAction(ball, 0.0f, 0.0f);
  SceneObject& water = Box("Water", {20, 0}, {1, 1}, 4, true);
  SceneObject& wall = Box("Wall", {40, 0}, {1, 1}, 8);
  ball.OnTriggerBegin(*water.Get<engine::Shape2D>());
  EXPECT_FALSE(ball.hit) << "only terrain stops it";

  ball.body->SetVelocity(Vec2(8.0f, 0.0f));
  ball.OnTriggerBegin(*wall.Get<engine::Shape2D>());
  EXPECT_TRUE(ball.hit);
  EXPECT_FALSE(ball.col->Enabled());
  EXPECT_FALSE(ball.ptFlame->IsPlaying());
  EXPECT_FALSE(ball.ptSmoke->IsPlaying());
  EXPECT_NEAR(ball.body->Velocity().x, 8.0f * 0.85f, 1e-4f);
  ball.OnTriggerBegin(*wall.Get<engine::Shape2D>());
  EXPECT_NEAR(ball.body->Velocity().x, 8.0f * 0.85f, 1e-4f) << "a shrinking ball is not hit again";

  // Eighth-second frames: slowed on each frame until half a second has passed.
  Frames(3, Eighth);
  EXPECT_NEAR(ball.body->Velocity().x, 8.0f * 0.85f * 0.85f * 0.85f * 0.85f, 1e-4f);
  EXPECT_TRUE(ObjectPool::IsSpawned(&ball.Object()));
  EXPECT_NEAR(ball.Transform().LocalScale().x, 0.25f, 1e-4f) << "three quarters of the linear shrink";
  Frames(1, Eighth);
  EXPECT_FALSE(ObjectPool::IsSpawned(&ball.Object()));

  // Back from the pool it is whole and idle again.
  GrimmballControl& again = Ball(Vec3(0.0f, 0.0f, 0.0f));
  // The pool hands back the same ball, so what the hit changed must have been reset on the way.
  EXPECT_EQ(&again, &ball);
  EXPECT_FALSE(again.hit);
  EXPECT_TRUE(again.col->Enabled());
  EXPECT_EQ(again.Transform().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(again.Force(), 0.0f);
}

// At 20 units a second, 20 frames cover up to 8 units, enough to reach the wall at x 6. A speed
// below 17 means that more than the first slowing has happened.
TEST_F(BossPiecesTest, FireBallFlyingIntoTerrainThroughPhysicsShrinks) {
  Box("Wall", {6, 0}, {1, 4}, 8);
  GrimmballControl& ball = Ball(Vec3(0.0f, 0.0f, 0.0f));
  FireByAction(ball, 0.0f, 0.0f);
  ball.body->SetVelocity(Vec2(20.0f, 0.0f));
  Frames(20);
  EXPECT_TRUE(ball.hit);
  EXPECT_LT(ball.body->Velocity().x, 20.0f * 0.85f) << "slowing since it met the wall";
  Frames(30);
  EXPECT_FALSE(ObjectPool::IsSpawned(&ball.Object()));
}

// The action's frame and 490 more are still within the life of about ten seconds; 20 further
// frames are past it. The last 30 frames, 0.6 s, cover the half-second shrink.
TEST_F(BossPiecesTest, FireBallThatFliesItsWholeLifeShrinksByItself) {
  GrimmballControl& ball = Ball(Vec3(0.0f, 0.0f, 0.0f));
  FireByAction(ball, 0.0f, 1.0f);
  Frames(490);
  EXPECT_FALSE(ball.hit) << "9.8 s";
  Frames(20);
  EXPECT_TRUE(ball.hit) << "10.2 s";
  Frames(30);
  EXPECT_FALSE(ObjectPool::IsSpawned(&ball.Object()));
}

// Follows one jar from the pool and back: it waits hidden for half a second, drops spinning,
// breaks at y 94.55 and stays spawned for two more seconds. Of the spawn position just x is kept;
// y becomes 106.52 and z 0.01.
TEST_F(BossPiecesTest, JarBreaksExactlyAtItsFloorAndReleasesItsEnemyAsABoss) {
  engine::Machine& shake = CameraShake();
  SceneObject& cams = SceneObject::Create("_GameCameras");
  cams.AddComponent<GameCameras>().cameraShakeFSM = &shake;
  SceneObject& strike = Template("Strike Nail R");
  SceneObject& enemyPrefab = Template("Ostrel");
  // The template has 100 hit points, so finding 7 on the released enemy shows that the jar's own
  // value replaced them.
  enemyPrefab.AddComponent<HealthManager>().hp = 100;

  SceneObject& t = Template("Jar", true);
  t.AddComponent<engine::CircleShape>().SetRadius(0.6f);
  t.AddComponent<engine::SpriteDraw>();
  SpawnJarControl& proto = t.AddComponent<SpawnJarControl>();
  proto.strikeNailR = &strike;
  engine::Random::Script({0.0f});
  SceneObject& jarObject = *ObjectPoolExtensions::Spawn(&t, Vec3(12.0f, 0.0f, 5.0f));
  SpawnJarControl& jar = *jarObject.Get<SpawnJarControl>();
  EXPECT_EQ(jarObject.Transform().Position(), Vec3(12.0f, 106.52f, 0.01f));
  EXPECT_FALSE(jar.col->Enabled());
  EXPECT_FALSE(jar.sprite->Enabled());
  Run("SetSpawnJarContents",
      R"("storedObject": {"var": "stored"}, "enemyPrefab": {"var": "prefab"}, "enemyHealth": 7)", &jarObject,
      &enemyPrefab);
  EXPECT_EQ(jar.enemyToSpawn.Get(), &enemyPrefab);
  EXPECT_EQ(jar.enemyHealth, 7);

  Frames(25);
  EXPECT_TRUE(jar.col->Enabled()) << "dropping after half a second";
  EXPECT_TRUE(jar.sprite->Enabled());
  EXPECT_FLOAT_EQ(jar.body->AngularVelocity(), 300.0f);

  // The camera shake marks the break. Keeping the height from before each frame shows that the jar
  // was still above the floor one frame earlier and was set exactly onto it, not left somewhere
  // below.
  float before = jarObject.Transform().Position().y;
  int frames = 0;
  while (Heard(shake) == 0 && frames < 100) {
    before = jarObject.Transform().Position().y;
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Heard(shake), 1);
  EXPECT_GT(before, 94.55f) << "the frame before the break was still above the floor";
  EXPECT_EQ(jarObject.Transform().Position().y, 94.55f);
  EXPECT_FALSE(jar.col->Enabled());
  EXPECT_FALSE(jar.sprite->Enabled());
  EXPECT_EQ(jar.body->Velocity(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(jar.body->AngularVelocity(), 0.0f);
  const std::vector<SceneObject*> strikes = Spawned(&strike);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->Transform().Position(), jarObject.Transform().Position());
  const std::vector<SceneObject*> enemies = Spawned(&enemyPrefab);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->Transform().Position(), Vec3(12.0f, 94.55f, 0.01f));
  EXPECT_EQ(enemies[0]->Get<HealthManager>()->hp, 7);
  EXPECT_EQ(enemies[0]->tag, "Boss");

  // 99 frames are 1.98 s and 101 are 2.02 s, one on each side of the two seconds.
  Frames(99);
  EXPECT_TRUE(ObjectPool::IsSpawned(&jarObject));
  Frames(2);
  EXPECT_FALSE(ObjectPool::IsSpawned(&jarObject)) << "back in the pool two seconds after the break";
}

// This jar has no sprite, strike effect or enemy, and the test makes no camera object; it must
// still land, break and return to the pool without them.
TEST_F(BossPiecesTest, EmptyJarBreaksAndReleasesNothing) {
  SceneObject& t = Template("Jar", true);
  t.AddComponent<engine::CircleShape>().SetRadius(0.6f);
  t.AddComponent<SpawnJarControl>();
  SceneObject& jarObject = *ObjectPoolExtensions::Spawn(&t, Vec3(0.0f, 0.0f, 0.0f));
  Frames(60);
  EXPECT_EQ(jarObject.Transform().Position().y, 94.55f);
  Frames(110);
  EXPECT_FALSE(ObjectPool::IsSpawned(&jarObject));
}

// A zone at the origin; visitors are kinematic boxes that arrive one frame apart.
class TargetListTest : public BossPiecesTest {
 protected:
  template <class T>
  T& Zone() {
    SceneObject& zone = Box("Zone", {0, 0}, {40, 40}, 0, true);
    return zone.AddComponent<T>();
  }
  // The frame after each visitor fixes the order of arrival, and with it the order of the list.
  SceneObject& Visitor(const std::string& name, Vec2 at) {
    SceneObject& o = Box(name, at, {0.5f, 0.5f}, 11, false, true, engine::BodyType2D::Kinematic);
    Frames(1);
    return o;
  }
};

// First and Second are both 6 units from the origin, and the earlier arrival wins the tie. Hidden
// is nearer at 4, but the pillar at x -2 stands in the line to it.
TEST_F(TargetListTest, NearestTargetIsTheFirstOfEqualsInClearView) {
  ZavirEnemyRange& range = Zone<ZavirEnemyRange>();
  Frames(1);
  EXPECT_FALSE(range.IsEnemyInRange());
  EXPECT_EQ(range.GetTarget(), nullptr);
  Box("Pillar", {-2, 0}, {1, 4}, 8);
  SceneObject& hidden = Visitor("Hidden", {-4, 0});
  SceneObject& first = Visitor("First", {6, 0});
  SceneObject& second = Visitor("Second", {0, 6});
  SceneObject& far = Visitor("Far", {9, 9});
  ASSERT_EQ(range.enemyList.size(), 4u);
  EXPECT_TRUE(range.IsEnemyInRange());
  EXPECT_EQ(range.GetTarget(), &first) << "the hidden one is nearest but behind terrain";

  first.SetActive(false);
  EXPECT_EQ(range.GetTarget(), &second);
  EXPECT_EQ(range.enemyList.size(), 3u) << "inactive entries are dropped";
  engine::Destroy(second);
  Frames(1);
  EXPECT_EQ(range.GetTarget(), &far);
  EXPECT_EQ(range.enemyList.size(), 2u);
  // Moved to x -9, the last visible visitor is behind the pillar too. Being in range asks just for
  // an entry in the list, while a target also needs a clear line.
  far.Get<engine::Body2D>()->SetPosition({-9, 0});
  Frames(1);
  EXPECT_EQ(range.GetTarget(), nullptr) << "everything left is behind the pillar";
  EXPECT_TRUE(range.IsEnemyInRange());
  (void)hidden;
}

// The squared distance is 90000 from x and 10000 from z. The entry is put in by hand, as it is too
// far away to enter the zone.
TEST_F(TargetListTest, NearestTargetIgnoresEntriesBeyondTheSearchDistance) {
  ZavirEnemyRange& range = Zone<ZavirEnemyRange>();
  SceneObject& remote = SceneObject::Create("Remote");
  remote.Transform().SetPosition(Vec3(300.0f, 0.0f, 100.0f));  // squared distance 100000
  range.enemyList.emplace_back(&remote);
  EXPECT_EQ(range.GetTarget(), nullptr);
}

TEST_F(TargetListTest, EntryOnTheZonesOwnPointIsInClearView) {
  ZavirEnemyRange& range = Zone<ZavirEnemyRange>();
  Box("Floor", {0, -1}, {10, 1}, 8);
  SceneObject& onPoint = SceneObject::Create("On Point");
  range.enemyList.emplace_back(&onPoint);
  Frames(1);
  EXPECT_EQ(range.GetTarget(), &onPoint) << "a line of no length meets no terrain";
}

// The list holds one entry for each collider, not for each object. Removing all entries of the
// object at the first exit would lose a target that is still partly inside.
TEST_F(TargetListTest, ObjectWithTwoCollidersStaysUntilBothHaveLeft) {
  ZavirEnemyRange& range = Zone<ZavirEnemyRange>();
  SceneObject& twin = Box("Twin", {5, 0}, {0.5f, 0.5f}, 11, false, true, engine::BodyType2D::Kinematic);
  engine::BoxShape& second = twin.AddComponent<engine::BoxShape>();
  second.SetSize({0.5f, 0.5f});
  second.SetOffset({1.0f, 0.0f});
  Frames(2);
  ASSERT_EQ(range.enemyList.size(), 2u);
  twin.Get<engine::BoxShape>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(range.enemyList.size(), 1u);
  EXPECT_TRUE(range.IsEnemyInRange());
  second.SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(range.IsEnemyInRange());
}

TEST_F(TargetListTest, RandomTargetActionStoresADrawnEntryOrNoneForAGoneOne) {
  DirevaruvaEnemyList& list = Zone<DirevaruvaEnemyList>();
  Frames(1);
  const std::string fields = R"("listHolder": {"option": 1, "gameObject": {"var": "stored"}}, "storeTarget": {"var": "target"})";
  EXPECT_EQ(Run("DirevaruvaEnemyList.GetEnemyTarget", fields, &list.Object()).Variables().GetGameObject("target"),
            nullptr)
      << "an empty list has no target";
  SceneObject& a = Visitor("A", {3, 0});
  SceneObject& b = Visitor("B", {0, 3});
  SceneObject& c = Visitor("C", {-3, 0});
  engine::Random::Script({0.5f});
  EXPECT_EQ(Run("DirevaruvaEnemyList.GetEnemyTarget", fields, &list.Object()).Variables().GetGameObject("target"), &b);
  engine::Random::Script({0.9f});
  EXPECT_EQ(list.GetTarget(), &c);
  // A destroyed entry stays in the list and comes back as none.
  const engine::Ref<SceneObject> gone(&a);
  engine::Destroy(a);
  Frames(1);
  // Destroying A has taken it out of the list, so a reference to it is put back by hand as the
  // third entry. The draw of 0.99 gives 2.97, index 2, and lands on it.
  list.enemyList.push_back(gone);
  engine::Random::Script({0.99f});
  ASSERT_EQ(list.enemyList.size(), 3u);
  EXPECT_EQ(Run("DirevaruvaEnemyList.GetEnemyTarget", fields, &list.Object()).Variables().GetGameObject("target"),
            nullptr);
}

}  // namespace
