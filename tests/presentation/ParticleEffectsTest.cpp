/*
 * Checks components that choose, thin out, end or trigger particle systems, and a shock wave that
 * grows and fades, by stepping frames and reading the resulting object and emitter state.
 * ParticleEffectsTest supplies the game settings, a SceneManager with a map zone and short
 * one-shot emitters; SceneParticlesTest adds a controller with four particle objects. Settings and
 * zone flow into the components, and from there into active flags, emission values and pool
 * counts. Where Frames gets a second argument it is the step in seconds, and the expected results
 * depend on it: twenty steps of 0.05 leave a 0.1 s system ample time to end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/ObjectPool.h"
#include "persistence/GameSettings.h"
#include "presentation/GameCameras.h"
#include "presentation/ParticleSystemAutoDestroy.h"
#include "presentation/ParticleSystemAutoDisable.h"
#include "presentation/ParticleSystemAutoRecycle.h"
#include "presentation/PlayParticleOnEntry.h"
#include "presentation/ReduceParticleEffects.h"
#include "presentation/SceneParticlesController.h"
#include "presentation/WaveEffectControl.h"
#include "tests/flow/SceneEntryFixture.h"

namespace {

using Zone = GlobalEnums::MapZone;

class ParticleEffectsTest : public flowtest::SceneEntryTest {
 protected:
  void SetUp() override {
    SceneEntryTest::SetUp();
    // Filled in only when absent, so that settings already on the manager are kept. The
    // particle-level test writes straight into this object.
    if (!manager->gameSettings) manager->gameSettings = std::make_shared<GameSettings>();
  }

  // The wave tests stop the clock. Restoring it here, before the base teardown, also covers a test
  // that an ASSERT ended early, so later tests do not inherit a scale of 0.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    SceneEntryTest::TearDown();
  }

  // Makes the room's SceneManager reachable both by its tag and through manager->sm. The returned
  // reference stays writable, so a test can turn one room into another by changing its fields.
  SceneManager& MakeSettings(Zone zone) {
    engine::SceneObject& object = MakeRoot("_SceneManager");
    object.tag = "SceneManager";
    SceneManager& made = object.AddComponent<SceneManager>();
    made.mapZone = zone;
    manager->sm = engine::Ref<SceneManager>(&made);
    return made;
  }

  // A one-shot system: 0.1 s of emission, particles living 0.1 s.
  static engine::ParticleEmitter& OneShot(engine::SceneObject& object) {
    // Emission and the last particle's life together end after about 0.2 s, or four steps of 0.05
    // s. A rate of 100 per second over 0.1 s gives about ten particles, enough to have some alive
    // in the early steps.
    engine::ParticleEmitter& made = object.AddComponent<engine::ParticleEmitter>();
    made.main.loop = false;
    made.main.duration = 0.1f;
    made.main.startLifetime = engine::RangeCurve(0.1f);
    made.emission.rateOverTime = engine::RangeCurve(100.0f);
    return made;
  }

  // A Ref reads as null once its object is destroyed, which the auto-destroy test relies on.
  static engine::Ref<engine::SceneObject> Handle(engine::SceneObject& object) {
    return engine::Ref<engine::SceneObject>(&object);
  }
};

// ---- Scene particles ----

class SceneParticlesTest : public ParticleEffectsTest {
 protected:
  void SetUp() override {
    ParticleEffectsTest::SetUp();
    controller = &MakeRoot("SceneParticlesController").AddComponent<SceneParticlesController>();
    crossroads = &MakeRoot("Crossroads Particles");
    town = &MakeRoot("Town Particles");
    townToo = &MakeRoot("Town Particles 2");
    fallback = &MakeRoot("Default Particles");
    // Two entries share TOWN, so that stopping at the first match would leave the second object
    // hidden and be noticed.
    controller->sceneParticles = {{Handle(*crossroads), Zone::CROSSROADS},
                                  {Handle(*town), Zone::TOWN},
                                  {Handle(*townToo), Zone::TOWN}};
    controller->defaultParticles.particleObject = Handle(*fallback);
    // Drops whatever the setup logged, so that tests can compare the complete list of errors.
    log.Clear();
  }

  // Each room start asks for the camera hub, which these rooms have not.
  static constexpr const char* NoHub = "Couldn't find GameCameras, make sure one exists in the scene.";

  // Follows the order in which the expected lists are written; a further particle object has to be
  // added to both.
  std::vector<bool> Shown() const {
    return {crossroads->OwnActive(), town->OwnActive(), townToo->OwnActive(), fallback->OwnActive()};
  }

  SceneParticlesController* controller = nullptr;
  engine::SceneObject* crossroads = nullptr;
  engine::SceneObject* town = nullptr;
  engine::SceneObject* townToo = nullptr;
  engine::SceneObject* fallback = nullptr;
};

// The rows run on one controller without a reset, so each one also has to undo the last. After the
// TOWN override, for example, the CLIFFS row must hide both town objects before the default stands
// alone.
TEST_F(SceneParticlesTest, ChoosesTheRoomsZoneOrItsOverrideElseTheDefault) {
  struct Row {
    const char* name;
    Zone zone;
    Zone overrideWith;
    bool noParticles;
    std::vector<bool> shown;  // crossroads, town, town again, default
    bool match;
  };
  const std::vector<Row> rows = {
      {"own zone", Zone::CROSSROADS, Zone::NONE, false, {true, false, false, false}, true},
      {"override zone, every entry of it", Zone::CROSSROADS, Zone::TOWN, false, {false, true, true, false}, true},
      {"zone without an entry", Zone::CLIFFS, Zone::NONE, false, {false, false, false, true}, false},
      {"no particles", Zone::CROSSROADS, Zone::NONE, true, {false, false, false, false}, false},
  };
  SceneManager& settings = MakeSettings(Zone::NONE);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings.mapZone = row.zone;
    settings.overrideParticlesWith = row.overrideWith;
    settings.noParticles = row.noParticles;
    // Starts from the opposite of the expected value, so that a SceneInit which left the flag
    // alone would fail.
    controller->foundMatch = !row.match;
    controller->SceneInit();
    EXPECT_EQ(Shown(), row.shown);
    if (!row.noParticles) {
      EXPECT_EQ(controller->foundMatch, row.match);
      // An override other than NONE wins over the room's zone: CROSSROADS overridden with TOWN
      // gives TOWN, while CLIFFS with NONE stays CLIFFS.
      EXPECT_EQ(controller->sceneParticleZoneType, row.overrideWith != Zone::NONE ? row.overrideWith : row.zone);
    }
  }
  // The four rows must leave exactly four errors. Comparing the whole list would also expose an
  // unexpected message, such as one about an unset particle object.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>(rows.size(), NoHub))
      << "nothing but the missing hub, once per room start";
}

TEST_F(SceneParticlesTest, TheCameraHubSetsThemUpAtRoomStart) {
  engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
  GameCameras& cameras = hubObject.AddComponent<GameCameras>();
  // Only the particle side of the hub is under test.
  cameras.init = true;
  // With `init` preset, the hub is given its manager and its controller by hand. SceneInit on the
  // hub then has to pass the call on to the controller, which ends up holding the hub in `gc`.
  cameras.gm = engine::Ref<GameManager>(manager);
  cameras.sceneParticles(controller);
  MakeSettings(Zone::TOWN);
  cameras.SceneInit();
  EXPECT_EQ(Shown(), std::vector<bool>({false, true, true, false}));
  EXPECT_EQ(controller->gc.Get(), &cameras);
}

TEST_F(SceneParticlesTest, CinematicRoomShowsNothing) {
  MakeSettings(Zone::CROSSROADS);
  controller->SceneInit();
  // Proves that something was visible before the cutscene, so that the empty result below means
  // hiding and not a start from nothing.
  ASSERT_TRUE(crossroads->OwnActive());
  EnterScene("Intro_Cutscene");
  controller->SceneInit();
  EXPECT_EQ(Shown(), std::vector<bool>({false, false, false, false}));
}

// The room is TOWN, so the empty TOWN entry takes the enabling path and the empty CROSSROADS entry
// the disabling one, each with its own message. With no match found the default is wanted next,
// and as that is empty too, a third message follows.
TEST_F(SceneParticlesTest, EntriesWithoutObjectsAreReportedAndSkipped) {
  MakeSettings(Zone::TOWN);
  controller->sceneParticles = {{engine::Ref<engine::SceneObject>(), Zone::TOWN},
                                {engine::Ref<engine::SceneObject>(), Zone::CROSSROADS}};
  controller->defaultParticles.particleObject = engine::Ref<engine::SceneObject>();
  controller->SceneInit();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Trying to enable Particle Object for MapZone: TOWN but Particle Object is not set."));
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Error,
      "Trying to disable Particle Object for MapZone: CROSSROADS but Particle Object is not set."));
  // An entry without an object still does not count as a match.
  EXPECT_FALSE(controller->foundMatch);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Trying to enable Default Particle Object but Default Particle Object is not set."));
}

// A match asks for the default to be hidden, hence "disable" here where the test above expects
// "enable". The exact list also fixes the order, with the missing hub first.
TEST_F(SceneParticlesTest, MatchWithoutDefaultLogsTheDisableText) {
  MakeSettings(Zone::TOWN);
  controller->defaultParticles.particleObject = engine::Ref<engine::SceneObject>();
  controller->SceneInit();
  EXPECT_TRUE(controller->foundMatch);
  const std::vector<std::string> expected = {
      NoHub, "Trying to disable Default Particle Object but Default Particle Object is not set."};
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), expected);
}

// ---- The particle setting ----

TEST_F(ParticleEffectsTest, ReduceParticleEffectsHalvesAtTheLowSettingAndFollowsChanges) {
  // Set before the component starts, so that the halved values after one frame come from its start
  // and need no raised event.
  manager->gameSettings->particleEffectsLevel = 0;
  engine::SceneObject& object = MakeRoot("Dust");
  engine::ParticleEmitter& emitter = object.AddComponent<engine::ParticleEmitter>();
  emitter.emission.rateOverTime = engine::RangeCurve(30.0f);
  emitter.main.maxParticles = 45;
  ReduceParticleEffects& reduce = object.AddComponent<ReduceParticleEffects>();
  Frames(1);
  ASSERT_TRUE(reduce.init);
  EXPECT_EQ(emitter.emission.rateOverTime.Constant(), 15.0f);
  // The particle limit is a whole number, so half of 45 becomes 22, while the rate goes from 30 to
  // 15 exactly.
  EXPECT_EQ(emitter.main.maxParticles, 22);

  manager->gameSettings->particleEffectsLevel = 1;
  // Listeners run inside Raise, as no frame passes before the checks. The limit must return to 45:
  // doubling the reduced 22 would give 44, so the original has to be remembered.
  manager->RefreshParticleLevel.Raise();
  EXPECT_EQ(emitter.emission.rateOverTime.Constant(), 30.0f);
  EXPECT_EQ(emitter.main.maxParticles, 45);

  // Disabled, it no longer listens; enabled again, it does once more (and only once).
  reduce.SetEnabled(false);
  manager->gameSettings->particleEffectsLevel = 0;
  manager->RefreshParticleLevel.Raise();
  EXPECT_EQ(emitter.main.maxParticles, 45);
  reduce.SetEnabled(true);
  manager->RefreshParticleLevel.Raise();
  EXPECT_EQ(emitter.main.maxParticles, 22);
  // One switch-off must end all listening. If enabling had subscribed twice, a leftover listener
  // would answer the last raise and bring back 45.
  reduce.SetEnabled(false);
  manager->gameSettings->particleEffectsLevel = 1;
  manager->RefreshParticleLevel.Raise();
  EXPECT_EQ(emitter.main.maxParticles, 22);
}

// With no emitter to read from, the high values stay at 1 and 20 and the low ones at half of that,
// 0.5 and 10. The closing raise checks that a refresh also gets through with nothing to write to.
TEST_F(ParticleEffectsTest, ReduceParticleEffectsWithoutEmitterKeepsItsDefaults) {
  ReduceParticleEffects& reduce = MakeRoot("Empty").AddComponent<ReduceParticleEffects>();
  Frames(1);
  EXPECT_EQ(reduce.emissionRateHigh, 1.0f);
  EXPECT_EQ(reduce.emissionRateLow, 0.5f);
  EXPECT_EQ(reduce.maxParticlesHigh, 20);
  EXPECT_EQ(reduce.maxParticlesLow, 10);
  manager->RefreshParticleLevel.Raise();
}

// ---- One-shot particle objects ----

TEST_F(ParticleEffectsTest, AutoDisableEndsAfterPlayingAndAReusedInstanceAtOnce) {
  engine::SceneObject& object = MakeRoot("Puff");
  engine::ParticleEmitter& emitter = OneShot(object);
  ParticleSystemAutoDisable& auto_ = object.AddComponent<ParticleSystemAutoDisable>();
  // A single step of 0.05 s falls inside the 0.1 s of emission, so the object must still be active
  // while the component has already noted the playing system.
  Frames(1, 0.05);
  ASSERT_TRUE(object.OwnActive());
  EXPECT_TRUE(auto_.activated);
  Frames(20, 0.05);
  EXPECT_FALSE(object.OwnActive());

  // Reused without playing: the flag stays set, so it ends in its first frame.
  emitter.main.playOnEnable = false;
  object.SetActive(true);
  Frames(1, 0.05);
  EXPECT_FALSE(object.OwnActive());
}

// The component sits on the parent and takes the emitter from the child. A silent system is no
// reason to end by itself: the object outlasts five idle frames and is switched off only after the
// system has played and finished.
TEST_F(ParticleEffectsTest, AutoDisableTakesADescendantsSystemAndWaitsUntilItPlays) {
  engine::SceneObject& object = MakeRoot("Holder");
  engine::SceneObject& child = MakeRoot("Child");
  child.Transform().SetParent(&object.Transform());
  engine::ParticleEmitter& emitter = OneShot(child);
  emitter.main.playOnEnable = false;
  // Clearing playOnEnable does not undo a play that adding the emitter may already have begun, so
  // the system is stopped as well.
  emitter.Stop();
  ParticleSystemAutoDisable& auto_ = object.AddComponent<ParticleSystemAutoDisable>();
  Frames(5, 0.05);
  EXPECT_EQ(auto_.ps.Get(), &emitter);
  EXPECT_TRUE(object.OwnActive());
  emitter.Play();
  Frames(20, 0.05);
  EXPECT_FALSE(object.OwnActive());
}

TEST_F(ParticleEffectsTest, AutoRecycleGivesTheInstanceBackToThePool) {
  engine::SceneObject& poolObject = MakeRoot("Global Pool");
  poolObject.Transform().SetParent(&manager->Object().Transform());
  poolObject.AddComponent<ObjectPool>();
  // The prefab is kept in the asset scene, apart from the room. The checks follow the instance
  // spawned from it and use the prefab's address as the key into the pool.
  engine::SceneObject& prefab = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Puff", true);
  OneShot(prefab);
  prefab.AddComponent<ParticleSystemAutoRecycle>();
  engine::SceneObject* made = ObjectPool::Spawn(&prefab);
  ASSERT_NE(made, nullptr);
  Frames(1, 0.05);
  EXPECT_TRUE(ObjectPool::IsSpawned(made));
  Frames(20, 0.05);
  EXPECT_FALSE(ObjectPool::IsSpawned(made));
  // Shows that the instance is waiting for reuse; IsSpawned alone would not tell a returned object
  // from a destroyed one.
  EXPECT_EQ(ObjectPool::CountPooled(&prefab), 1);
}

// The two objects differ in where the emitter sits. The component ends the object that carries its
// own emitter, while on the holder it ignores the child's: `ps` stays null, `activated` stays
// false and the holder lives on.
TEST_F(ParticleEffectsTest, AutoDestroyUsesOnlyItsOwnSystem) {
  engine::SceneObject& own = MakeRoot("Own");
  OneShot(own);
  own.AddComponent<ParticleSystemAutoDestroy>();
  // Taken before the frames run, because `own` must not be touched once its object has been
  // destroyed.
  engine::Ref<engine::SceneObject> ownHandle = Handle(own);

  engine::SceneObject& holder = MakeRoot("Holder");
  engine::SceneObject& child = MakeRoot("Child");
  child.Transform().SetParent(&holder.Transform());
  OneShot(child);
  ParticleSystemAutoDestroy& childless = holder.AddComponent<ParticleSystemAutoDestroy>();
  engine::Ref<engine::SceneObject> holderHandle = Handle(holder);

  Frames(25, 0.05);
  EXPECT_EQ(ownHandle.Get(), nullptr);
  // An ASSERT, since `childless` belongs to the holder and may be read only while the holder
  // exists.
  ASSERT_NE(holderHandle.Get(), nullptr);
  EXPECT_EQ(childless.ps.Get(), nullptr);
  EXPECT_FALSE(childless.activated);
}

// ---- Particles on entry ----

TEST_F(ParticleEffectsTest, PlayParticleOnEntryStopsWhenTheFirstOfTwoContactsEnds) {
  // Contacts are not counted: after two beginnings, the first end already stops the emission.
  engine::SceneObject& object = MakeRoot("Grass");
  engine::ParticleEmitter& emitter = object.AddComponent<engine::ParticleEmitter>();
  PlayParticleOnEntry& entry = object.AddComponent<PlayParticleOnEntry>();
  Frames(1);
  EXPECT_FALSE(emitter.IsEmitting());
  engine::Shape2D& first = MakeRoot("First").AddComponent<engine::BoxShape>();
  engine::Shape2D& second = MakeRoot("Second").AddComponent<engine::BoxShape>();
  // Calling through the Component base delivers the contacts by hand, so the shapes need neither
  // to overlap nor to wait for a physics step.
  engine::Component& asComponent = entry;
  asComponent.OnTriggerBegin(first);
  asComponent.OnTriggerBegin(second);
  EXPECT_TRUE(emitter.IsEmitting());
  asComponent.OnTriggerEnd(first);
  EXPECT_FALSE(emitter.IsEmitting());
}

// ---- Shock waves ----

TEST_F(ParticleEffectsTest, RealtimeWaveGrowsAndFadesWhileTheGameClockIsStopped) {
  // Created inactive, so that the colour and the wave's fields are in place when activation starts
  // it. Activation also moves the wave to z = 0.1 and leaves x alone, which is checked before a
  // frame runs.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Wave", false);
  object.Transform().SetPosition({1.0f, 2.0f, 7.0f});
  engine::SpriteDraw& sprite = object.AddComponent<engine::SpriteDraw>();
  sprite.color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
  WaveEffectControl& wave = object.AddComponent<WaveEffectControl>();
  wave.isRealtime = true;
  // With this set, the wave ends by switching its object off, which the last check reads; the test
  // makes no pool for it to return to.
  wave.doNotRecycle = true;
  wave.scaleMultiplier = 2.0f;
  object.SetActive(true);
  EXPECT_EQ(object.Transform().Position().z, 0.1f);
  EXPECT_EQ(object.Transform().Position().x, 1.0f);

  engine::Time::SetTimeScale(0.0f);
  Frames(1, 0.05);
  // No physics steps at scale 0, so the speed stays at its start of 5.
  EXPECT_FLOAT_EQ(wave.accel, 5.0f);
  // One step of 0.05 s at speed 5 brings the timer to 0.25. The scale is then 2 * (1 + 4 * 0.25) =
  // 4, and the alpha 1 - 0.25 = 0.75, while the red part keeps its value.
  EXPECT_NEAR(wave.timer, 0.25f, 1e-5f);
  EXPECT_NEAR(object.Transform().LocalScale().x, 2.0f * (1.0f + 4.0f * 0.25f), 1e-4f);
  EXPECT_NEAR(sprite.color.a, 0.75f, 1e-5f);
  EXPECT_EQ(sprite.color.r, 0.2f);
  // Every further step adds 0.25 again, so the third brings the timer to 1. The fourth leaves room
  // for rounding.
  Frames(4, 0.05);
  EXPECT_FALSE(object.OwnActive());
}

TEST_F(ParticleEffectsTest, ScaledWaveStandsStillAtScaleZeroAndRestartsWhenEnabled) {
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Wave", false);
  WaveEffectControl& wave = object.AddComponent<WaveEffectControl>();
  wave.doNotRecycle = true;
  wave.blackWave = true;
  object.SetActive(true);
  // Enabling has replaced the colour with opaque black because of blackWave. The object has no
  // sprite, so the component's own field is read.
  EXPECT_EQ(wave.colour, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  engine::Time::SetTimeScale(0.0f);
  Frames(3, 0.05);
  EXPECT_EQ(wave.timer, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  // With the clock running again, the speed drops from 5 but must not fall below 0.5. Ranges are
  // checked because the exact values depend on how many physics steps fit into these 0.06 s.
  Frames(3, 0.02);
  EXPECT_GT(wave.timer, 0.0f);
  EXPECT_LT(wave.accel, 5.0f);
  EXPECT_GE(wave.accel, 0.5f);
  // Enabling has to put timer and speed back to 0 and 5; a reused wave would otherwise go on from
  // where it was switched off.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(wave.timer, 0.0f);
  EXPECT_EQ(wave.accel, 5.0f);
}

}  // namespace
