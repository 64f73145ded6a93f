/*
 * Hangs a stalactite over a floor and brings it down in the two ways it can go: a hero entering
 * its zone in plain sight, or a nail slash. Hang builds the whole arrangement and leaves the zone,
 * the dust and the rock template in fixture fields, which refer to the latest stalactite only. The
 * hero test lets physics report the entry and steps frames through shake, delay, fall and landing.
 * The slash tests call OnTriggerBegin with a shape from Swing, whose direction decides between
 * shattering and being knocked away.
 */
#include "world/props/StalactiteControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat/DamageEnemies.h"
#include "combat/DamageHero.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "foundation/ObjectPool.h"
#include "tests/world/PropTestKit.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::Body2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int Terrain = 8;

class StalactiteTest : public worldtest::PropTest {
 protected:
  // A stalactite hanging at (x, 5) over a floor at y 0, its zone reaching down to the floor.
  StalactiteControl& Hang(float x = 0.0f) {
    // The room is a separate parent, so that a test can see whether the top and the stump were
    // handed up to it.
    SceneObject& room = SceneObject::Create("Room");
    SceneObject& o = SceneObject::Create("Stalactite");
    o.Transform().SetParent(&room.Transform(), false);
    o.Transform().SetPosition(Vec3(x, 5.0f, 0.0f));
    o.AddComponent<Body2D>();
    auto& shape = o.AddComponent<engine::BoxShape>();
    shape.SetSize({0.4f, 1.0f});
    shape.SetTrigger(true);
    o.AddComponent<DamageHero>();
    o.AddComponent<DamageEnemies>();
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    auto& control = o.AddComponent<StalactiteControl>();
    SceneObject& zone = SceneObject::Create("Zone");
    lastZone = &zone;
    zone.Transform().SetParent(&o.Transform(), false);
    // The zone's centre is at 5 - 3 = 2 and its height is 5, so it reaches from y -0.5 to 4.5 and
    // one unit to either side.
    zone.Transform().SetLocalPosition(Vec3(0.0f, -3.0f, 0.0f));
    zone.AddComponent<Body2D>().SetType(engine::BodyType2D::Kinematic);
    auto& zoneShape = zone.AddComponent<engine::BoxShape>();
    zoneShape.SetSize({2.0f, 5.0f});
    zoneShape.SetTrigger(true);
    zone.AddComponent<TriggerEnterEvent>();
    SceneObject& topPart = SceneObject::Create("Top");
    topPart.Transform().SetParent(&o.Transform(), false);
    control.top = engine::Ref<SceneObject>(&topPart);
    SceneObject& stump = SceneObject::Create("Embedded");
    stump.Transform().SetParent(&o.Transform(), false);
    stump.SetActive(false);
    control.embeddedVersion = engine::Ref<SceneObject>(&stump);
    control.breakSound = engine::Ref<engine::SoundClip>(Clip("break"));
    dust = &Template("Dust");
    dust->Transform().SetPosition(Vec3(0.0f, 0.0f, -0.5f));
    ObjectPool::CreatePool(dust, 2, false);
    control.landEffectPrefabs.emplace_back(dust);
    rock = &Template("Rock", true);
    ObjectPool::CreatePool(rock, 12, false);
    control.hitUpRockPrefabs = engine::Ref<SceneObject>(rock);
    Box("Floor", {x, -0.25f}, {14.0f, 0.5f}, Terrain);
    // The control's references are all filled in above, before this first frame lets the
    // components start.
    Frames(1);
    return control;
  }
  SceneObject& Player(Vec2 at) {
    SceneObject& p = Box("Hero", at, {0.5f, 1.0f}, 9, false, true);
    p.tag = "Player";
    return p;
  }
  // A nail swing whose "damages_enemy" machine holds `direction`; none without a machine.
  engine::Shape2D& Swing(float direction, bool withMachine = true) {
    // The slash sits at (20, 20), clear of the stalactite; tests hand its shape to OnTriggerBegin
    // themselves and do not wait for physics to bring the two together.
    SceneObject& o = SceneObject::Create("Slash");
    o.tag = "Nail Attack";
    o.Transform().SetPosition(Vec3(20, 20, 0));
    if (withMachine) {
      engine::Machine& m = o.AddComponent<engine::Machine>();
      m.SetName("damages_enemy");
      m.Variables().Add("direction", engine::VarType::Float);
      m.Variables().SetFloat("direction", direction);
    }
    return o.AddComponent<engine::BoxShape>();
  }

