/*
 * Covers the small props of a room: gates, surface regions, rubble, the spell orb, roofs, stag
 * stations, benches, rocks and ambient sound. Triggers are mostly reported by hand through Begin
 * and End, while timed behaviour is stepped or run for a span of seconds. Several props look up
 * the hero, the game manager or the cameras when they start, so the tests create those first and
 * step once before checking. Handlers that wait for the hero's arrival are followed by counting
 * them before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/props/EnviroRegion.h"
#include "world/props/IgnoreHeroCollision.h"
#include "world/props/PushableRubble.h"
#include "world/props/RandomAudioStart.h"
#include "world/props/RestBench.h"
#include "world/props/Roof.h"
#include "world/props/ShadowGateColliderControl.h"
#include "world/props/SimpleRock.h"
#include "world/props/SpawnStagMenu.h"
#include "world/props/SpellGetOrb.h"

namespace smallpropstest {

// Answers the hero's cancel messages and keeps their order.
class CancelProbe : public engine::Component {
 public:
  std::vector<std::string> heard;
  void CancelSuperDash() { heard.emplace_back("CancelSuperDash"); }
  void CancelHeroJump() { heard.emplace_back("CancelHeroJump"); }
};

}  // namespace smallpropstest

// Registering the methods by name lets a sender reach them without knowing this class. The roof
// test depends on it, since the roof has no link to the probe.
REFLECT_TYPE_NAMED(smallpropstest::CancelProbe, engine::Component, "CancelProbe") {
  REFLECT_METHOD(CancelSuperDash);
  REFLECT_METHOD(CancelHeroJump);
}

namespace smallpropstest {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

using SmallPropsTest = worldtest::RoomPropsTest;

TEST_F(SmallPropsTest, AShadowGateOpensForADashOnlyOnceTheShadowDashIsOwned) {
  HeroController& h = MakeHero(Vec3(0, 0, 0));
  // Built inactive so that the event name and the collider are in place before the gate's
  // components start.
  SceneObject& gate = SceneObject::CreateIn(engine::World::ActiveScene(), "Shadow Gate", false);
  auto& blocker = gate.AddComponent<engine::BoxShape>();
  EventRegister& reg = gate.AddComponent<EventRegister>();
  reg.subscribedEvent = "GOT SHADOW DASH";
  ShadowGateColliderControl& control = gate.AddComponent<ShadowGateColliderControl>();
  control.disableCollider = engine::Ref<engine::Shape2D>(&blocker);
  gate.SetActive(true);
  Step1();

  // The hero's own steps would end the dash: the flag is set by hand here.
  h.SetEnabled(false);
  h.cState->dashing = true;
  // Three steps with the dash flag up give the gate ample chance to open by mistake.
  Step1(3);
  EXPECT_FALSE(control.unlocked);
  EXPECT_TRUE(blocker.Enabled()) << "without the shadow dash the gate never opens";

  data->hasShadowDash = true;
  Step1();
  EXPECT_TRUE(blocker.Enabled()) << "the gate looks again only when its event arrives";
  EventRegister::SendEvent("GOT SHADOW DASH");
  // Checked before any step: the event unlocks the gate at once, but the collider follows the dash
  // flag only when the gate is next stepped.
  EXPECT_TRUE(control.unlocked);
  Step1();
  EXPECT_FALSE(blocker.Enabled());
  h.cState->dashing = false;
  Step1();
  EXPECT_TRUE(blocker.Enabled());

  // The ability is taken away and the event sent again, so the gate gets a fresh chance to lock
  // itself and must not take it.
  data->hasShadowDash = false;
  EventRegister::SendEvent("GOT SHADOW DASH");
  h.cState->dashing = true;
  Step1();
  EXPECT_TRUE(control.unlocked) << "once unlocked it stays unlocked";
  EXPECT_FALSE(blocker.Enabled());
}

TEST_F(SmallPropsTest, LeavingOverlappingRegionsAlwaysRestoresTheDefaultEnvironment) {
  MakeHero(Vec3(0, 0, 0));
  // The default is 1 and the regions use 2 and 4, so the value read back tells who wrote it last.
  data->environmentTypeDefault = 1;
  data->environmentType = 1;
  EnviroRegion& grass = Area("Grass Region", Vec3()).AddComponent<EnviroRegion>();
  grass.environmentType = 2;
  EnviroRegion& water = Area("Water Region", Vec3(1, 0, 0)).AddComponent<EnviroRegion>();
  water.environmentType = 4;
  Step1();
  engine::Shape2D& feet = Toucher(0);

  Begin(grass, feet);
  EXPECT_EQ(data->environmentType, 2);
  Begin(water, feet);
  EXPECT_EQ(data->environmentType, 4);
  // Leaving either region writes the default without asking whether another one still holds the
  // hero; regions keep no record of each other.
  End(grass, feet);
  EXPECT_EQ(data->environmentType, 1) << "the default, though the hero still stands in water";
  End(water, feet);
  EXPECT_EQ(data->environmentType, 1);
}

TEST_F(SmallPropsTest, RubbleStruckTwiceInQuickSuccessionIsPushedTwice) {
  auto rubble = [](const char* name, float x) -> PushableRubble& {
    SceneObject& o = SceneObject::Create(name);
    o.Transform().SetPosition(Vec3(x, 0, 0));
    // Without gravity, the pushes are the only thing that can set the rubble moving.
    o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    o.AddComponent<engine::BoxShape>().SetTrigger(true);
    o.AddComponent<engine::BoxShape>().SetSize({0.5f, 0.5f});
    return o.AddComponent<PushableRubble>();
  };
  PushableRubble& once = rubble("Rubble A", 0);
  PushableRubble& twice = rubble("Rubble B", 10);
  Step1();
  ASSERT_EQ(once.body->Velocity(), Vec2());
  ASSERT_EQ(twice.body->Velocity(), Vec2());
  // x = -100 + 150, y = 0 + 20, torque = -50 + 75 each time.
  engine::Random::Script({0.75f, 0.5f, 0.75f, 0.75f, 0.5f, 0.75f, 0.75f, 0.5f, 0.75f});
  // Far away, so that only these notices push.
  engine::Shape2D& rock = Toucher(0, Vec3(50, 50, 0));
  Begin(once, rock);
  Begin(twice, rock);
  // Both notices arrive before the step. The pushes therefore have to add up: if the second
  // replaced the first, or were ignored while the first was pending, both pieces would move alike.
  Begin(twice, rock);
  Step1();
  const Vec2 v1 = once.body->Velocity();
  const Vec2 v2 = twice.body->Velocity();
  ASSERT_GT(v1.x, 0.0f);
  ASSERT_GT(v1.y, 0.0f);
  // The ratio of 2.5 holds whatever the mass and step length are, so the test needs to know
  // neither.
  EXPECT_NEAR(v1.x / v1.y, 50.0f / 20.0f, 1e-3f);
  EXPECT_NEAR(v2.x, 2.0f * v1.x, 1e-4f);
  EXPECT_NEAR(v2.y, 2.0f * v1.y, 1e-4f);
  ASSERT_GT(once.body->AngularVelocity(), 0.0f);
  EXPECT_NEAR(twice.body->AngularVelocity(), 2.0f * once.body->AngularVelocity(), 1e-3f);
  engine::Random::ClearScript();

  once.EndRubble();
  // Rubble comes to rest five seconds after EndRubble. The two runs bracket that moment, at 4.9
  // and 5.1 seconds, and afterwards the body is kinematic, still, and has its collider off.
  Run(4.9);
  EXPECT_EQ(once.body->Type(), engine::BodyType2D::Dynamic);
  Run(0.2);
  EXPECT_EQ(once.body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(once.body->Velocity(), Vec2());
  EXPECT_FALSE(once.Object().Get<engine::BoxShape>()->Enabled());
}

class SpellGetOrbTest : public worldtest::RoomPropsTest {
 protected:
  // Everything is wired up while the orb is inactive, since it notes its start position when
  // switched on. The trail and the pickup object begin switched off, so the orb has to turn them
  // on. Any hero the orb is meant to follow must be registered before this call.
  SpellGetOrb& Orb(Vec3 at) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Spell Get Orb", false);
    o.Transform().SetPosition(at);
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetGravityScale(0.0f);
    SpellGetOrb& orb = o.AddComponent<SpellGetOrb>();
    orb.rb2d = engine::Ref<engine::Body2D>(&body);
    orb.spriteRenderer = engine::Ref<engine::Renderer>(&o.AddComponent<engine::SpriteDraw>());
    SceneObject& trail = SceneObject::Create("Trail");
    trail.Transform().SetParent(&o.Transform(), false);
    trail.SetActive(false);
    orb.trailObject = engine::Ref<SceneObject>(&trail);
    SceneObject& got = SceneObject::Create("Orb Get");
    got.SetActive(false);
    orb.orbGetObject = engine::Ref<SceneObject>(&got);
    orb.trackToHero = true;
    o.SetActive(true);
    return orb;
  }
  void RunUntilCollected(SpellGetOrb& orb) {
    // The orb floats in state 0, flies in state 1 and is collected in state 2. The limit of 1000
    // steps makes an orb that never arrives fail the caller's check instead of hanging the test.
    for (int i = 0; i < 1000 && orb.state != 2; ++i) Step1();
  }
};

TEST_F(SpellGetOrbTest, AnOrbWithNoHeroZoomsBackToItsOwnStartPosition) {
  SpellGetOrb& orb = Orb(Vec3(3, 4, 0));
  EXPECT_FALSE(orb.hero);
  const Vec3 start = orb.startPosition;
  EXPECT_EQ(start, Vec3(3, 4, 0));
  Step1();
  // The floating time is drawn at the start, between 2.5 and 4.5 seconds. The run of 2.4 seconds
  // below stays under the shortest of these, so the orb must still be in state 0 afterwards.
  EXPECT_GE(orb.idleTime, 2.5f);
  EXPECT_LE(orb.idleTime, 4.5f);
  const Vec3 scale = orb.Transform().LocalScale();
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_EQ(scale.z, 0.0f);
  EXPECT_GE(scale.x, 0.3f);
  EXPECT_LE(scale.x, 0.7f);
  Run(2.4);
  EXPECT_EQ(orb.state, 0);
  EXPECT_NE(orb.Transform().Position(), start) << "it drifts while floating";

  for (int i = 0; i < 1000 && orb.state == 0; ++i) Step1();
  ASSERT_EQ(orb.state, 1);
  EXPECT_EQ(orb.startPosition, start) << "no hero: it flies back where it started";
  EXPECT_TRUE(orb.trailObject->OwnActive());
  const auto distance = [&] { return (orb.Transform().Position() - start).Magnitude(); };
  Step1();
  float last = distance();
  while (orb.state == 1) {
    Step1();
    // The orb may pause but must not move away from its target in any step; the small slack
    // absorbs rounding.
    EXPECT_LE(distance(), last + 1e-5f);
    last = distance();
  }
  ASSERT_EQ(orb.state, 2);
  EXPECT_LT(distance(), (orb.zoomPosition - start).Magnitude());
  EXPECT_FALSE(orb.spriteRenderer->Enabled());
  EXPECT_FALSE(orb.trailObject->OwnActive());
  EXPECT_TRUE(orb.orbGetObject->OwnActive());
  EXPECT_EQ(orb.rb2d->Velocity(), Vec2());
}

TEST_F(SpellGetOrbTest, ATrackedHeroDrawsTheOrbToJustBelowItsPosition) {
  HeroController& h = MakeHero(Vec3(-6, 1, 0));
  // The orb finds its hero through the game manager, so this link has to be set before the orb is
  // switched on.
  gm->hero_ctrl = engine::Ref<HeroController>(&h);
  SpellGetOrb& orb = Orb(Vec3(3, 4, 0));
  EXPECT_EQ(orb.hero.Get(), &h.Object());
  for (int i = 0; i < 1000 && orb.state == 0; ++i) Step1();
  ASSERT_EQ(orb.state, 1);
  // Read at the moment the flight begins, because the hero may have moved while the orb was
  // floating. The target lies half a unit lower: a hero at (-6, 1, 0) gives (-6, 0.5, 0).
  const Vec3 heroAt = h.Transform().Position();
  EXPECT_EQ(orb.startPosition, Vec3(heroAt.x, heroAt.y - 0.5f, heroAt.z));
  RunUntilCollected(orb);
  EXPECT_EQ(orb.state, 2);
}

TEST_F(SmallPropsTest, ARoofCancelsAPlayersSuperDashThenItsJump) {
  SceneObject& roofObject = SceneObject::Create("Roof");
  auto& roofBox = roofObject.AddComponent<engine::BoxShape>();
  Roof& roof = roofObject.AddComponent<Roof>();
  EXPECT_NE(roofObject.Get<NonSlider>(), nullptr) << "walls look for the slider marker";

  SceneObject& player = SceneObject::Create("Player Body");
  player.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  auto& playerBox = player.AddComponent<engine::BoxShape>();
  CancelProbe& probe = player.AddComponent<CancelProbe>();
  engine::Contact2D contact;
  // The roof's own shape goes first and the visitor's second, which is how the roof knows whose
  // tag to look at.
  contact.SetColliders(&roofBox, &playerBox);

  static_cast<engine::Component&>(roof).OnContactBegin(contact);
  EXPECT_TRUE(probe.heard.empty()) << "only bodies tagged Player";
  player.tag = "Player";
  static_cast<engine::Component&>(roof).OnContactBegin(contact);
  // The list is compared in order, so cancelling the jump before the super dash would fail as
  // well.
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"CancelSuperDash", "CancelHeroJump"}));
}

TEST_F(SmallPropsTest, AnIgnoringPropWaitsForTheHeroToArriveAndADestroyedOneJustLetsGo) {
  HeroController& h = HeroOnLayer(Vec3(0, 0, 0));
  // With the hero not yet in position, a prop cannot act at once and has to register for the
  // arrival.
  h.isHeroInPosition = false;
  auto prop = [](const char* name) -> SceneObject& {
    SceneObject& o = SceneObject::Create(name);
    o.AddComponent<engine::BoxShape>();
    o.AddComponent<IgnoreHeroCollision>();
    return o;
  };
  SceneObject& crate = prop("Crate");
  SceneObject& gone = prop("Gone");
  // Other objects may already be waiting for the hero, so the checks count from this baseline.
  const size_t before = h.heroInPosition.Count();
  Step1();
  engine::Shape2D& heroBox = *h.Object().Get<engine::BoxShape>();
  EXPECT_EQ(h.heroInPosition.Count(), before + 2);
  EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(*crate.Get<engine::BoxShape>(), heroBox));

  // Destroy takes effect during the following step, so the count is read only after it. The
  // handler must go with the prop, or the arrival below would call into a destroyed object.
  engine::Destroy(gone);
  Step1();
  EXPECT_EQ(h.heroInPosition.Count(), before + 1);
  h.SendHeroInPosition(false);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*crate.Get<engine::BoxShape>(), heroBox));
  EXPECT_EQ(h.heroInPosition.Count(), before) << "a one-shot handler";

  // A hero already in place is ignored at once.
  SceneObject& late = prop("Late Crate");
  Step1();
  EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*late.Get<engine::BoxShape>(), heroBox));
}

TEST_F(SmallPropsTest, AStagStationSpawnsTheMenuWhenTheHeroArrivesAndDespawnsItWhenDestroyed) {
  SceneObject& hub = SceneObject::Create("_GameCameras");
  engine::Machine& stag = Hearing(hub, {"SPAWN", "DESPAWN"}, "Open Stag");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  // The spawner reaches the menu through this link, so it has to be in place before the station
  // starts.
  cameras.openStagFSM = engine::Ref<engine::Machine>(&stag);

  HeroController& h = MakeHero(Vec3());
  h.isHeroInPosition = false;
  SceneObject& station = SceneObject::Create("Stag Station");
  station.AddComponent<SpawnStagMenu>();
  Step1();
  EXPECT_EQ(stag.ActiveStateName(), "Idle");
  h.SendHeroInPosition(false);
  EXPECT_EQ(stag.ActiveStateName(), "SPAWN");
  // Destroying the station after the hero has arrived must send the opposite event, which closes
  // the menu.
  engine::Destroy(station);
  Step1();
  EXPECT_EQ(stag.ActiveStateName(), "DESPAWN");

  // Destroyed before the hero arrives: it despawns and its handler goes with it.
  SceneObject& early = SceneObject::Create("Early Station");
  early.AddComponent<SpawnStagMenu>();
  Step1();
  // Taken while the early station is still waiting, so a drop of one after its destruction is its
  // own handler.
  const size_t waiting = h.heroInPosition.Count();
  engine::Destroy(early);
  Step1();
  EXPECT_EQ(h.heroInPosition.Count(), waiting - 1);
  stag.SendEvent("SPAWN");
  h.SendHeroInPosition(false);
  EXPECT_EQ(stag.ActiveStateName(), "SPAWN");
}

TEST_F(SmallPropsTest, WithoutAHeroTheStagMenuSpawnsAtOnce) {
  SceneObject& hub = SceneObject::Create("_GameCameras");
  engine::Machine& stag = Hearing(hub, {"SPAWN", "DESPAWN"}, "Open Stag");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  cameras.openStagFSM = engine::Ref<engine::Machine>(&stag);
  SceneObject::Create("Stag Station").AddComponent<SpawnStagMenu>();
  Step1();
  EXPECT_EQ(stag.ActiveStateName(), "SPAWN");
}

TEST_F(SmallPropsTest, ABenchTellsTheHeroWhileItStandsNear) {
  HeroController& h = HeroOnLayer(Vec3(20, 0, 0));
  RestBench& bench = Area("Bench", Vec3()).AddComponent<RestBench>();
  Step1();
  // This toucher is a different object from the hero, who is 20 units away, and the bench must
  // ignore it.
  Begin(bench, Toucher(11));
  EXPECT_FALSE(h.cState->nearBench);
  h.Transform().SetPosition(Vec3(0, 0, 0));
  // From here on real overlaps are used. The hero is moved by hand, so the simulation gets two
  // steps to notice the change and report it to the bench.
  Step1(2);
  EXPECT_TRUE(h.cState->nearBench);
  h.Transform().SetPosition(Vec3(20, 0, 0));
  Step1(2);
  EXPECT_FALSE(h.cState->nearBench);
}

TEST_F(SmallPropsTest, ARockSpinsByItsDriftOnItsSecondStepAndSitsAtAJitteredDepth) {
  SceneObject& o = SceneObject::Create("Rock");
  o.Transform().SetPosition(Vec3(0, 0, 0.2f));
  auto& body = o.AddComponent<engine::Body2D>();
  body.SetGravityScale(0.0f);
  o.AddComponent<engine::BoxShape>();
  SimpleRock& rock = o.AddComponent<SimpleRock>();
  body.SetVelocity(Vec2(-2, 0));
  Step1();
  // The rock keeps its starting depth of 0.2 and adds less than 0.001, enough to give overlapping
  // rocks different depths.
  EXPECT_GE(rock.setZ, 0.2f);
  EXPECT_LT(rock.setZ, 0.201f);
  EXPECT_FLOAT_EQ(o.Transform().Position().z, rock.setZ);
  EXPECT_FALSE(rock.spun);
  EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
  Step1();
  EXPECT_TRUE(rock.spun);
  // The spin is applied during the step in which the flag goes up and shows in the body's angular
  // speed one step later.
  Step1();
  EXPECT_GT(body.AngularVelocity(), 0.0f) << "drifting left spins it counter-clockwise";

  const float spin = body.AngularVelocity();
  const Vec2 drift = body.Velocity();
  // Toucher(9) must leave spin and drift exactly as they were, while Toucher(20) further down
  // gives the rock a push.
  rock.OnTriggerEnter3D(Toucher(9).Object());
  Step1();
  EXPECT_FLOAT_EQ(body.AngularVelocity(), spin);
  EXPECT_EQ(body.Velocity(), drift);
  // The highest draws fix the push at the top of its ranges, so the gain in both x and y is
  // certain and not a matter of luck.
  engine::Random::Script({1.0f, 1.0f, 1.0f});
  rock.OnTriggerEnter3D(Toucher(20).Object());
  Step1();
  engine::Random::ClearScript();
  EXPECT_GT(body.Velocity().x, drift.x);
  EXPECT_GT(body.Velocity().y, drift.y);
}

TEST_F(SmallPropsTest, AnAmbientSoundStartsOnceItsRandomDelayHasPassed) {
  SceneObject& o = SceneObject::Create("Ambience");
  auto& source = o.AddComponent<engine::SoundSource>();
  source.playOnEnable = false;
  source.loop = true;
  source.clip = engine::Ref<engine::SoundClip>(&Clip("Drone", 5.0));
  RandomAudioStart& start = o.AddComponent<RandomAudioStart>();
  // Equal limits turn the random delay into exactly 0.3 seconds. The sound must be silent after
  // the first 0.2 seconds and playing once the second 0.2 has passed.
  start.timeMin = 0.3f;
  start.timeMax = 0.3f;
  Step1();
  EXPECT_FLOAT_EQ(start.time, 0.3f);
  EXPECT_EQ(start.audioSource.Get(), &source);
  Run(0.2);
  EXPECT_FALSE(source.IsPlaying());
  Run(0.2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(start.started);
}

}  // namespace
}  // namespace smallpropstest
