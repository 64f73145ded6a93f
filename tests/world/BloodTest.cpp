/*
 * Checks blood bursts made directly through the global defaults and through state machine actions.
 * Defaults() builds a red template and the component that copies it, a test then spawns by a call
 * or by running a Spawner() machine, and the copies are read back from the object pool. Defaults()
 * has to run before Bursts() or LastBurst(), because both look copies up by the template it
 * stores. Action values are changed between Spawner() and the next Frames() call, in which the
 * state does its work.
 */
#include "world/props/GlobalPrefabDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "foundation/ObjectPool.h"
#include "tests/world/WorldTestKit.h"
#include "world/props/SpawnBlood.h"
#include "world/props/SpawnBloodTime.h"

namespace {

using engine::Color;
using engine::ParticleEmitter;
using engine::SceneObject;
using engine::Vec3;

class BloodTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SceneObject::Create("_GameManager").AddComponent<ObjectPool>();
  }
  // The persistent defaults with a red blood template.
  GlobalPrefabDefaults& Defaults() {
    blood = &SceneObject::CreateIn(engine::World::AssetScene(), "Blood Splat", true);
    auto& emitter = blood->AddComponent<ParticleEmitter>();
    // With this off, a copy that reports IsPlaying() was started by the spawn and not by being
    // enabled.
    emitter.main.playOnEnable = false;
    emitter.main.startColor = engine::RangeGradient(Color::Red());
    auto& defaults = SceneObject::Create("Global Defaults").AddComponent<GlobalPrefabDefaults>();
    defaults.bloodSplatterParticle = engine::Ref<SceneObject>(blood);
    Frames(1);
    return defaults;
  }
  std::vector<SceneObject*> Bursts() const {
    std::vector<SceneObject*> list;
    ObjectPool::GetSpawned(blood, list, false);
    return list;
  }
  // Takes the last entry in the pool's list as the newest copy. At least one burst must exist,
  // since back() on an empty vector is undefined.
  ParticleEmitter& LastBurst() const { return *Bursts().back()->Get<ParticleEmitter>(); }

  // A machine whose one state runs a SpawnBlood of 2 to 4 particles; the caller adjusts it.
  template <class A>
  A& Spawner(const std::string& stateName = "Bleed") {
    SceneObject& o = SceneObject::Create("Enemy_1");
    machine = &o.AddComponent<engine::Machine>();
    engine::State& s = machine->AddState(stateName);
    // LEAVE and BACK let a test go out of the spawning state and enter it again; without those
    // events the machine stays where it is.
    s.AddTransition("LEAVE", "Rest");
    machine->AddState("Rest").AddTransition("BACK", stateName);
    A& a = s.Add<A>();
    // Reset comes before the assignments, so it cannot overwrite the values set here.
    a.Reset();
    a.spawnMin = engine::IntParam(2);
    a.spawnMax = engine::IntParam(4);
    a.speedMin = engine::FloatParam(1);
    a.speedMax = engine::FloatParam(2);
    a.angleMin = engine::FloatParam(0);
    a.angleMax = engine::FloatParam(180);
    return a;
  }

  // Null until Defaults() has run.
  SceneObject* blood = nullptr;
  // The machine of the latest Spawner() call; a second call replaces the pointer while the first
  // machine lives on in the scene.
  engine::Machine* machine = nullptr;
};

TEST_F(BloodTest, DefaultMultipliersScaleCountsAndSpeedsIntoOneBurstInTheFan) {
  GlobalPrefabDefaults& defaults = Defaults();
  ASSERT_EQ(GlobalPrefabDefaults::Instance(), &defaults);
  defaults.SpawnBlood(Vec3(3, 4, 0), 10, 20, 10, 20, 40, 140);
  ASSERT_EQ(Bursts().size(), 1u);
  SceneObject& copy = *Bursts().back();
  ParticleEmitter& emitter = LastBurst();
  ASSERT_EQ(emitter.emission.bursts.size(), 1u);
  EXPECT_EQ(emitter.emission.bursts[0].time, 0.0f);
  // The counts grow by 1.3 (10 to 13, 20 to 26) and the speeds by 1.2 (10 to 12, 20 to 24).
  EXPECT_EQ(emitter.emission.bursts[0].minCount, 13);
  EXPECT_EQ(emitter.emission.bursts[0].maxCount, 26);
  // The particle limit equals the scaled upper count, so the largest possible burst still fits.
  EXPECT_EQ(emitter.main.maxParticles, 26);
  EXPECT_NEAR(emitter.main.startSpeed.ConstantMin(), 12.0f, 1e-4f);
  EXPECT_NEAR(emitter.main.startSpeed.ConstantMax(), 24.0f, 1e-4f);
  // The fan from 40 to 140 degrees becomes an arc of 140 - 40 = 100, turned by 40 about z.
  EXPECT_FLOAT_EQ(emitter.shape.arc, 100.0f);
  EXPECT_NEAR(copy.Transform().Euler().z, 40.0f, 1e-3f) << "the arc starts at the lower angle";
  EXPECT_EQ(copy.Transform().Position(), Vec3(3, 4, 0));
  EXPECT_TRUE(emitter.IsPlaying());
  Frames(1);
  EXPECT_GE(emitter.ParticleCount(), 13);
  EXPECT_LE(emitter.ParticleCount(), 26);
}