  SceneObject* lastZone = nullptr;
  SceneObject* dust = nullptr;
  SceneObject* rock = nullptr;
};

TEST_F(StalactiteTest, HangsHarmlessAndFallsOnAHeroInPlainSightOnly) {
  StalactiteControl& s = Hang();
  SceneObject& o = s.Object();
  EXPECT_EQ(o.Get<DamageHero>()->damageDealt, 0);
  EXPECT_FALSE(o.Get<DamageEnemies>()->Enabled());
  EXPECT_EQ(o.Get<Body2D>()->Type(), engine::BodyType2D::Kinematic);

  // The shelf covers y 3.45 to 3.75, between the stalactite at 5 and the hero at 1.
  SceneObject& rockShelf = Box("Shelf", {0.0f, 3.6f}, {3.0f, 0.3f}, Terrain);
  SceneObject& hero = Player({10.0f, 1.0f});
  Frames(1);
  hero.Get<Body2D>()->SetPosition({0.0f, 1.0f});
  // Twenty frames outlast the 0.25 s delay, so a fall wrongly begun would show.
  Frames(20);
  EXPECT_FALSE(s.Fallen()) << "terrain blocks the view";
  EXPECT_TRUE(lastZone->ActiveInTree()) << "still armed";

  rockShelf.SetActive(false);
  // The hero goes out of the zone and back in, so that a new entry is made with the view clear.
  hero.Get<Body2D>()->SetPosition({10.0f, 1.0f});
  Frames(2);
  hero.Get<Body2D>()->SetPosition({0.3f, 1.0f});
  Frames(1);
  EXPECT_FALSE(lastZone->ActiveInTree());
  EXPECT_NEAR(o.Transform().Position().y, 4.9f, 1e-4f) << "shaken loose";
  EXPECT_EQ(s.top->Transform().Parent(), o.Transform().Parent()) << "the top stays on the ceiling";
  EXPECT_FALSE(s.Fallen());
  Frames(13);  // the 0.25 s delay
  ASSERT_TRUE(s.Fallen());
  EXPECT_EQ(o.Get<DamageHero>()->damageDealt, 1);
  EXPECT_TRUE(o.Get<DamageEnemies>()->Enabled());
  EXPECT_EQ(o.Get<Body2D>()->Type(), engine::BodyType2D::Dynamic);

  // The limit on frames turns a stalactite that never lands into a failed check, not an endless
  // loop.
  for (int i = 0; i < 100 && o.ActiveInTree(); ++i) Frames(1);
  EXPECT_FALSE(o.ActiveInTree()) << "landed";
  ASSERT_TRUE(s.embeddedVersion->ActiveInTree());
  // A child of an inactive object cannot be active in the tree, so the stump has to hang from the
  // room to stay visible once the stalactite is switched off.
  EXPECT_EQ(s.embeddedVersion->Transform().Parent(), o.Transform().Parent());
  ASSERT_EQ(Spawned(dust).size(), 1u);
  const Vec3 at = Spawned(dust)[0]->Transform().Position();
  EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the floor's surface";
  EXPECT_NEAR(at.z, -0.5f, 1e-4f) << "the template's own z";
}

TEST_F(StalactiteTest, UpwardSlashShattersAHangingStalactite) {
  StalactiteControl& s = Hang(7.0f);
  s.OnTriggerBegin(Swing(90.0f));
  EXPECT_FALSE(s.Object().ActiveInTree());
  const auto rocks = Spawned(rock);
  EXPECT_GE(rocks.size(), 10u);
  EXPECT_LE(rocks.size(), 12u);
  for (SceneObject* r : rocks) {
    const Vec2 v = r->Get<Body2D>()->Velocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    EXPECT_GE(speed, 15.0f - 1e-3f);
    EXPECT_LE(speed, 19.0f + 1e-3f);
    EXPECT_NEAR(speed, std::round(speed), 1e-3f) << "whole-number speeds";
  }
  // The stalactite is inactive by now, so the sound is looked for on an object of its own.
  SceneObject* voice = engine::World::FindByName("StalactiteBreakEffect");
  ASSERT_NE(voice, nullptr);
  const engine::SoundSource* source = voice->Get<engine::SoundSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(voice->Transform().Position(), s.Transform().Position()) << "heard from the stalactite, for its roll-off";
  EXPECT_FLOAT_EQ(voice->Transform().Position().x, 7.0f);
}

