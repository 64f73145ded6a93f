/*
 * Checks how objects are thrown: copies spawned from a template, the children of a parent, or a
 * single object in place. Random draws are scripted, each taking the next value from 0 to 1 and
 * spreading it over its range, so the order of the values fixes the order of the draws. A
 * remainder of zero shows that the whole script was used. Bodies have no gravity, which keeps the
 * launch velocity unchanged for the comparison.
 */
#include "foundation/FlingUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "tests/support/TestWorld.h"

// Copies of a template carry registered components only, and the 2D body is not registered
// yet; this one gives each copy its body when the copy is created.
class DebrisBody final : public engine::Component {
 protected:
  void OnCreate() override {
    // The check avoids adding a second body to an object that already has one.
    if (Object().Get<engine::Body2D>() == nullptr) Object().AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  }
};

REFLECT_TYPE(DebrisBody, engine::Component) {}

namespace {

class FlingUtilsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Spawning goes through this pool, and the object's name appears in the warning one test looks
    // for.
    engine::SceneObject::Create("_GameManager").AddComponent<ObjectPool>();
  }
  void TearDown() override {
    // The script is shared by the whole program, so values left over from one test would otherwise
    // feed the next one's draws.
    engine::Random::ClearScript();
    EngineTest::TearDown();
  }

  // Makes the object to copy in the asset scene, apart from the active scene. Without a body, its
  // copies draw no speed or angle.
  engine::SceneObject& Template(const char* name, bool withBody) {
    engine::SceneObject& t = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    if (withBody) t.AddComponent<DebrisBody>();
    return t;
  }
};

// Compares with a tolerance because velocity comes from speed and angle, and the cosine of 90
// degrees is not exactly zero in floating point. The object must have a body.
void ExpectVelocity(const engine::SceneObject& o, engine::Vec2 expected) {
  const engine::Vec2 v = o.Get<engine::Body2D>()->Velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-4f);
  EXPECT_NEAR(v.y, expected.y, 1e-4f);
}

TEST_F(FlingUtilsTest, SpawnDrawsCountThenOffsetsThenSpeedAndAngle) {
  engine::SceneObject& debris = Template("Debris", true);
  engine::SceneObject& point = engine::SceneObject::Create("point");
  point.Transform().SetPosition({10.0f, 0.0f, 0.0f});
  FlingUtils::Config config;
  config.Prefab = &debris;
  config.SpeedMin = 10.0f;
  config.SpeedMax = 20.0f;
  config.AngleMin = 0.0f;
  config.AngleMax = 180.0f;
  config.OriginVariationX = 1.0f;
  config.OriginVariationY = 0.5f;
  config.AmountMin = 2;
  config.AmountMax = 3;
  // count 2; copy 1: x +0.5, y 0, speed 10, angle 90; copy 2: x -1, y +0.5, speed 20, angle 0.
  engine::Random::Script({0.0f, 0.75f, 0.5f, 0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0.0f});
  auto spawned = FlingUtils::SpawnAndFling(config, &point.Transform(), {0.0f, 1.0f, 0.0f});
  ASSERT_TRUE(spawned.has_value());
  ASSERT_EQ(spawned->size(), 2u);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  // The point's position, the extra offset and the drawn variation add up: 10 + 0 + 0.5 = 10.5 for
  // x and 0 + 1 + 0 = 1 for y.
  EXPECT_EQ((*spawned)[0]->Transform().Position(), engine::Vec3(10.5f, 1.0f, 0.0f));
  EXPECT_EQ((*spawned)[1]->Transform().Position(), engine::Vec3(9.0f, 1.5f, 0.0f));
  ExpectVelocity(*(*spawned)[0], {0.0f, 10.0f});
  ExpectVelocity(*(*spawned)[1], {20.0f, 0.0f});
  EXPECT_TRUE((*spawned)[0]->ActiveInTree());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Object Pool attached to _GameManager could not find a copy of Debris, Instantiating a new one."));
}