TEST_F(BloodTest, CountsRoundHalvesToTheEvenNeighbour) {
  GlobalPrefabDefaults& defaults = Defaults();
  // 1.5 is exact in binary, so odd counts land precisely on a half and the rows test the rounding
  // rule, not float error.
  defaults.amountMultiplier = 1.5f;
  struct Row {
    int16_t count;
    int scaled;
  };
  // 1.5 → 2, 4.5 → 4, 7.5 → 8, 10.5 → 10, 3 → 3.
  const Row rows[] = {{1, 2}, {3, 4}, {5, 8}, {7, 10}, {2, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.count));
    defaults.SpawnBlood(Vec3(), row.count, row.count, 1, 1, 0, 360);
    EXPECT_EQ(LastBurst().emission.bursts[0].minCount, row.scaled);
    EXPECT_EQ(LastBurst().main.maxParticles, row.scaled);
  }
}

// The emitter itself emits nothing for a negative count, so the rounded counts pass unchanged.
TEST_F(BloodTest, ANegativeCountReachesTheEmitterUnchanged) {
  GlobalPrefabDefaults& defaults = Defaults();
  // A factor of 1 leaves -3 and 5 as they are, so a clamp at zero would show up in minCount.
  defaults.amountMultiplier = 1.0f;
  defaults.SpawnBlood(Vec3(), -3, 5, 1, 1, 0, 360);
  ParticleEmitter& emitter = LastBurst();
  ASSERT_EQ(emitter.emission.bursts.size(), 1u);
  EXPECT_EQ(emitter.emission.bursts[0].minCount, -3);
  EXPECT_EQ(emitter.emission.bursts[0].maxCount, 5);
  EXPECT_EQ(emitter.main.maxParticles, 5);
}

TEST_F(BloodTest, ActionWithoutOverrideUsesTheTemplatesColourAfterAnOverride) {
  Defaults();
  SpawnBlood& tinted = Spawner<SpawnBlood>();
  tinted.colorOverride = engine::ColorParam(Color::Blue());
  SceneObject& point = SceneObject::Create("Wound_1");
  point.Transform().SetPosition(Vec3(5, 0, 0));
  tinted.spawnPoint = engine::ObjectParam(engine::Ref<SceneObject>(&point));
  tinted.position = engine::Vec3Param(Vec3(0, 1, 0));
  Frames(1);
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_EQ(LastBurst().main.startColor.Color(), Color::Blue());
  EXPECT_EQ(Bursts().back()->Transform().Position(), Vec3(5, 1, 0)) << "the offset is taken from the spawn point";
  EXPECT_EQ(machine->ActiveStateName(), "Bleed");

  // The blue copy is still out, so this burst is a second copy. Red here shows that the tint went
  // to the first copy and not into the template.
  Spawner<SpawnBlood>();  // colorOverride stays none
  Frames(1);
  ASSERT_EQ(Bursts().size(), 2u);
  EXPECT_EQ(LastBurst().main.startColor.Color(), Color::Red());
}

TEST_F(BloodTest, WithoutGlobalPrefabDefaultsNothingIsSpawned) {
  // Defaults() is not called, so the action runs with no instance to ask and must get by without
  // logging an error.
  Spawner<SpawnBlood>();
  Frames(2);
  EXPECT_EQ(GlobalPrefabDefaults::Instance(), nullptr);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(BloodTest, SpawnBloodTimeBurstsInTheFirstFrameAndThenEveryDelay) {
  Defaults();
  SpawnBloodTime& timed = Spawner<SpawnBloodTime>();
  timed.delay = engine::FloatParam(0.1f);
  Frames(1);
  EXPECT_EQ(Bursts().size(), 1u) << "the first burst comes in the state's first frame";
  // A frame lasts 0.02 s: four make 0.08 s, short of the 0.1 s delay, and the next two reach 0.12
  // s.
  Frames(4);
  EXPECT_EQ(Bursts().size(), 1u) << "0.08 s later: not yet";
  Frames(2);
  EXPECT_EQ(Bursts().size(), 2u);

  // Left and entered again before the next time: that visit's first frame has no burst.
  machine->SendEvent("LEAVE");
  machine->SendEvent("BACK");
  // The time of the next burst survives leaving the state. If entering reset it, this frame would
  // add a third copy.
  Frames(1);
  EXPECT_EQ(Bursts().size(), 2u);
  EXPECT_EQ(machine->ActiveStateName(), "Bleed") << "it never finishes by itself";
}

}  // namespace