TEST_F(StalactiteTest, RockFlingsStayInTheirRanges) {
  std::set<size_t> counts;
  std::set<int> speeds;
  for (int i = 0; i < 12; ++i) {
    StalactiteControl& s = Hang(40.0f * static_cast<float>(i));
    // Counting before and after the swing leaves only the rocks of this swing, even if earlier
    // ones are still listed; those from index `before` on are the new ones.
    const size_t before = Spawned(rock).size();
    s.OnTriggerBegin(Swing(100.0f));
    const auto rocks = Spawned(rock);
    counts.insert(rocks.size() - before);
    for (size_t k = before; k < rocks.size(); ++k) {
      const Vec2 v = rocks[k]->Get<Body2D>()->Velocity();
      // Rounding matters here: a speed of 17 may come back from the square root as 16.99999, which
      // a plain cast would cut to 16.
      speeds.insert(static_cast<int>(std::lround(std::sqrt(v.x * v.x + v.y * v.y))));
    }
  }
  EXPECT_GE(*counts.begin(), 10u);
  EXPECT_LE(*counts.rbegin(), 12u);
  EXPECT_GE(*speeds.begin(), 15);
  EXPECT_LE(*speeds.rbegin(), 19) << "the top speed is never drawn";
  EXPECT_GT(speeds.size(), 2u);
}

TEST_F(StalactiteTest, OtherSlashesKnockAHangingStalactiteAwayHarmlessly) {
  struct Row {
    const char* slash;
    float direction;
    bool withMachine;
    Vec2 velocity;
    float rotation;
  };
  // A slash sends the stalactite off at speed 40. Split evenly between x and y this is 40 x 0.7071
  // = 28.28 each, while the downward row keeps all 40 in y. Turning by 45 degrees
  // counter-clockwise swings a tip that points down to the lower right, and 315 swings it to the
  // lower left.
  const float diag = 40.0f * std::sqrt(0.5f);
  const Row rows[] = {
      {"right", 10.0f, true, {diag, -diag}, 45.0f},
      {"left", 180.0f, true, {-diag, -diag}, 315.0f},
      {"down", 270.0f, true, {0.0f, -40.0f}, 0.0f},
      {"no machine reads as right", 0.0f, false, {diag, -diag}, 45.0f},
  };
  float x = 0.0f;
  for (const Row& row : rows) {
    // Steps of 40 keep each stalactite clear of the others' floors, which are 14 wide.
    x += 40.0f;
    StalactiteControl& s = Hang(x);
    SceneObject& o = s.Object();
    s.OnTriggerBegin(Swing(row.direction, row.withMachine));
    EXPECT_TRUE(s.Fallen()) << row.slash << ": falls at once";
    const Body2D& body = *o.Get<Body2D>();
    EXPECT_EQ(body.Type(), engine::BodyType2D::Dynamic) << row.slash;
    EXPECT_EQ(body.GravityScale(), 0.0f) << row.slash;
    EXPECT_NEAR(body.Velocity().x, row.velocity.x, 1e-3f) << row.slash;
    EXPECT_NEAR(body.Velocity().y, row.velocity.y, 1e-3f) << row.slash;
    // The engine may give the same turn as -45 or 315; adding 360 before fmod folds both to 315.
    EXPECT_NEAR(std::fmod(body.Rotation() + 360.0f, 360.0f), row.rotation, 1e-3f) << row.slash;
    EXPECT_EQ(o.Get<DamageHero>()->damageDealt, 0) << row.slash << ": no longer hurts the hero";
    // A diagonal flight goes as far sideways as down, about 5 units here, and so ends within the 7
    // units of floor on either side.
    for (int i = 0; i < 50 && o.ActiveInTree(); ++i) Frames(1);
    EXPECT_FALSE(o.ActiveInTree()) << row.slash << ": lands where it meets terrain";
    EXPECT_TRUE(s.embeddedVersion->ActiveInTree()) << row.slash;
    EXPECT_EQ(o.Get<DamageHero>()->damageDealt, 0) << row.slash;
  }
}

}  // namespace