TEST_F(FlingUtilsTest, SpawnCountIncludesTheMaximum) {
  engine::SceneObject& chip = Template("Chip", false);
  FlingUtils::Config config;
  config.Prefab = &chip;
  config.AmountMin = 1;
  config.AmountMax = 3;
  // Without a body each copy draws only its two offsets.
  engine::Random::Script({1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
  // Without a point, the last argument alone gives the position.
  auto spawned = FlingUtils::SpawnAndFling(config, nullptr, {2.0f, 3.0f, 4.0f});
  ASSERT_TRUE(spawned.has_value());
  EXPECT_EQ(spawned->size(), 3u);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  EXPECT_EQ((*spawned)[2]->Transform().Position(), engine::Vec3(2.0f, 3.0f, 4.0f));

  // With no template the result has no value, which differs from an empty list.
  config.Prefab = {};
  EXPECT_FALSE(FlingUtils::SpawnAndFling(config, nullptr, {}).has_value());
}

TEST_F(FlingUtilsTest, ChildrenLaunchFromLastToFirst) {
  engine::SceneObject& parent = engine::SceneObject::Create("corpse");
  engine::SceneObject* children[3];
  for (int i = 0; i < 3; ++i) {
    children[i] = &engine::SceneObject::Create("piece");
    children[i]->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    children[i]->Transform().SetParent(&parent.Transform(), false);
    // Each piece gets its own x, so any shift during the launch would show in the final check.
    children[i]->Transform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    children[i]->SetActive(false);
  }
  FlingUtils::ChildrenConfig config;
  config.Parent = &parent;
  config.SpeedMin = 10.0f;
  config.SpeedMax = 20.0f;
  config.AngleMin = 0.0f;
  config.AngleMax = 180.0f;
  config.OriginVariationX = 5.0f;
  // child 2: speed 10 at 0; child 1: speed 20 at 180; child 0: speed 15 at 90.
  engine::Random::Script({0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f});
  engine::SceneObject& point = engine::SceneObject::Create("point");
  // The point and offset given here do not move the children; they are switched on and launched
  // from where they are.
  FlingUtils::FlingChildren(config, &point.Transform(), {7.0f, 7.0f, 0.0f});
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  ExpectVelocity(*children[2], {10.0f, 0.0f});
  ExpectVelocity(*children[1], {-20.0f, 0.0f});
  ExpectVelocity(*children[0], {0.0f, 15.0f});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(children[i]->ActiveInTree());
    EXPECT_EQ(children[i]->Transform().LocalPosition(), engine::Vec3(static_cast<float>(i), 0.0f, 0.0f));
  }
}

TEST_F(FlingUtilsTest, ChildrenCountAboveTheChildrenTouchesNone) {
  engine::SceneObject& parent = engine::SceneObject::Create("corpse");
  engine::SceneObject& child = engine::SceneObject::Create("piece");
  child.Transform().SetParent(&parent.Transform(), false);
  child.SetActive(false);
  FlingUtils::ChildrenConfig config;
  config.Parent = &parent;
  config.AmountMin = 8;
  config.AmountMax = 10;
  // One draw for the count gives 8. With a single child that is too many, so not even that one is
  // switched on.
  engine::Random::Script({0.0f});
  FlingUtils::FlingChildren(config, nullptr, {});
  EXPECT_FALSE(child.ActiveInTree());
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
}

TEST_F(FlingUtilsTest, FlingObjectLaunchesInPlace) {
  engine::SceneObject& o = engine::SceneObject::Create("rock");
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  o.Transform().SetPosition({1.0f, 2.0f, 0.0f});
  // Equal limits fix the speed at 10 and the angle at 90, so no script is needed.
  FlingUtils::SelfConfig config{&o, 10.0f, 10.0f, 90.0f, 90.0f};
  FlingUtils::FlingObject(config, nullptr, {5.0f, 5.0f, 0.0f});
  ExpectVelocity(o, {0.0f, 10.0f});
  EXPECT_EQ(o.Transform().Position(), engine::Vec3(1.0f, 2.0f, 0.0f));
}

}  // namespace
