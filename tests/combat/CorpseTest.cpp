/*
 * Drives the corpse components through their life in a small simulated scene and checks the state,
 * physics body, emitters and child objects after a set number of frames. A test builds an inactive
 * corpse with `Make`, fills in its references, activates it and steps one frame so that its start
 * step can run. It then calls `Land` or `Acid` directly, or lets gravity and terrain do the work.
 * Timings are checked from both sides: a frame lasts 0.02 s, so a one-second delay is probed
 * shortly before and shortly after 50 frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PolygonShape.h"
#include "engine/render/SpriteDraw.h"

#include "combat/Corpse.h"
#include "combat/CorpseBitEnd.h"
#include "combat/CorpseChunker.h"
#include "combat/CorpseDeathStun.h"
#include "combat/CorpseDeathStunChunker.h"
#include "combat/CorpseFungusExplode.h"
#include "combat/CorpseGoopExplode.h"
#include "combat/CorpseHatcher.h"
#include "combat/CorpseSpineBurst.h"
#include "combat/CorpseZomHive.h"
#include "combat/HealthManager.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "presentation/GameCameras.h"
#include "tests/world/PropTestKit.h"
#include "world/NonBouncer.h"
#include "world/props/ObjectBounce.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Corpses in the air at (0, 5), weightless unless a test lets them fall; a game manager for the
// map zone.
class CorpseTest : public worldtest::PropTest {
 protected:
  // The base set-up has to run first, because the game manager component is added to `manager`,
  // which the base fixture provides.
  void SetUp() override {
    PropTest::SetUp();
    gm = &manager->AddComponent<GameManager>();
    gm->waitForManualLevelStart = true;
  }

  // The object is returned inactive, so a test can still assign references, call `Setup` or change
  // the body before the corpse starts. Nothing happens until the test calls `SetActive(true)`. The
  // body and the box are added ahead of the corpse component, and gravity is zero so that the
  // corpse stays at y 5 until the test lands it.
  template <class T = Corpse>
  T& Make(const std::string& name = "Corpse") {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(Vec3(0, 5, 0));
    o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    o.AddComponent<engine::BoxShape>().SetSize(Vec2(1, 1));
    T& corpse = o.AddComponent<T>();
    return corpse;
  }
  // A flame emitter on a child of the corpse.
  static engine::ParticleEmitter& Flame(Corpse& corpse) {
    SceneObject& f = SceneObject::CreateIn(engine::World::ActiveScene(), "Flame", false);
    f.Transform().SetParent(&corpse.Transform(), false);
    auto& e = f.AddComponent<engine::ParticleEmitter>();
    // Switched off before the child is activated, so an emitter that is later found playing was
    // started by the corpse and not by its own activation.
    e.main.playOnEnable = false;
    f.SetActive(true);
    corpse.corpseFlame = engine::Ref<engine::ParticleEmitter>(&e);
    return e;
  }

  // An emitter on its own child of `corpse`, stopped until played.
  static engine::ParticleEmitter& Emitter(Corpse& corpse, const char* name) {
    SceneObject& f = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    f.Transform().SetParent(&corpse.Transform(), false);
    auto& e = f.AddComponent<engine::ParticleEmitter>();
    e.main.playOnEnable = false;
    f.SetActive(true);
    return e;
  }
  // Chunks under the corpse: two pieces with bodies.
  static SceneObject& Chunks(CorpseChunker& corpse) {
    // The holder starts inactive and parented to the corpse, so a test can tell that landing both
    // switched it on and detached it. Call this before the corpse is activated, as it also fills
    // in `corpse.chunks`.
    SceneObject& chunks = SceneObject::CreateIn(engine::World::ActiveScene(), "Chunks", false);
    chunks.Transform().SetParent(&corpse.Transform(), false);
    Piece("Chunk A", &chunks);
    Piece("Chunk B", &chunks);
    corpse.chunks = engine::Ref<SceneObject>(&chunks);
    return chunks;
  }
  // The camera hub with a shake machine counting "EnemyKillShake".
  engine::Machine& Shake() {
    // The returned machine is the one to pass to `Heard`. Call this before the corpse explodes, or
    // there is no camera hub through which the shake could be counted.
    engine::Machine& shake = CameraShake();
    SceneObject::Create("_GameCameras").AddComponent<GameCameras>().cameraShakeFSM = &shake;
    return shake;
  }

  // Set afresh by `SetUp` for each test. The arena test hangs a scene manager on it to choose the
  // map zone.
  GameManager* gm = nullptr;
};

// Two `Land` calls within one frame must count as a single bounce, as one impact can report
// several contacts. With `smashBounces` at 2, the first pair brings the count to 1 and leaves the
// corpse in the air; the call after the next frame brings it to 2 and smashes it.
TEST_F(CorpseTest, ABreakerCountsOneBouncePerFrame) {
  Corpse& corpse = Make();
  corpse.breaker = true;
  corpse.smashBounces = 2;
  corpse.Object().SetActive(true);
  Frames(1);
  ASSERT_EQ(corpse.state, Corpse::States::InAir);
  corpse.Land();
  corpse.Land();
  EXPECT_EQ(corpse.bounceCount, 1);
  EXPECT_EQ(corpse.state, Corpse::States::InAir);
  Frames(1);
  corpse.Land();
  EXPECT_EQ(corpse.bounceCount, 2);
  EXPECT_EQ(corpse.state, Corpse::States::DeathAnimation) << "the second bounce smashes it";
  // A `Ref` turns false once its object is destroyed, so it can still be asked after the corpse is
  // gone. The plain reference `corpse` must not be used after these two frames.
  const engine::Ref<SceneObject> held(&corpse.Object());
  Frames(2);
  EXPECT_FALSE(held) << "without an animation to play, a smashed corpse removes itself";
}

TEST_F(CorpseTest, ACorpseBelowTheWorldDestroysItself) {
  Corpse& corpse = Make();
  SceneObject& child = SceneObject::CreateIn(engine::World::ActiveScene(), "Piece", true);
  child.Transform().SetParent(&corpse.Transform(), false);
  corpse.Object().SetActive(true);
  Frames(1);
  const engine::Ref<SceneObject> held(&corpse.Object());
  // The two positions bracket the limit: at y -9.9 the corpse survives a frame, at y -10.1 it is
  // removed. The child was parented to it, so finding the child alive without a parent shows that
  // it was detached before the corpse was destroyed.
  corpse.Transform().SetPosition(Vec3(0, -9.9f, 0));
  Frames(1);
  EXPECT_TRUE(held);
  corpse.Transform().SetPosition(Vec3(0, -10.1f, 0));
  Frames(2);
  EXPECT_FALSE(held);
  EXPECT_EQ(child.Transform().Parent(), nullptr) << "its children are left behind";
}

// The floor lies away from the world origin, so the ground check must look below the corpse.
TEST_F(CorpseTest, LandingOnTerrainCompletesASecondLater) {
  Box("Floor", Vec2(60, 0), Vec2(20, 1), 8);
  Corpse& corpse = Make();
  corpse.Object().Get<engine::Body2D>()->SetGravityScale(1.0f);
  corpse.Transform().SetPosition(Vec3(60, 2, 0));
  SceneObject& effects = SceneObject::CreateIn(engine::World::ActiveScene(), "Land Effects", false);
  corpse.landEffects = engine::Ref<SceneObject>(&effects);
  corpse.Object().SetActive(true);
  Frames(1);
  int frames = 0;
  // The fall has no fixed length here, so the loop waits for the state to change. The cap of 200
  // frames, 4 s, keeps a corpse that never lands from hanging the run; the assertion after the
  // loop then reports it.
  while (corpse.state == Corpse::States::InAir && frames < 200) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(corpse.state, Corpse::States::PendingLandEffects);
  EXPECT_TRUE(effects.OwnActive());
  // 49 frames are 0.98 s, just short of the one-second wait; two more make 1.02 s, just past it.
  // Completion disables the component but leaves the object active.
  Frames(49);
  EXPECT_EQ(corpse.state, Corpse::States::PendingLandEffects);
  Frames(2);
  EXPECT_EQ(corpse.state, Corpse::States::Complete);
  EXPECT_TRUE(corpse.Object().OwnActive()) << "a landed corpse stays as scenery";
  EXPECT_FALSE(corpse.Enabled());
}

// The floor spans x -10 to 10 around the world origin, while the corpse flies at x 27 and up. A
// ground check cast from the origin would find that floor and wrongly turn the wall contact into a
// landing.
TEST_F(CorpseTest, HittingAWallInFlightIsNoLanding) {
  Box("Floor", Vec2(0, 0), Vec2(20, 1), 8);
  Box("Wall", Vec2(30, 5), Vec2(1, 20), 8);
  Corpse& corpse = Make();
  corpse.Transform().SetPosition(Vec3(27, 5, 0));
  corpse.Object().SetActive(true);
  Frames(1);
  // The wall's near face is at x 29.5, so the 1-unit-wide corpse touches it with its centre near x
  // 29. At 20 units a second those 2 units take about 0.1 s, well within the 30 frames.
  corpse.Object().Get<engine::Body2D>()->SetVelocity(Vec2(20, 0));
  Frames(30);
  EXPECT_GT(corpse.Transform().Position().x, 28.5f) << "the corpse reached the wall";
  EXPECT_EQ(corpse.state, Corpse::States::InAir) << "terrain under the origin is not under the corpse";
}

TEST_F(CorpseTest, AcidSinksWithoutLandEffects) {
  CorpseChunker& corpse = Make<CorpseChunker>();
  SceneObject& burst = SceneObject::CreateIn(engine::World::ActiveScene(), "Effects", false);
  corpse.effects = engine::Ref<SceneObject>(&burst);
  engine::ParticleEmitter& flame = Flame(corpse);
  // The second argument marks a death by spell, which is what lights the flame. It is given before
  // activation so that the start step already knows it; the flame must be burning first for its
  // stop in the acid to mean anything.
  corpse.Setup(false, true);
  corpse.Object().SetActive(true);
  Frames(1);
  ASSERT_TRUE(flame.IsPlaying());
  corpse.Acid();
  EXPECT_TRUE(corpse.hitAcid);
  EXPECT_FALSE(flame.IsPlaying());
  EXPECT_EQ(corpse.state, Corpse::States::PendingLandEffects);
  EXPECT_FALSE(burst.OwnActive()) << "no chunker burst in acid";
  Frames(51);
  EXPECT_EQ(corpse.state, Corpse::States::Complete);
}

// `Setup` asks for a spell burn here too, yet after the start step `spellBurn` is false again and
// the flame has not been lit. The goop corpse overrides the request, whatever the caller passed.
TEST_F(CorpseTest, AGoopCorpseNeverBurns) {
  CorpseGoopExplode& corpse = Make<CorpseGoopExplode>();
  engine::ParticleEmitter& flame = Flame(corpse);
  corpse.Setup(false, true);
  corpse.Object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(corpse.spellBurn);
  EXPECT_FALSE(flame.IsPlaying());
}

// Both cases land the same corpse and differ only in the spell flag. A nail kill activates the
// spines and clears the bounce marker; a spell kill leaves both as they were and moves the corpse
// to z 0.009. In either case the corpse becomes vulnerable and its body ends kinematic.
TEST_F(CorpseTest, ASpineCorpseBurntByASpellDoesNotBurst) {
  struct Case {
    bool spell;
    bool burst;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.spell ? "spell" : "nail");
    CorpseSpineBurst& corpse = Make<CorpseSpineBurst>();
    auto& health = corpse.Object().AddComponent<HealthManager>();
    // Set by hand so that the later check proves the corpse cleared it; a health manager that
    // began vulnerable would pass without the corpse doing anything.
    health.invincible = true;
    auto& marker = corpse.Object().AddComponent<NonBouncer>();
    SceneObject& spines = SceneObject::CreateIn(engine::World::ActiveScene(), "Spine Hit", false);
    corpse.spineHit = engine::Ref<SceneObject>(&spines);
    corpse.Setup(false, c.spell);
    corpse.Object().SetActive(true);
    Frames(1);
    corpse.Land();
    Frames(100);  // past the antic and the burst
    EXPECT_FALSE(health.invincible) << "the corpse can be struck either way";
    EXPECT_EQ(marker.active, !c.burst);
    EXPECT_EQ(spines.OwnActive(), c.burst);
    if (c.spell) {
      EXPECT_FLOAT_EQ(corpse.Transform().Position().z, 0.009f);
    }
    EXPECT_EQ(corpse.Object().Get<engine::Body2D>()->Type(), engine::BodyType2D::Kinematic);
  }
}

TEST_F(CorpseTest, InTheArenaEveryCorpseSinksAway) {
  SceneObject& room = SceneObject::CreateIn(engine::World::ActiveScene(), "_SceneManager", false);
  auto& settings = room.AddComponent<SceneManager>();
  // The zone has to be in place before the corpse is activated, as the corpse is never told about
  // the arena directly: it is reached through the game manager's scene manager.
  settings.mapZone = GlobalEnums::MapZone::COLOSSEUM;
  gm->sm = engine::Ref<SceneManager>(&settings);
  Corpse& corpse = Make();
  // Starting from kinematic makes the later check for dynamic meaningful: a body that is already
  // dynamic would not show that the corpse set it free to fall.
  corpse.Object().Get<engine::Body2D>()->SetType(engine::BodyType2D::Kinematic);
  engine::Random::Script({0.0f});  // the shortest wait: 3 seconds
  corpse.Object().SetActive(true);
  Frames(1);
  auto* shape = corpse.Object().Get<engine::BoxShape>();
  // With the first frame this makes 149 frames, 2.98 s, so the box is still on. Three more give
  // 3.04 s, past the scripted wait, and the box is off. The last 51 frames add 1.02 s, enough for
  // the one-second sink before the object is deactivated.
  Frames(148);
  EXPECT_TRUE(shape->Enabled());
  Frames(3);
  EXPECT_FALSE(shape->Enabled()) << "it drops through the floor";
  EXPECT_EQ(corpse.Object().Get<engine::Body2D>()->Type(), engine::BodyType2D::Dynamic);
  EXPECT_TRUE(corpse.Object().OwnActive());
  Frames(51);
  EXPECT_FALSE(corpse.Object().OwnActive()) << "and is gone a second later";
}

TEST_F(CorpseTest, TheFlameStopsFiveSecondsAfterTheStart) {
  Corpse& corpse = Make();
  engine::ParticleEmitter& flame = Flame(corpse);
  corpse.Setup(false, true);
  corpse.Object().SetActive(true);
  Frames(1);
  EXPECT_TRUE(flame.IsPlaying());
  // 246 frames in all are 4.92 s, with the flame still burning; six more make 5.04 s, when it must
  // have stopped. The corpse is never landed, so the timer runs from the start and not from a
  // landing.
  Frames(245);
  EXPECT_TRUE(flame.IsPlaying());
  Frames(6);
  EXPECT_FALSE(flame.IsPlaying());
}

TEST_F(CorpseTest, AChunkerFlingsItsChunksOnLanding) {
  CorpseChunker& corpse = Make<CorpseChunker>();
  SceneObject& burst = SceneObject::CreateIn(engine::World::ActiveScene(), "Effects", false);
  corpse.effects = engine::Ref<SceneObject>(&burst);
  SceneObject& chunks = SceneObject::CreateIn(engine::World::ActiveScene(), "Chunks", false);
  chunks.Transform().SetParent(&corpse.Transform(), false);
  // The pieces are made here and not through `Chunks`, because the test needs both references to
  // read their velocities after the holder has left the corpse.
  SceneObject& a = Piece("Chunk A", &chunks);
  SceneObject& b = Piece("Chunk B", &chunks);
  corpse.chunks = engine::Ref<SceneObject>(&chunks);
  corpse.Object().SetActive(true);
  Frames(1);
  corpse.Land();
  EXPECT_TRUE(burst.OwnActive());
  EXPECT_TRUE(chunks.OwnActive());
  EXPECT_EQ(chunks.Transform().Parent(), nullptr) << "the chunks leave the corpse";
  for (SceneObject* chunk : {&a, &b}) {
    const Vec2 v = chunk->Get<engine::Body2D>()->Velocity();
    // The speed is drawn between 15 and 20, so the test checks the range and not one value; the
    // small margin absorbs rounding from turning an angle and a speed into x and y. At 60 degrees
    // and speed 15 the upward part is still about 13.
    EXPECT_GE(v.Magnitude(), 15.0f - 1e-3f);
    EXPECT_LE(v.Magnitude(), 20.0f + 1e-3f);
    EXPECT_GT(v.y, 0.0f) << "flung upwards, 60 to 120 degrees";
  }
}

TEST_F(CorpseTest, AStunnedCorpseHoldsStillThenFallsOnAsItFlew) {
  CorpseDeathStun& corpse = Make<CorpseDeathStun>();
  auto* body = corpse.Object().Get<engine::Body2D>();
  corpse.Object().SetActive(true);
  // Set after activation but before the first frame, so it is the velocity the stun finds and must
  // hand back. Gravity is zero, so nothing else changes it while the test waits.
  body->SetVelocity(Vec2(3, 4));
  Frames(1);
  EXPECT_EQ(body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(corpse.state, Corpse::States::NotStarted) << "the start step waits for the stun";
  Frames(40);
  EXPECT_EQ(body->Type(), engine::BodyType2D::Dynamic);
  EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-3f);
  EXPECT_EQ(corpse.state, Corpse::States::InAir);
}

TEST_F(CorpseTest, AHatcherReleasesTwoHatchlingsWhenItSmashes) {
  SceneObject& nest = SceneObject::CreateIn(engine::World::ActiveScene(), "Nest", true);
  // The tag is how the corpse finds the nest: no reference to it is ever assigned to the corpse.
  nest.tag = "Extra Tag";
  std::vector<engine::Machine*> ears;
  for (const char* name : {"Hatchling 1", "Hatchling 2", "Hatchling 3"}) {
    SceneObject& h = SceneObject::CreateIn(engine::World::ActiveScene(), name, true);
    h.Transform().SetParent(&nest.Transform(), false);
    ears.push_back(&Listener(h, "SPAWN"));
  }
  CorpseHatcher& corpse = Make<CorpseHatcher>();
  corpse.breaker = true;
  corpse.smashBounces = 1;
  corpse.Object().SetActive(true);
  Frames(1);
  corpse.Land();
  EXPECT_EQ(nest.Transform().ChildCount(), 1);
  // The test does not care which hatchlings were chosen, only that two were. Those two must have
  // heard SPAWN once, have no parent and stand at the corpse's position; the third stays in the
  // nest, which leaves its child count at 1.
  int released = 0;
  for (engine::Machine* m : ears) {
    if (Heard(*m) == 1) {
      ++released;
      EXPECT_EQ(m->Object().Transform().Parent(), nullptr);
      EXPECT_EQ(m->Object().Transform().Position(), Vec3(0, 5, 0));
    }
  }
  EXPECT_EQ(released, 2);
  EXPECT_EQ(corpse.state, Corpse::States::DeathAnimation);
}

TEST_F(CorpseTest, ACorpseBitSettlesWhenItsTimerRunsOut) {
  SceneObject& bit = Piece("Bit");
  bit.AddComponent<engine::PolygonShape>();
  auto& bounce = bit.AddComponent<ObjectBounce>();
  auto& end = bit.AddComponent<CorpseBitEnd>();
  // Two frames are 0.04 s, short of the timer, and four are 0.08 s, past it. The shape and the
  // bouncing must be off afterwards, or the settled bit would still react to contacts.
  end.timer = 0.05f;
  bit.SetActive(true);
  auto* body = bit.Get<engine::Body2D>();
  body->SetVelocity(Vec2(2, 2));
  Frames(2);
  EXPECT_FALSE(end.stopped);
  Frames(2);
  EXPECT_TRUE(end.stopped);
  EXPECT_EQ(body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(body->Velocity().x, 0.0f);
  EXPECT_FALSE(bounce.Bouncing());
  EXPECT_FALSE(bit.Get<engine::PolygonShape>()->Enabled());
}

// Combines the two behaviours tested apart above: the stun holds the body and keeps the start step
// waiting, then the landing releases the chunks. The steam must run for the stun only, so it is
// checked on both sides of it.
TEST_F(CorpseTest, AStunChunkerSteamsWhileStunnedThenLandsInChunks) {
  CorpseDeathStunChunker& corpse = Make<CorpseDeathStunChunker>();
  engine::ParticleEmitter& steam = Emitter(corpse, "Stun Steam");
  corpse.stunSteam = engine::Ref<engine::ParticleEmitter>(&steam);
  SceneObject& chunks = Chunks(corpse);
  auto* body = corpse.Object().Get<engine::Body2D>();
  corpse.Object().SetActive(true);
  body->SetVelocity(Vec2(0, 6));
  Frames(1);
  EXPECT_TRUE(steam.IsPlaying());
  EXPECT_EQ(body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(corpse.state, Corpse::States::NotStarted);
  Frames(40);  // 0.8 s: past the 0.75 s stun
  EXPECT_FALSE(steam.IsPlaying());
  EXPECT_EQ(body->Type(), engine::BodyType2D::Dynamic);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 6.0f, 1e-3f) << "the velocity from before the stun";
  EXPECT_EQ(corpse.state, Corpse::States::InAir);
  EXPECT_EQ(corpse.Transform().Position().x, 0.0f) << "the jitter ends where it began";
  corpse.Land();
  EXPECT_TRUE(chunks.OwnActive());
  EXPECT_EQ(chunks.Transform().Parent(), nullptr) << "it lands as a chunker";
}

// The object is built by hand because `Make` would add a body. The stun must still run its course:
// 41 frames are 0.82 s, past the stun, by which time the steam is off, the start step has run and
// no exception has been logged. Which state follows is left open.
TEST_F(CorpseTest, AStunChunkerWithoutABodyStillStunsAndStarts) {
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Corpse", false);
  o.Transform().SetPosition(Vec3(0, 5, 0));
  CorpseDeathStunChunker& corpse = o.AddComponent<CorpseDeathStunChunker>();
  engine::ParticleEmitter& steam = Emitter(corpse, "Stun Steam");
  corpse.stunSteam = engine::Ref<engine::ParticleEmitter>(&steam);
  o.SetActive(true);
  Frames(41);
  EXPECT_FALSE(steam.IsPlaying());
  EXPECT_NE(corpse.state, Corpse::States::NotStarted);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

TEST_F(CorpseTest, AFungusCorpseGushesThenExplodesWithAGrowingGasBox) {
  // Set up ahead of the corpse so that the hub is already there when the explosion sends its
  // shake; exactly one is expected.
  engine::Machine& shake = Shake();
  CorpseFungusExplode& corpse = Make<CorpseFungusExplode>();
  corpse.Object().AddComponent<engine::SpriteDraw>();
  engine::ParticleEmitter& antic = Emitter(corpse, "Antic Steam");
  engine::ParticleEmitter& gas = Emitter(corpse, "Gas Attack");
  corpse.anticSteam = engine::Ref<engine::ParticleEmitter>(&antic);
  corpse.gasAttack = engine::Ref<engine::ParticleEmitter>(&gas);
  SceneObject& box = SceneObject::CreateIn(engine::World::ActiveScene(), "Gas Hit Box", false);
  box.Transform().SetParent(&corpse.Transform(), false);
  // This is the scale the box must return to. It differs from 1 so that growing to a fixed unit
  // size, and not to the box's own scale, would fail the test.
  box.Transform().SetLocalScale(Vec3(2, 2, 1));
  corpse.gasHitBox = engine::Ref<SceneObject>(&box);
  auto* body = corpse.Object().Get<engine::Body2D>();
  corpse.Object().SetActive(true);
  Frames(1);
  // The landing has to stop a moving corpse, so it is given some speed first; a body at rest would
  // pass the zero check by itself.
  body->SetVelocity(Vec2(4, 0));
  corpse.Land();
  EXPECT_EQ(body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(body->Velocity(), Vec2(0, 0));
  // Frames of 0.02 s from the landing.
  Frames(48);  // 0.96 s
  EXPECT_FALSE(antic.IsPlaying());
  Frames(4);  // 1.04 s: the gush
  EXPECT_TRUE(antic.IsPlaying());
  EXPECT_FALSE(gas.IsPlaying());
  EXPECT_FALSE(box.OwnActive());
  Frames(46);  // 1.96 s: the 0.9 s jitter is over, the explosion a few frames ago
  EXPECT_FALSE(antic.IsPlaying());
  EXPECT_TRUE(gas.IsPlaying());
  EXPECT_TRUE(box.OwnActive());
  // Caught in mid-growth: x must lie between the starting 0.2 and the full 2. The small margin at
  // the lower end allows for rounding if growth has barely begun.
  EXPECT_LT(box.Transform().LocalScale().x, 2.0f) << "the box grows from 0.2";
  EXPECT_GT(box.Transform().LocalScale().x, 0.2f - 1e-4f);
  EXPECT_EQ(Heard(shake), 1);
  EXPECT_TRUE(corpse.Object().Get<engine::SpriteDraw>()->Enabled());
  Frames(22);  // 2.4 s: grown back to its own scale, the mesh hidden
  EXPECT_EQ(box.Transform().LocalScale(), Vec3(2, 2, 1));
  EXPECT_FALSE(corpse.Object().Get<engine::SpriteDraw>()->Enabled());
  EXPECT_TRUE(box.OwnActive());
  Frames(20);  // 2.8 s: 0.4 s after the mesh went
  EXPECT_FALSE(box.OwnActive());
}

TEST_F(CorpseTest, AHiveCorpseReleasesAndFlingsThreeOfItsBrood) {
  struct Row {
    int brood;
    int released;
  };
  // The rows cover a hive with more than three, one with fewer and an empty one. From five, three
  // leave and two remain; from two, both leave; from none, the landing must still complete.
  for (const Row row : {Row{5, 3}, Row{2, 2}, Row{0, 0}}) {
    SCOPED_TRACE(testing::Message() << row.brood << " in the hive");
    SceneObject& hive = SceneObject::CreateIn(engine::World::ActiveScene(), "Hive", true);
    hive.tag = "Extra Tag";
    std::vector<engine::Machine*> ears;
    for (int i = 0; i < row.brood; ++i) {
      SceneObject& b = Piece("Brood " + std::to_string(i), &hive);
      b.SetActive(true);
      ears.push_back(&Listener(b, "SPAWN"));
    }
    CorpseZomHive& corpse = Make<CorpseZomHive>();
    // Moved off the hive's place, so that finding a released creature at exactly this position
    // shows that it was brought to the corpse.
    corpse.Transform().SetPosition(Vec3(3, 5, 0));
    SceneObject& chunks = Chunks(corpse);
    corpse.Object().SetActive(true);
    Frames(1);
    corpse.Land();
    EXPECT_EQ(chunks.Transform().Parent(), nullptr) << "the chunker's landing first";
    EXPECT_EQ(hive.Transform().ChildCount(), row.brood - row.released);
    int released = 0;
    for (engine::Machine* m : ears) {
      SceneObject& b = m->Object();
      // Those still under the hive must not have been woken; a SPAWN without a release would fail
      // here.
      if (b.Transform().Parent() != nullptr) {
        EXPECT_EQ(Heard(*m), 0);
        continue;
      }
      ++released;
      EXPECT_EQ(Heard(*m), 1);
      EXPECT_EQ(b.Transform().Position(), Vec3(3, 5, 0));
      const Vec2 v = b.Get<engine::Body2D>()->Velocity();
      EXPECT_GE(v.Magnitude(), 5.0f - 1e-3f);
      EXPECT_LE(v.Magnitude(), 10.0f + 1e-3f);
      // The margin below zero is needed at the ends of the range: the sine of 180 degrees in
      // floating point can come out slightly negative.
      EXPECT_GE(v.y, -1e-3f) << "angles 0 to 180";
    }
    EXPECT_EQ(released, row.released);
    // The next row makes its own hive with the same tag. Retagging and destroying this one keeps
    // the next corpse's search from finding it.
    hive.tag = "Untagged";
    engine::DestroyNow(hive);
    engine::DestroyNow(corpse.Object());
  }
}

}  // namespace
