/*
 * Drops or pushes bodies against dusty and lift platforms in a small physics scene and checks what
 * the contact sets off. Both fixtures fill in a platform's references, switch it on and run one
 * step before a test adds a body, so the platform is already running when the contact comes. The
 * dusty tests then count the pooled copies spawned from each template and measure the first one.
 * The lift tests advance in fixed ticks and compare the lift's state, and in one test its part
 * heights, with a table.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"

#include "foundation/ObjectPool.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/SpawnableAudioSource.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/DustyPlatform.h"
#include "world/platforms/LiftPlatform.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int HeroLayer = 9;

class DustyPlatformTest : public worldtest::PlatformsTest {
 protected:
  // Handles to one platform and to the templates it spawns from. The four objects are not the
  // spawned copies; tests pass them to Spawned() or First() to reach those.
  struct Dust {
    DustyPlatform* platform = nullptr;
    SceneObject* voice = nullptr;
    SceneObject* dust = nullptr;
    SceneObject* rocks = nullptr;
    SceneObject* stream = nullptr;
  };

  // A 3 x 1 platform centred at (x, 0): its top is at y 0.5. Its effect templates are its own.
  Dust Dusty(float x, float rocksChance = 0.5f) {
    Dust d;
    SceneObject& o = Platform("Dusty Platform", Vec2(x, 0), Vec2(3, 1));
    d.platform = &o.AddComponent<DustyPlatform>();
    // Each table has its own heap allocation, so its address stays valid for the platform's
    // reference when the vector grows for a later row.
    tables.push_back(std::make_unique<RandomAudioClipTable>());
    // With a single option the random pick can only give this clip.
    tables.back()->options = {{engine::Ref<engine::SoundClip>(&Clip("Dust Fall", 100)), 1.0f}};
    d.platform->dustFallClips = engine::Ref<RandomAudioClipTable>(tables.back().get());
    d.voice = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Dust Voice", false);
    d.voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    d.voice->AddComponent<SpawnableAudioSource>();
    d.platform->dustFallSourcePrefab = engine::Ref<engine::SoundSource>(d.voice->Get<engine::SoundSource>());
    d.dust = &Template("Dust");
    d.dust->AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    // The z scale, 2 here and 3 for the rocks, differs from 1 so that the test can tell a spawned
    // copy keeps its template's z while x and y follow the platform's size.
    d.dust->Transform().SetLocalScale(Vec3(1, 1, 2));
    d.platform->dustPrefab = engine::Ref<engine::ParticleEmitter>(d.dust->Get<engine::ParticleEmitter>());
    d.rocks = &Template("Rocks");
    d.rocks->AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    d.rocks->Transform().SetLocalScale(Vec3(1, 1, 3));
    d.platform->rocksPrefab = engine::Ref<engine::ParticleEmitter>(d.rocks->Get<engine::ParticleEmitter>());
    d.stream = &Template("Stream");
    d.platform->streamPrefab = engine::Ref<SceneObject>(d.stream);
    d.platform->rocksChance = rocksChance;
    o.SetActive(true);
    Step1();
    return d;
  }
  // Gives null when no copy is out. The caller dereferences the result, so it is called only for
  // rows that expect a copy.
  static SceneObject* First(SceneObject* prefab) {
    std::vector<SceneObject*> list;
    ObjectPool::GetSpawned(prefab, list, false);
    return list.empty() ? nullptr : list.front();
  }
  // Until the mover has come to rest against something.
  void Settle(SceneObject& mover) {
    // A negative result means the time limit passed first. The mover must start with some speed,
    // since the condition already holds for a body at rest.
    ASSERT_GE(RunUntil([&] { return mover.Get<engine::Body2D>()->Velocity().Magnitude() < 1e-3f; }, 1.0), 0.0);
  }

  std::vector<std::unique_ptr<RandomAudioClipTable>> tables;
};

TEST_F(DustyPlatformTest, OnlyABodyComingDownOnTheTopRaisesDust) {
  struct Row {
    const char* what;
    Vec2 from;
    Vec2 velocity;
    int layer;
    float rocksChance;
    bool dust;
    bool rocks;
  };
  // The mover is a 1 x 1 box. From y 1.2 its underside is at 0.7, 0.2 above the top; from x 2.2
  // its left edge is at 1.7, 0.2 away from the platform's side at 1.5. A rocksChance of 1 or 0
  // takes the luck out of the expected result.
  const Row rows[] = {
      {"from above", {0, 1.2f}, {0, -2}, HeroLayer, 1.0f, true, true},
      {"from above, no rocks this time", {0, 1.2f}, {0, -2}, HeroLayer, 0.0f, true, false},
      {"an enemy from above", {0, 1.2f}, {0, -2}, 11, 1.0f, true, true},
      {"at the side", {2.2f, 0}, {-2, 0}, HeroLayer, 1.0f, false, false},
      {"an ignored layer from above", {0, 1.2f}, {0, -2}, 16, 1.0f, false, false},
  };
  float x = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Earlier platforms and movers stay in the scene, so each row is built 20 units further along,
    // out of their reach.
    x += 20.0f;
    const Dust d = Dusty(x, row.rocksChance);
    SceneObject& mover = Mover("Mover", Vec2(x + row.from.x, row.from.y), Vec2(1, 1), row.layer, row.velocity);
    Settle(mover);
    EXPECT_EQ(Spawned(*d.voice), row.dust ? 1 : 0);
    EXPECT_EQ(Spawned(*d.dust), row.dust ? 1 : 0);
    EXPECT_EQ(Spawned(*d.stream), row.dust ? 1 : 0);
    EXPECT_EQ(Spawned(*d.rocks), row.rocks ? 1 : 0);
    if (!row.dust) continue;
    // w = 3 - 0.3, h = 1 - 0.3.
    const SceneObject& dust = *First(d.dust);
    EXPECT_EQ(dust.Transform().Position(), Vec3(x, 0, -0.1f));
    // The rate is ten times the inset area plus 5: 2.7 * 0.7 = 1.89, which gives 23.9.
    EXPECT_NEAR(dust.Get<engine::ParticleEmitter>()->emission.rateOverTime.Constant(), 2.7f * 0.7f * 10 + 5, 1e-4f);
    EXPECT_NEAR(dust.Transform().LocalScale().x, 2.7f, 1e-5f);
    EXPECT_NEAR(dust.Transform().LocalScale().y, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(dust.Transform().LocalScale().z, 2.0f);
    const SceneObject& stream = *First(d.stream);
    const Vec3 at = stream.Transform().Position();
    EXPECT_FLOAT_EQ(at.x, x);
    // The stream sits 0.1 above the platform's bottom edge, at -0.4.
    EXPECT_NEAR(at.y, -0.5f + 0.1f, 1e-5f);
    EXPECT_NEAR(at.z, 0.01f - 0.09f, 1e-6f) << "the platform's z is not added";
    EXPECT_NEAR(stream.Transform().LocalScale().x, 2.7f, 1e-5f);
    if (!row.rocks) continue;
    const SceneObject& rocks = *First(d.rocks);
    EXPECT_EQ(rocks.Transform().Position(), Vec3(x, 0, 0.003f));
    EXPECT_NEAR(rocks.Transform().LocalScale().y, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(rocks.Transform().LocalScale().z, 3.0f);
  }
}

TEST_F(DustyPlatformTest, ALandingWithinTheCooldownRaisesNoDust) {
  const Dust d = Dusty(0.0f, 0.0f);
  // The three movers are 0.8 wide and centred at -1, 0 and 1, so they stand side by side with gaps
  // of 0.2 and each one lands on the platform, not on another mover.
  Settle(Mover("First", Vec2(-1, 1.05f), Vec2(0.8f, 1), HeroLayer, Vec2(0, -2)));
  ASSERT_EQ(Spawned(*d.dust), 1);
  Run(0.2);
  Settle(Mover("Second", Vec2(0, 1.05f), Vec2(0.8f, 1), HeroLayer, Vec2(0, -2)));
  EXPECT_EQ(Spawned(*d.dust), 1) << "still within 0.45 s";
  // The two runs alone put 0.5 s between the first landing and the third drop, which is past the
  // 0.45 s cooldown.
  Run(0.3);
  Settle(Mover("Third", Vec2(1, 1.05f), Vec2(0.8f, 1), HeroLayer, Vec2(0, -2)));
  EXPECT_EQ(Spawned(*d.dust), 2) << "ready again after the cooldown";
}

class LiftPlatformTest : public worldtest::PlatformsTest {
 protected:
  // Frames of 1/32 s keep the timer exact, so the table's steps are exact too.
  static constexpr double Tick = 1.0 / 32.0;

  // A 4 x 0.5 lift at the origin (top at 0.25) with its parts at heights 0.1 and 0.2.
  LiftPlatform& Lift() {
    SceneObject& o = Platform("Lift Platform", Vec2(0, 0), Vec2(4, 0.5f));
    auto& lift = o.AddComponent<LiftPlatform>();
    // Heights are set as world positions, the same space Depth() reads. Its 0.1 and 0.2 must match
    // the values passed for the two parts below.
    const auto part = [&](const std::string& name, float y) -> SceneObject& {
      SceneObject& p = SceneObject::Create(name);
      p.Transform().SetParent(&o.Transform(), false);
      p.Transform().SetPosition(Vec3(0.5f, y, 0.01f));
      return p;
    };
    lift.part1 = engine::Ref<SceneObject>(&part("Front", 0.1f));
    lift.part2 = engine::Ref<SceneObject>(&part("Back", 0.2f));
    auto& source = *o.Get<engine::SoundSource>();
    source.clip = engine::Ref<engine::SoundClip>(&Clip("Lift Land", 100));
    lift.audioSource = engine::Ref<engine::SoundSource>(&source);
    SceneObject& dust = part("Dust", 0.0f);
    lift.dustParticle = engine::Ref<engine::ParticleEmitter>(&dust.AddComponent<engine::ParticleEmitter>());
    lift.dustParticle->main.playOnEnable = false;
    o.SetActive(true);
    Step1();
    return lift;
  }
  // How far a part has sunk below its starting height, positive downwards: the front part at y
  // 0.01 has a depth of 0.09.
  static float Depth(const LiftPlatform& lift, int which) {
    const engine::Ref<SceneObject>& part = which == 1 ? lift.part1 : lift.part2;
    return (which == 1 ? 0.1f : 0.2f) - part->Transform().Position().y;
  }
  void Tick1() { Frames(1, Tick); }
};

TEST_F(LiftPlatformTest, ALandingSinksThePartsFor012SecondsAndRaisesThemAgain) {
  LiftPlatform& lift = Lift();
  // The underside starts at 0.255, just 0.005 above the top, and one tick at speed 2 covers
  // 0.0625, so contact comes almost at once.
  Mover("Hero", Vec2(0, 0.755f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
  // Stops on the very frame the state leaves 0, because the rows below count their frames from the
  // landing.
  for (int i = 0; i < 10 && lift.State() == 0; ++i) Tick1();
  ASSERT_EQ(lift.State(), 1);
  const engine::SoundSource& source = *lift.audioSource;
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GE(source.pitch, 0.85f);
  EXPECT_LE(source.pitch, 1.15f);
  EXPECT_TRUE(lift.dustParticle->IsPlaying());
  // The landing frame placed the parts at depth 0 and ran the timer to one tick. Each row is one
  // more frame: the state after it and the depth it placed the parts at.
  EXPECT_NEAR(Depth(lift, 1), 0.0f, 1e-6f);
  struct Row {
    int state;
    float depth;
  };
  // The parts move 0.09 in 0.12 s, hence the factor 0.75. Going down, the depth is 0.75 times the
  // time since the landing; going up, 0.75 times the time left. After four rising ticks 0.12 -
  // 0.125 is below zero, so the last row is back at depth 0 and state 0.
  const Row rows[] = {
      {1, 0.75f * 1 / 32},
      {1, 0.75f * 2 / 32},
      {1, 0.75f * 3 / 32},
      {2, 0.09f},  // 0.125 s reached: the turn, and the first rising step at 0.12 s
      {2, 0.75f * (0.12f - 1.0f / 32)},
      {2, 0.75f * (0.12f - 2.0f / 32)},
      {2, 0.75f * (0.12f - 3.0f / 32)},
      {0, 0.0f},
  };
  SceneObject* second = nullptr;
  int frame = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(++frame);
    // A body landing while the lift is dipped starts no second dip.
    if (lift.State() == 2 && second == nullptr) {
      // It spans x 0.7 to 1.7, clear of the hero's -0.5 to 0.5, and starts 0.005 above the top, so
      // it lands while the parts are still rising.
      second = &Mover("Second", Vec2(1.2f, 0.755f), Vec2(1, 1), HeroLayer, Vec2(0, -2));
    }
    Tick1();
    EXPECT_EQ(lift.State(), row.state);
    EXPECT_NEAR(Depth(lift, 1), row.depth, 1e-5f);
    EXPECT_NEAR(Depth(lift, 2), row.depth, 1e-5f);
  }
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->Get<engine::Body2D>()->Velocity().y, 0.0f, 1e-3f) << "it did land";
  // Further ticks would reveal a dip that the second landing had merely delayed.
  for (int i = 0; i < 10; ++i) Tick1();
  EXPECT_EQ(lift.State(), 0);
  EXPECT_FLOAT_EQ(lift.part1->Transform().Position().y, 0.1f);
  EXPECT_FLOAT_EQ(lift.part2->Transform().Position().x, 0.5f) << "x and z are kept";
  EXPECT_FLOAT_EQ(lift.part2->Transform().Position().z, 0.01f);
}

TEST_F(LiftPlatformTest, TheUndersideAndLayers16And18StartNoDip) {
  struct Row {
    const char* what;
    Vec2 from;
    Vec2 velocity;
    int layer;
    bool dips;
  };
  // The test is on the contact normal's y only: a side contact counts as a landing.
  const Row rows[] = {
      {"from above", {0, 0.8f}, {0, -2}, HeroLayer, true},    {"at the side", {2.55f, 0}, {-2, 0}, HeroLayer, true},
      {"from below", {0, -0.8f}, {0, 2}, HeroLayer, false},   {"layer 16 from above", {0, 0.8f}, {0, -2}, 16, false},
      {"layer 18 from above", {0, 0.8f}, {0, -2}, 18, false},
  };
  // Every start leaves a gap of 0.05 to the lift, which speed 2 closes within one tick of 0.0625.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LiftPlatform& lift = Lift();
    SceneObject& mover = Mover("Mover", row.from, Vec2(1, 1), row.layer, row.velocity);
    bool dipped = false;
    for (int i = 0; i < 12; ++i) {
      Tick1();
      // A dip is over eight ticks after the landing frame, so the state can be 0 again by the end
      // of the loop. The flag remembers that it was ever left.
      dipped = dipped || lift.State() != 0;
    }
    EXPECT_NEAR(mover.Get<engine::Body2D>()->Velocity().Magnitude(), 0.0f, 1e-3f) << "it touched the lift";
    EXPECT_EQ(dipped, row.dips);
    // The landing clip has to outlast the 12 ticks, 0.375 s, for this to hold in the rows that
    // dip.
    EXPECT_EQ(lift.audioSource->IsPlaying(), row.dips);
    // Each lift is built at the origin, so both objects must be gone before the next row builds
    // its own there.
    engine::DestroyNow(mover);
    engine::DestroyNow(lift.Object());
    Tick1();
  }
}

}  // namespace
