/*
 * Steps a pooled soul orb through its flight and checks what shows from outside: body velocity,
 * transform, sprite, pool counts and the player's MPCharge. Each test builds a template with Orb
 * and puts copies into play with Release, which sets the velocity before a frame runs. The hero
 * stands at x = 40, so an orb released at rest to the left of it heads along +x. Template fields
 * have to be changed before Release, since the copies take their values from the template.
 */
#include "world/pickups/SoulOrb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/world/PickupsTestKit.h"

namespace {

using engine::Body2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class SoulOrbTest : public worldtest::PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    MakeHero(Vec3(40, 0, 0));
    data->MPCharge = 0;
  }

  // A weightless orb template; the size factor is pinned so that shapes can be read exactly.
  SceneObject& Orb(float acceleration = 1.0f) {
    SceneObject& t = Template("Soul Orb");
    t.AddComponent<Body2D>().SetGravityScale(0.0f);
    t.AddComponent<engine::SpriteDraw>();
    SoulOrb& orb = t.AddComponent<SoulOrb>();
    orb.acceleration = acceleration;
    orb.scaleModifierMin = 1.5f;
    orb.scaleModifierMax = 1.5f;
    return t;
  }
  SoulOrb& Release(SceneObject& prefab, Vec3 at, Vec2 velocity) {
    // No copy in the pool or in play means that this template has no pool yet. Later releases of
    // the same template draw on the first pool of four.
    if (ObjectPool::CountPooled(&prefab) == 0 && ObjectPool::CountSpawned(&prefab) == 0) {
      ObjectPool::CreatePool(&prefab, 4, false);
    }
    SceneObject* copy = ObjectPool::Spawn(&prefab, at);
    EXPECT_NE(copy, nullptr);
    copy->Get<Body2D>()->SetVelocity(velocity);
    return *copy->Get<SoulOrb>();
  }
  static Vec2 Velocity(const SoulOrb& orb) { return orb.Object().Get<Body2D>()->Velocity(); }
};

TEST_F(SoulOrbTest, AnOrbAtRestHomesFromItsFirstFrameAndGivesTwoSoulOnArrival) {
  SceneObject& prefab = Orb(1.0f);
  SoulOrb& orb = Release(prefab, Vec3(30, 0, 0), Vec2());
  // The hero is 10 units to the right, so one step with acceleration 1 gives the velocity (1, 0)
  // and then raises the acceleration by 7% to 1.07.
  Step1();
  EXPECT_NEAR(Velocity(orb).x, 1.0f, 1e-4f) << "one step of acceleration toward the hero";
  EXPECT_NEAR(Velocity(orb).y, 0.0f, 1e-4f);
  EXPECT_NEAR(orb.acceleration, 1.07f, 1e-5f) << "the acceleration grows every homing frame";

  Run(3.0);
  EXPECT_EQ(data->MPCharge, 2);
  EXPECT_FALSE(orb.Object().Get<engine::SpriteDraw>()->Enabled());
  Run(0.4);
  EXPECT_EQ(Spawned(prefab), 0) << "back in the pool 0.4 s after arrival";
  // The total is read again to show that going back to the pool gives no second award.
  EXPECT_EQ(data->MPCharge, 2);
}

TEST_F(SoulOrbTest, HomingSpeedNeverPassesThirty) {
  SceneObject& prefab = Orb(6.0f);
  // At 400 units the hero is out of reach for these 60 steps, so no arrival cuts the measurement
  // short. Gaining at least 6 a step, the orb would be at 30 within five steps and go on rising
  // without a limit.
  hero->Object().Get<Body2D>()->SetPosition(Vec2(400, 0));
  SoulOrb& orb = Release(prefab, Vec3(0, 0, 0), Vec2());
  float fastest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step1();
    fastest = std::max(fastest, Velocity(orb).Magnitude());
  }
  EXPECT_NEAR(fastest, 30.0f, 1e-3f);
  EXPECT_NEAR(orb.speed, 30.0f, 1e-3f);
}

TEST_F(SoulOrbTest, AFastOrbFacesItsMotionAndStretchesToTheLimits) {
  struct Row {
    Vec2 velocity;
    float angle;
    float scaleX;
    float scaleY;
  };
  // Speed 50: m = 50 x 2 x 0.01 = 1, so x = min(2, 2) and y = max(0, 1), times 1.5.
  // Speed 10: m = 0.2, so x = 1.2 and y = 0.8 held at the minimum 1.
  const Row rows[] = {{Vec2(50, 0), 0.0f, 3.0f, 1.5f}, {Vec2(0, 50), 90.0f, 3.0f, 1.5f}, {Vec2(-10, 0), 180.0f, 1.8f, 1.5f}};
  SceneObject& prefab = Orb();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.angle));
    SoulOrb& orb = Release(prefab, Vec3(0, 0, 0), row.velocity);
    Step1();
    // The orb's x axis follows its motion, so the stretch is read as local x scale whatever the
    // angle: straight up and straight right both expect 3.0 by 1.5.
    const engine::Transform& t = orb.Transform();
    EXPECT_NEAR(t.LocalEuler().z, row.angle, 1e-3f);
    EXPECT_NEAR(t.LocalScale().x, row.scaleX, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, row.scaleY, 1e-4f);
    EXPECT_FALSE(orb.zoomRoutine) << "still too fast to home";
    ObjectPool::Recycle(&orb.Object());
  }
}

TEST_F(SoulOrbTest, LeavingTheRoomGivesTheSoulOfEveryFlyingOrbOnce) {
  SceneObject& prefab = Orb();
  Release(prefab, Vec3(0, 0, 0), Vec2(10, 0));
  Release(prefab, Vec3(0, 5, 0), Vec2(0, 10));
  Step1();
  ASSERT_EQ(data->MPCharge, 0);
  // Two orbs in flight give 2 each, 4 in total. The second raise follows with no frame in between,
  // the third only after both orbs are back in the pool.
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(data->MPCharge, 4);
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(data->MPCharge, 4) << "an orb already collected gives nothing more";
  Run(0.4);
  EXPECT_EQ(Spawned(prefab), 0);
  gm->UnloadingLevel.Raise();
  EXPECT_EQ(data->MPCharge, 4) << "pooled orbs no longer listen";
}

TEST_F(SoulOrbTest, AnOrbWithoutSoulOrWithoutRecyclingStillArrives) {
  SceneObject& prefab = Orb(2.0f);
  prefab.Get<SoulOrb>()->awardSoul = false;
  prefab.Get<SoulOrb>()->dontRecycle = true;
  SoulOrb& orb = Release(prefab, Vec3(38, 0, 0), Vec2());
  Run(1.0);
  EXPECT_EQ(data->MPCharge, 0);
  EXPECT_FALSE(orb.Object().OwnActive()) << "switched off in place";
  EXPECT_EQ(Spawned(prefab), 1) << "not handed back to the pool";
}

TEST_F(SoulOrbTest, WithoutAHeroTheOrbIsCollectedWhereItIs) {
  // The hero must be gone before the orb's first frame, in which it looks for its target.
  engine::DestroyNow(hero->Object());
  SceneObject& prefab = Orb();
  SoulOrb& orb = Release(prefab, Vec3(3, 4, 0), Vec2());
  Step1();
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Soul orb could not get player target!"), errors.end());
  EXPECT_FALSE(orb.Object().Get<engine::SpriteDraw>()->Enabled());
  EXPECT_EQ(orb.Transform().Position().x, 3.0f);
  Run(0.4);
  EXPECT_EQ(Spawned(prefab), 0);
}

}  // namespace
