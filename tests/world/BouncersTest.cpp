/*
 * Checks two props that act on the hero and the camera: mushrooms that throw the hero back, and a
 * lever that raises a bridge section by section. Mushrooms are driven by direct calls or by a side
 * raised on their cap's reporter, and the results are counted as pooled effects, hero state flags
 * and camera shake events. The lever is struck by a trigger and then followed along a timeline,
 * with listening machines on the camera hub and the hero showing which event came last. State that
 * is shared between mushrooms is reset for each test, since it outlives a single room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/BounceShroom.h"
#include "world/props/BridgeLever.h"
#include "world/props/BridgeSection.h"
#include "world/triggers/CollisionEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class BounceShroomTest : public worldtest::RoomPropsTest {
 protected:
  void SetUp() override {
    RoomPropsTest::SetUp();
    // The pacing clocks are shared by every mushroom, across rooms too.
    BounceShroom::nextBounceParticleTime = 0.0f;
    BounceShroom::nextCamShakeTime = 0.0f;
    BounceShroom::heroParticles.Reset();
    small = &Template("Bounce Small");
    large = &Template("Bounce Large");
    heroBurst = &Template("Hero Shroom Particles");
    for (SceneObject* t : {small, large, heroBurst}) ObjectPool::CreatePool(t, 3, false);
  }
  void TearDown() override {
    // The reference is static and would otherwise carry over into the next test, pointing at an
    // object of this room.
    BounceShroom::heroParticles.Reset();
    RoomPropsTest::TearDown();
  }

  // A mushroom at `x` with a side reporter child and a switched-off hit effect.
  BounceShroom& Shroom(float x, bool active = true) {
    // Built switched off, so that the cap's reporter, the prefabs and the active flag are in place
    // before the mushroom wakes and adds its listener to the reporter.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Bounce Shroom", false);
    o.Transform().SetPosition(Vec3(x, 0, 0));
    SceneObject& side = SceneObject::Create("Cap");
    side.Transform().SetParent(&o.Transform(), false);
    side.AddComponent<engine::BoxShape>();
    side.AddComponent<CollisionEnterEvent>().checkDirection = true;
    SceneObject& hit = SceneObject::Create("Hit Effect");
    hit.Transform().SetParent(&o.Transform(), false);
    // Starts hidden; a large bounce that gets past the shared clock switches it on, which shows
    // which of two mushrooms reacted.
    hit.SetActive(false);
    BounceShroom& shroom = o.AddComponent<BounceShroom>();
    shroom.bounceSmallPrefab = engine::Ref<SceneObject>(small);
    shroom.bounceLargePrefab = engine::Ref<SceneObject>(large);
    shroom.heroParticlePrefab = engine::Ref<SceneObject>(heroBurst);
    shroom.hitEffect = engine::Ref<SceneObject>(&hit);
    shroom.active = active;
    o.SetActive(true);
    Step1();
    return shroom;
  }
  // Raises the side event on the cap directly, so the test goes through the mushroom's own
  // listener but needs no bodies or physics. The contact is empty: the side is what is being
  // tested.
  static void Touch(BounceShroom& shroom, CollisionEnterEvent::Direction side) {
    engine::Contact2D contact;
    shroom.Object().GetInChildren<CollisionEnterEvent>()->OnCollisionEnteredDirectional.Raise(side, contact);
  }

  SceneObject* small = nullptr;
  SceneObject* large = nullptr;
  SceneObject* heroBurst = nullptr;
};

TEST_F(BounceShroomTest, TwoMushroomsStruckWithinAQuarterSecondShareOneSetOfEffectsAndOneShake) {
  // Counts the shake events the camera would receive.
  engine::Machine& shake =
      *CameraHub([](SceneObject& hub) -> engine::Machine& { return Counting(hub, "EnemyKillShake"); }).cameraShakeFSM;
  HeroController& h = MakeHero(Vec3(0, 2, 0));
  BounceShroom& first = Shroom(0);
  BounceShroom& second = Shroom(5);
  Step1(5);

  first.BounceLarge(true);
  Step1(5);
  // Five steps after the first strike is still inside the quarter second. The clock is shared, so
  // the second mushroom is held back although it has not been struck before.
  second.BounceLarge(true);
  EXPECT_EQ(Spawned(*large), 1);
  EXPECT_EQ(Spawned(*heroBurst), 1);
  EXPECT_EQ(Heard(shake), 1);
  EXPECT_TRUE(first.hitEffect->OwnActive());
  EXPECT_FALSE(second.hitEffect->OwnActive());
  ASSERT_TRUE(BounceShroom::heroParticles);
  // The particles hang on the hero, so they follow him, and the shared reference to them keeps
  // further strikes from adding another set while they last.
  EXPECT_EQ(BounceShroom::heroParticles->Transform().Parent(), &h.Transform());
  EXPECT_EQ(BounceShroom::heroParticles->Transform().LocalPosition(), Vec3(0, -1.5f, -0.002f));

  // Now 15 steps have passed since the first strike, which is outside the quarter second, so
  // effects and shake come again.
  Step1(10);
  second.BounceLarge(true);
  EXPECT_EQ(Spawned(*large), 2);
  EXPECT_EQ(Heard(shake), 2);
  EXPECT_TRUE(second.hitEffect->OwnActive());
  EXPECT_EQ(Spawned(*heroBurst), 1) << "the hero's particles are still going";

  Step1(15);
  // The pause is over once more, so the missing large effect is due to the false argument and not
  // to the clock.
  second.BounceLarge(false);
  EXPECT_EQ(Spawned(*large), 2) << "a sideways strike makes no large effects";
  EXPECT_EQ(Heard(shake), 3) << "but shakes the camera";
}

TEST_F(BounceShroomTest, ATouchFromBelowSendsNothingToTheHeroButStillPlaysTheSmallBounce) {
  HeroController& h = MakeHero(Vec3(0, 2, 0));
  BounceShroom& shroom = Shroom(0);
  // The hero is in the room, so the clear flags mean that the mushroom left him alone, not that
  // there was nobody to throw.
  Touch(shroom, CollisionEnterEvent::Direction::Bottom);
  EXPECT_FALSE(h.cState->bouncing);
  EXPECT_FALSE(h.cState->recoilingLeft);
  EXPECT_FALSE(h.cState->recoilingRight);
  ASSERT_EQ(Spawned(*small), 1);
  std::vector<SceneObject*> spawned;
  ObjectPool::GetSpawned(small, spawned, false);
  EXPECT_EQ(spawned.at(0)->Transform().Position(), Vec3(0, 0, -0.001f));
}

TEST_F(BounceShroomTest, EachSideThrowsTheHeroItsOwnWay) {
  struct Row {
    CollisionEnterEvent::Direction side;
    bool left;
    bool right;
  };
  const Row rows[] = {{CollisionEnterEvent::Direction::Right, false, true},
                      {CollisionEnterEvent::Direction::Left, true, false}};
  HeroController& h = MakeHero(Vec3(0, 2, 0));
  BounceShroom& shroom = Shroom(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.side));
    // A throw leaves its flag set, so both are cleared before the next side is tried.
    h.cState->recoilingLeft = h.cState->recoilingRight = false;
    Touch(shroom, row.side);
    EXPECT_FALSE(h.cState->bouncing);
    EXPECT_EQ(h.cState->recoilingLeft, row.left);
    EXPECT_EQ(h.cState->recoilingRight, row.right);
  }
  // From the top the hero bounces and is thrown to one side or the other.
  h.cState->recoilingLeft = h.cState->recoilingRight = false;
  // The side touches above have already made small bounces, so the top touch is judged by the
  // increase.
  const int before = Spawned(*small);
  Touch(shroom, CollisionEnterEvent::Direction::Top);
  EXPECT_TRUE(h.cState->bouncing);
  // Two flags that differ mean exactly one is set; the side itself is left to chance.
  EXPECT_NE(h.cState->recoilingLeft, h.cState->recoilingRight);
  EXPECT_EQ(Spawned(*small), before + 1);
}

TEST_F(BounceShroomTest, AnInactiveMushroomNeitherReactsNorShakes) {
  engine::Machine& shake =
      *CameraHub([](SceneObject& hub) -> engine::Machine& { return Counting(hub, "EnemyKillShake"); }).cameraShakeFSM;
  HeroController& h = MakeHero(Vec3(0, 2, 0));
  BounceShroom& shroom = Shroom(0, false);
  shroom.BounceLarge(true);
  shroom.BounceSmall();
  Touch(shroom, CollisionEnterEvent::Direction::Top);
  // The counts cannot be negative, so a sum of 0 means that none of the three effects was spawned.
  EXPECT_EQ(Spawned(*large) + Spawned(*small) + Spawned(*heroBurst), 0);
  EXPECT_EQ(Heard(shake), 0);
  EXPECT_FALSE(h.cState->bouncing);
}

// The reporters hold plain listeners: a mushroom destroyed alone must take its handler along,
// or the next contact on its cap calls into a component that is gone.
TEST_F(BounceShroomTest, AMushroomDestroyedAloneLeavesItsReporterWithoutAListener) {
  float x = 0.0f;
  // The first pass leaves the mushroom in place and proves that the visitor really triggers a
  // bounce. Without it, the unchanged count in the second pass could just mean that nothing
  // touched the cap.
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "mushroom destroyed" : "mushroom in place");
    BounceShroom& shroom = Shroom(x);
    CollisionEnterEvent& cap = *shroom.Object().GetInChildren<CollisionEnterEvent>();
    ASSERT_EQ(cap.OnCollisionEnteredDirectional.Count(), 1u);
    if (destroyed) {
      // Removes the component alone; its object and the cap with its reporter stay in the scene
      // and go on receiving contacts.
      engine::DestroyNow(shroom);
      EXPECT_TRUE(cap.OnCollisionEnteredDirectional.Empty());
    }
    const int before = Spawned(*small);
    // A body on the hero's layer pressing on the cap.
    SceneObject& visitor = SceneObject::Create("Visitor_1");
    visitor.SetLayer(9);
    visitor.Transform().SetPosition(Vec3(x, 0.9f, 0));
    visitor.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    visitor.AddComponent<engine::BoxShape>();
    Step1(2);
    // In place, each side the visitor touches plays a small bounce.
    if (destroyed) {
      EXPECT_EQ(Spawned(*small), before);
    } else {
      EXPECT_GT(Spawned(*small), before);
    }
    // Moves the next mushroom away from the first one and its visitor, which are both still in the
    // room.
    x += 20.0f;
  }
}

// Lever bridges

class BridgeTest : public worldtest::RoomPropsTest {
 protected:
  void SetUp() override {
    RoomPropsTest::SetUp();
    shake = CameraHub([](SceneObject& hub) -> engine::Machine& {
              engine::Machine& m = Hearing(hub, {"EnemyKillShake", "StopRumble"});
              // The lever switches this flag on while the bridge rumbles and off at the end, so
              // the variable has to exist on the machine.
              m.Variables().Add("RumblingMed", engine::VarType::Bool);
              return m;
            }).cameraShakeFSM.Get();
    HeroController& h = MakeHero(Vec3(0, 0, 0));
    roar = &Hearing(h.Object(), {"ROAR ENTER", "ROAR EXIT"}, "Roar Lock");
    roar->Variables().Add("Roar Object", engine::VarType::GameObject);
    voice = &SceneObject::Create("Voice");
    voice->SetActive(false);
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    click = &Clip("Lever Switch", 0.5);
    // Ten seconds outlast the whole sequence, so a source that has gone quiet was stopped and did
    // not just run out.
    rumble = &Clip("Bridge Rumble", 10.0);
  }

  BridgeSection& Section(float x) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Bridge Section", false);
    // The starting depth of 0.5 is neither the lowered nor the raised value, so a section found at
    // either has put itself there.
    o.Transform().SetPosition(Vec3(x, 0, 0.5f));
    BridgeSection& section = o.AddComponent<BridgeSection>();
    section.source = engine::Ref<engine::SoundSource>(&o.AddComponent<engine::SoundSource>());
    section.source->playOnEnable = false;
    section.source->clip = engine::Ref<engine::SoundClip>(rumble);
    SceneObject& fence = SceneObject::Create("Fence");
    fence.Transform().SetParent(&o.Transform(), false);
    auto& draw = fence.AddComponent<engine::SpriteDraw>();
    // The fence starts hidden; its section shows it when raised.
    draw.SetEnabled(false);
    section.fenceRenderer = engine::Ref<engine::Renderer>(&draw);
    section.fenceSource = engine::Ref<engine::SoundSource>(&fence.AddComponent<engine::SoundSource>());
    section.fenceSource->playOnEnable = false;
    section.fenceSource->clip = engine::Ref<engine::SoundClip>(rumble);
    o.SetActive(true);
    return section;
  }
  // A lever at the origin with a near section and one 10 units away.
  BridgeLever& Lever() {
    // The lever reads the saved flag as it starts, so a test that wants a raised bridge must set
    // the flag before calling this.
    near = &Section(0);
    far = &Section(10);
    SceneObject& floor = SceneObject::Create("Bridge Floor");
    auto& floorBox = floor.AddComponent<engine::BoxShape>();
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Bridge Lever", false);
    auto& leverSource = o.AddComponent<engine::SoundSource>();
    leverSource.playOnEnable = false;
    leverSource.loop = true;
    leverSource.clip = engine::Ref<engine::SoundClip>(rumble);
    BridgeLever& lever = o.AddComponent<BridgeLever>();
    // The lever controls this collider: it is off while the bridge is down and on once the bridge
    // counts as raised.
    lever.bridgeCollider = engine::Ref<engine::Shape2D>(&floorBox);
    // Both the lever and the near section stand at x 0, the far one at 10; the greater distance
    // makes it rise later.
    lever.sections = {engine::Ref<BridgeSection>(near), engine::Ref<BridgeSection>(far)};
    lever.audioPlayerPrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    lever.switchSound.Clip = engine::Ref<engine::SoundClip>(click);
    o.SetActive(true);
    Step1();
    return lever;
  }
  // The depth tells the two positions apart: 0.036 is lowered and 0.001 is raised.
  static float Z(const BridgeSection& s) { return s.Transform().Position().z; }
  static bool FenceShown(const BridgeSection& s) { return s.fenceRenderer->Enabled(); }

  engine::Machine* shake = nullptr;
  engine::Machine* roar = nullptr;
  SceneObject* voice = nullptr;
  engine::SoundClip* click = nullptr;
  engine::SoundClip* rumble = nullptr;
  BridgeSection* near = nullptr;
  BridgeSection* far = nullptr;
};

TEST_F(BridgeTest, ABridgeWhoseFlagIsSetIsShownRaisedWithoutSoundOrShake) {
  // Set before the lever exists, as if the bridge had been raised on an earlier visit.
  data->cityBridge1 = true;
  BridgeLever& lever = Lever();
  EXPECT_TRUE(lever.activated);
  EXPECT_TRUE(lever.bridgeCollider->Enabled());
  for (BridgeSection* s : {near, far}) {
    EXPECT_FLOAT_EQ(Z(*s), 0.001f);
    EXPECT_TRUE(FenceShown(*s));
    // A restored section takes its final place directly, without playing the rumble of one that is
    // being raised.
    EXPECT_FALSE(s->source->IsPlaying());
  }
  EXPECT_FALSE(lever.Object().Get<engine::SoundSource>()->IsPlaying());
  EXPECT_EQ(shake->ActiveStateName(), "Idle");
  EXPECT_EQ(roar->ActiveStateName(), "Idle");

  Begin(lever, Swing(0, Vec3()));
  // Waits before looking, so a reaction that came with a delay would be seen too.
  Run(0.5);
  EXPECT_EQ(shake->ActiveStateName(), "Idle") << "a raised bridge's lever ignores the nail";
}

TEST_F(BridgeTest, AStruckLeverRaisesTheFarthestSectionLastAndLocksTheHeroMeanwhile) {
  BridgeLever& lever = Lever();
  ASSERT_FALSE(lever.activated);
  EXPECT_FALSE(lever.bridgeCollider->Enabled());
  EXPECT_FLOAT_EQ(Z(*near), 0.036f);
  EXPECT_FLOAT_EQ(Z(*far), 0.036f);

  // A visitor on the hero's layer touches first and has no effect, so the strike below is what
  // sets things going.
  Begin(lever, Toucher(9));
  EXPECT_FALSE(lever.activated) << "only the nail works the lever";
  Begin(lever, Swing(0, Vec3()));
  // The flag and the collider are set by the strike itself, before any section has moved, so the
  // bridge counts as raised even while the sequence is still running.
  EXPECT_TRUE(data->cityBridge1);
  EXPECT_TRUE(lever.bridgeCollider->Enabled());
  EXPECT_EQ(shake->ActiveStateName(), "EnemyKillShake");
  EXPECT_EQ(roar->ActiveStateName(), "Idle");
  Step1();
  EXPECT_LT(engine::Time::TimeScale(), 1.0f) << "the strike freezes the moment";

  // The freeze slows game time, so the number of steps to the roar is not fixed. The loop gives up
  // after 99 steps, and the assertion then reports the timeout. The times below are counted from
  // the step in which the roar begins.
  int guard = 0;
  while (roar->ActiveStateName() != "ROAR ENTER" && ++guard < 100) Step1();
  ASSERT_EQ(roar->ActiveStateName(), "ROAR ENTER");
  EXPECT_EQ(roar->Variables().GetGameObject("Roar Object"), &lever.Object());
  EXPECT_TRUE(shake->Variables().GetBool("RumblingMed"));
  EXPECT_TRUE(lever.Object().Get<engine::SoundSource>()->IsPlaying());

  // The near section is up within 0.3 s, while the far one rises between 1.2 and 1.3 s.
  Run(0.3);
  EXPECT_FLOAT_EQ(Z(*near), 0.001f);
  EXPECT_FLOAT_EQ(Z(*far), 0.036f);
  Run(0.9);
  EXPECT_FLOAT_EQ(Z(*far), 0.036f) << "1.2 s in";
  Run(0.1);
  EXPECT_FLOAT_EQ(Z(*far), 0.001f) << "1.3 s in";
  EXPECT_TRUE(far->source->IsPlaying());
  // Both sections are up by now, but neither fence is due yet: each waits 2.5 s after its own
  // section.
  EXPECT_FALSE(FenceShown(*far));
  EXPECT_FALSE(FenceShown(*near));

  // 1.3 + 1.9 = 3.2 s. The near fence was due by 0.3 + 2.5 = 2.8 s, and the far one is not due
  // before 1.2 + 2.5 = 3.7 s.
  Run(1.9);
  EXPECT_EQ(roar->ActiveStateName(), "ROAR ENTER") << "3.2 s in";
  EXPECT_TRUE(FenceShown(*near)) << "the fence follows its section 2.5 s later";
  EXPECT_TRUE(near->fenceSource->IsPlaying());
  EXPECT_FALSE(FenceShown(*far));
  // At 3.3 s, about 2 s after the last section rose, the hero is released, the camera stops
  // rumbling and the lever falls silent, all together.
  Run(0.1);
  EXPECT_EQ(roar->ActiveStateName(), "ROAR EXIT");
  EXPECT_EQ(shake->ActiveStateName(), "StopRumble");
  EXPECT_FALSE(shake->Variables().GetBool("RumblingMed"));
  EXPECT_FALSE(lever.Object().Get<engine::SoundSource>()->IsPlaying());
  // At 3.8 s the far fence is due, since 1.3 + 2.5 = 3.8. It appears after the hero has been
  // released, so the end of the lock does not wait for it.
  Run(0.5);
  EXPECT_TRUE(FenceShown(*far));
}

}  // namespace
