/*
 * Checks when room props switch objects or components on and off, plus a few props that correct
 * position, scale or rotation. Most tests build an object asleep, add the prop, set its fields,
 * wake it, then advance frames and compare. Player data, the game manager and the frame helpers
 * come from the inherited fixture, and a test must write the values a prop reads before the
 * enable, start or frame that reads them. Two derived fixtures cover pooled copies and areas that
 * wake their children; the latter restores a static camera aspect after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/ForceCameraAspect.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/props/ActivateChildrenOnContact.h"
#include "world/props/AutoRecycleSelf.h"
#include "world/props/DeactivateAfterDelay.h"
#include "world/props/DeactivateIfPlayerdataFalse.h"
#include "world/props/DeactivateIfPlayerdataFalseDelayed.h"
#include "world/props/DeactivateIfPlayerdataTrue.h"
#include "world/props/DeactivateInDarknessWithoutLantern.h"
#include "world/props/DisableAfterTime.h"
#include "world/props/DisableIfZPos.h"
#include "world/props/KeepInScene.h"
#include "world/props/KeepWorldScalePositive.h"
#include "world/props/KeepWorldScalePositiveLate.h"
#include "world/props/RotationController.h"
#include "world/props/TriggerActivateComponent.h"
#include "world/props/TriggerActivateObject.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using AfterEvent = GlobalEnums::AfterEvent;

class LifeCycleTest : public worldtest::RoomPropsTest {
 protected:
  // An inactive object at `position`, to be given its component before it wakes.
  static SceneObject& Asleep(const std::string& name, Vec3 position = {}) {
    // The false creates the object switched off, so a component added to it is not enabled until
    // SetActive(true). Field values written in between are in place when the prop first reads
    // them.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(position);
    return o;
  }
};

TEST_F(LifeCycleTest, DepthFarFromThePlayPlaneSwitchesScenicPropsOffAtStart) {
  struct Case {
    float z;
    bool kept;
  };
  // The sign of the depth does not save a prop: 1.9 and -1.8 are both too far, while 1.7 is still
  // near enough to stay.
  const Case cases[] = {{0.0f, true}, {1.7f, true}, {1.9f, false}, {-1.8f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    SceneObject& o = Asleep("Prop", Vec3(0, 0, c.z));
    o.AddComponent<DisableIfZPos>();
    o.SetActive(true);
    EXPECT_TRUE(o.OwnActive()) << "nothing happens before start";
    Step1();
    EXPECT_EQ(o.OwnActive(), c.kept);
  }
}

TEST_F(LifeCycleTest, AnEventNameIsSentEveryFrameOnceTheTimeHasPassedInsteadOfSwitchingOff) {
  SceneObject& o = Asleep("Timed");
  engine::Machine& own = Counting(o, "TIME UP");
  SceneObject& child = SceneObject::Create("Child");
  child.Transform().SetParent(&o.Transform());
  engine::Machine& childs = Counting(child, "TIME UP");
  DisableAfterTime& timed = o.AddComponent<DisableAfterTime>();
  // The checks stand on either side of this wait, at 0.08 s and 0.14 s. With an event name the
  // object stays active and keeps sending; the plain one below has no name and switches off.
  timed.waitTime = 0.1f;
  timed.sendEvent = "TIME UP";
  o.SetActive(true);
  Run(0.08);
  EXPECT_EQ(Heard(own), 0);
  Run(0.06);
  // How many events were sent by now depends on which frame crossed 0.1 s, so only the growth from
  // here is exact.
  const int first = Heard(own);
  EXPECT_GE(first, 1);
  Step1(3);
  EXPECT_EQ(Heard(own), first + 3) << "one more every frame";
  EXPECT_TRUE(o.OwnActive());
  EXPECT_EQ(Heard(childs), 0) << "children are not told";

  SceneObject& plain = Asleep("Plain");
  plain.AddComponent<DisableAfterTime>().waitTime = 0.1f;
  plain.SetActive(true);
  Run(0.08);
  EXPECT_TRUE(plain.OwnActive());
  Run(0.06);
  EXPECT_FALSE(plain.OwnActive());
}

TEST_F(LifeCycleTest, ADelayedSwitchOffHoldsItsWorldPlaceWhileTheParentMoves) {
  SceneObject& parent = SceneObject::Create("Carrier");
  SceneObject& o = Asleep("Puff", Vec3(1, 1, 0));
  o.Transform().SetParent(&parent.Transform());
  DeactivateAfterDelay& delay = o.AddComponent<DeactivateAfterDelay>();
  delay.time = 0.1f;
  delay.stayInPlace = true;
  o.SetActive(true);
  // This move would carry the child along to (6, 1, 0); with stayInPlace it is held at (1, 1, 0).
  parent.Transform().SetPosition(Vec3(5, 0, 0));
  Step1(2);
  EXPECT_EQ(o.Transform().Position(), Vec3(1, 1, 0));
  Run(0.1);
  EXPECT_FALSE(o.OwnActive());

  // Enabled again with the parent elsewhere: back at its placed local spot under the parent.
  o.SetActive(true);
  // No step runs between the enable and this check, so the enable itself restores the spot: local
  // (1, 1, 0) under a parent at x = 5 is world (6, 1, 0).
  EXPECT_EQ(o.Transform().Position(), Vec3(6, 1, 0));
}

TEST_F(LifeCycleTest, PlayerDataBoolsDecideWhetherAPropStaysWhenEnabled) {
  struct Case {
    const char* name;
    bool value;
    bool kept;
  };
  // The False prop goes when the flag is false, the True prop when it is true. The delayed one
  // keeps its default delay here and must answer as promptly as the plain False prop.
  const Case cases[] = {
      {"DeactivateIfPlayerdataFalse", false, false},
      {"DeactivateIfPlayerdataFalse", true, true},
      {"DeactivateIfPlayerdataTrue", false, true},
      {"DeactivateIfPlayerdataTrue", true, false},
      {"DeactivateIfPlayerdataFalseDelayed", false, false},
      {"DeactivateIfPlayerdataFalseDelayed", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.value ? " with true" : " with false"));
    data->hasLantern = c.value;
    SceneObject& o = Asleep("Prop");
    // Adding by name returns the base type, so the casts below find which prop it is and reach its
    // own boolName. That must be set before SetActive(true), because the flag is read inside that
    // call.
    engine::Component* added = o.AddComponent(c.name);
    ASSERT_NE(added, nullptr);
    if (auto* f = dynamic_cast<DeactivateIfPlayerdataFalse*>(added)) f->boolName = "hasLantern";
    if (auto* t = dynamic_cast<DeactivateIfPlayerdataTrue*>(added)) t->boolName = "hasLantern";
    if (auto* d = dynamic_cast<DeactivateIfPlayerdataFalseDelayed*>(added)) d->boolName = "hasLantern";
    o.SetActive(true);
    EXPECT_EQ(o.OwnActive(), c.kept) << "read at the first enable, before start";
  }
}

TEST_F(LifeCycleTest, ADelayedCheckReadsTheBoolOnlyAfterItsDelay) {
  data->hasLantern = false;
  SceneObject& o = Asleep("Prop");
  auto& check = o.AddComponent<DeactivateIfPlayerdataFalseDelayed>();
  check.boolName = "hasLantern";
  check.delay = 0.5f;
  o.SetActive(true);
  Run(0.4);
  EXPECT_TRUE(o.OwnActive());
  // The flag was false at the enable and turns true before the 0.5 s are up. The prop is still
  // there at 0.6 s, so the value at the end of the delay decides.
  data->hasLantern = true;
  Run(0.2);
  EXPECT_TRUE(o.OwnActive()) << "set in time";

  data->hasLantern = false;
  // Switching off and on starts the delay again from zero: active at 0.4 s after the second
  // enable, gone by 0.6 s.
  o.SetActive(false);
  o.SetActive(true);
  Run(0.4);
  EXPECT_TRUE(o.OwnActive());
  Run(0.2);
  EXPECT_FALSE(o.OwnActive());
}

TEST_F(LifeCycleTest, OnlyADarkRoomWithoutTheLanternHidesTheProp) {
  SceneObject& settings = SceneObject::Create("_SceneManager");
  SceneManager& sm = settings.AddComponent<SceneManager>();
  gm->sm = engine::Ref<SceneManager>(&sm);
  struct Case {
    int darkness;
    bool lantern;
    bool kept;
  };
  // Level 2 without the lantern is the one combination here that hides the prop; at level 1 it
  // stays even without the lantern.
  const Case cases[] = {{2, false, false}, {2, true, true}, {1, false, true}, {0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "darkness " << c.darkness << (c.lantern ? " with" : " without"));
    sm.darknessLevel = c.darkness;
    data->hasLantern = c.lantern;
    SceneObject& o = Asleep("Glow");
    o.AddComponent<DeactivateInDarknessWithoutLantern>();
    o.SetActive(true);
    Step1();
    EXPECT_EQ(o.OwnActive(), c.kept);
  }
}

TEST_F(LifeCycleTest, KeepInSceneHoldsObjectsInsideTheRoom) {
  // The room size must be known before the prop starts, since it takes maxX and maxY from it.
  gm->sceneWidth = 40.0f;
  gm->sceneHeight = 30.0f;
  SceneObject& o = Asleep("Ball", Vec3(5, 5, 0.3f));
  KeepInScene& keep = o.AddComponent<KeepInScene>();
  o.SetActive(true);
  Step1();
  EXPECT_FLOAT_EQ(keep.maxX, 40.0f);
  EXPECT_FLOAT_EQ(keep.maxY, 30.0f);
  struct Case {
    Vec3 placed;
    Vec3 kept;
  };
  // The allowed box runs from 0 to 40 in x and from -10 to 30 in y, so its lower edge is below
  // zero. Each axis is clamped alone: (-1, -11) becomes (0, -10), while (7, -9) is inside and
  // stays. Depth passes through unchanged.
  const Case cases[] = {
      {{-3, 5, 0.3f}, {0, 5, 0.3f}},    {{5, -12, 0.3f}, {5, -10, 0.3f}}, {{-1, -11, 0.3f}, {0, -10, 0.3f}},
      {{45, 35, 0.3f}, {40, 30, 0.3f}}, {{7, -9, 0.3f}, {7, -9, 0.3f}},
  };
  for (const Case& c : cases) {
    o.Transform().SetPosition(c.placed);
    Step1();
    EXPECT_EQ(o.Transform().Position(), c.kept);
  }
}

TEST_F(LifeCycleTest, AMirroredParentIsUndoneOnXOnlyEitherEachFrameOrAfterIt) {
  SceneObject& parent = SceneObject::Create("Mirror");
  SceneObject& early = Asleep("Early");
  SceneObject& late = Asleep("Late");
  for (SceneObject* o : {&early, &late}) {
    o->Transform().SetParent(&parent.Transform());
    o->Transform().SetLocalScale(Vec3(2, 3, 1));
  }
  early.AddComponent<KeepWorldScalePositive>().y = true;
  late.AddComponent<KeepWorldScalePositiveLate>().y = true;
  early.SetActive(true);
  late.SetActive(true);
  // The mirror comes after both props have woken, so the correction has to happen during a frame
  // and not just at the enable.
  parent.Transform().SetLocalScale(Vec3(-1, -1, 1));
  Step1();
  for (SceneObject* o : {&early, &late}) {
    // World x is 2 * -1 = -2, so local x is flipped to -2 and world x becomes 2. World y is 3 * -1
    // = -3 and stays so, although y was set to true on both props.
    EXPECT_EQ(o->Transform().LocalScale(), Vec3(-2, 3, 1)) << o->name;
    EXPECT_GT(o->Transform().WorldScale().x, 0.0f);
    EXPECT_LT(o->Transform().WorldScale().y, 0.0f) << "y is never corrected";
  }
  // A rule that negated x on every frame under a mirrored parent would bring it back to 2 here.
  Step1();
  EXPECT_EQ(early.Transform().LocalScale(), Vec3(-2, 3, 1)) << "a positive world scale is left alone";
}

class AutoRecycleSelfTest : public LifeCycleTest {
 protected:
  SceneObject& Prefab(AfterEvent after, float wait = 0.0f) {
    SceneObject& t = Template("Effect");
    // The settings go on the template, so they have to be complete before the first Spawn makes a
    // copy of it.
    AutoRecycleSelf& recycle = t.AddComponent<AutoRecycleSelf>();
    recycle.afterEvent = after;
    recycle.timeToWait = wait;
    return t;
  }
  SceneObject& Spawn(SceneObject& prefab) {
    SceneObject* copy = ObjectPool::Spawn(&prefab);
    EXPECT_NE(copy, nullptr);
    return *copy;
  }
};

TEST_F(AutoRecycleSelfTest, ASoundIsCheckedOnEveryTwentiethFrameAndRecycledOnceItsClipHasEnded) {
  SceneObject& prefab = Prefab(AfterEvent::AUDIO_CLIP_END);
  engine::SoundSource& voice = prefab.AddComponent<engine::SoundSource>();
  voice.clip = engine::Ref<engine::SoundClip>(&Clip("Burst", 0.5));
  // Leave the frame count just past a multiple of 20, so the clip ends between two checks.
  while (engine::Time::FrameCount() % 20 != 1) Step1();
  SceneObject& copy = Spawn(prefab);
  engine::SoundSource& playing = *copy.Get<engine::SoundSource>();
  EXPECT_TRUE(copy.Get<AutoRecycleSelf>()->validAudioSource);
  int endedAt = -1;
  int recycledAt = -1;
  // The limit of 80 frames ends the loop for a copy that is never recycled; the asserts below then
  // fail.
  for (int i = 0; i < 80 && recycledAt < 0; ++i) {
    Step1();
    // The end of the sound is recorded before the recycle is looked at, so when both fall in one
    // frame they get the same number and the gap is 0.
    if (endedAt < 0 && !playing.IsPlaying()) endedAt = engine::Time::FrameCount();
    if (!copy.OwnActive()) recycledAt = engine::Time::FrameCount();
  }
  ASSERT_GT(endedAt, 0);
  ASSERT_GT(recycledAt, 0);
  // A clip that ended on frame 48, for example, would be noticed on frame 60, a gap of 12. With a
  // check every 20 frames the gap cannot reach 20.
  EXPECT_EQ(recycledAt % 20, 0);
  EXPECT_GE(recycledAt, endedAt);
  EXPECT_LT(recycledAt - endedAt, 20) << "the first check after the end recycles it";
  EXPECT_EQ(Spawned(prefab), 0);
}

TEST_F(AutoRecycleSelfTest, WithoutAnAudioSourceTheClipEndIsLoggedAndNeverRecycles) {
  SceneObject& prefab = Prefab(AfterEvent::AUDIO_CLIP_END);
  SceneObject& copy = Spawn(prefab);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, copy.name + " needs an audio source to recycle itself at the end of its clip."));
  EXPECT_FALSE(copy.Get<AutoRecycleSelf>()->validAudioSource);
  // Any 45 frames in a row contain at least two multiples of 20, so the periodic check has come
  // round and left the copy alone.
  Step1(45);
  EXPECT_TRUE(copy.OwnActive());
}

TEST_F(AutoRecycleSelfTest, ATimedCopyGoesBackAfterItsWaitAndReArmsOnTheNextSpawn) {
  SceneObject& prefab = Prefab(AfterEvent::TIME, 0.3f);
  SceneObject& copy = Spawn(prefab);
  Run(0.26);
  EXPECT_TRUE(copy.OwnActive());
  Run(0.06);
  EXPECT_FALSE(copy.OwnActive());
  EXPECT_EQ(Spawned(prefab), 0);

  SceneObject& again = Spawn(prefab);
  EXPECT_EQ(&again, &copy) << "the pool hands the same copy out";
  // The second use has a full wait of its own; a copy that armed its timer just once would stay
  // out here.
  Run(0.32);
  EXPECT_FALSE(again.OwnActive());
}

TEST_F(AutoRecycleSelfTest, ALevelUnloadCopyGoesBackWithThePersonalPoolsAndForgetsThemWhenDisabled) {
  SceneObject& prefab = Prefab(AfterEvent::LEVEL_UNLOAD);
  SceneObject& copy = Spawn(prefab);
  Step1(3);
  EXPECT_TRUE(copy.OwnActive());
  gm->DoDestroyPersonalPools();
  EXPECT_FALSE(copy.OwnActive());
  EXPECT_EQ(Spawned(prefab), 0);

  // Switched off outside the pool, it no longer answers the teardown; enabled again, it does.
  SceneObject& again = Spawn(prefab);
  again.SetActive(false);
  gm->DoDestroyPersonalPools();
  // An inactive copy has not thereby returned to the pool, so the count stays at 1. This is why
  // the tests check the count as well as the active flag.
  EXPECT_EQ(Spawned(prefab), 1);
  again.SetActive(true);
  gm->DoDestroyPersonalPools();
  EXPECT_FALSE(again.OwnActive());
  EXPECT_EQ(Spawned(prefab), 0);
}

TEST_F(LifeCycleTest, AComponentSwitchedOnByTheTriggerWaitsForTheHeroBeforeItsCountdown) {
  HeroController& h = HeroOnLayer(Vec3(-20, 0, 0));
  h.isHeroInPosition = false;
  SceneObject& o = Area("Zone", Vec3(0, 0, 0));
  SceneObject& lamp = SceneObject::Create("Lamp");
  engine::Component& glow = lamp.AddComponent<engine::CircleShape>();
  auto& trigger = o.AddComponent<TriggerActivateComponent>();
  trigger.component = engine::Ref<engine::Component>(&glow);
  // Two seconds outlast the whole countdown, which the checks below place between 0.9 s and 1.1 s.
  Run(2.0);
  EXPECT_TRUE(glow.Enabled()) << "no countdown before the hero stands in the room";
  h.isHeroInPosition = true;
  Run(0.9);
  EXPECT_TRUE(glow.Enabled());
  Run(0.2);
  EXPECT_FALSE(glow.Enabled());

  // Entering switches it on and stops the countdown; leaving starts a fresh one.
  engine::Shape2D& visitor = Toucher(0);
  // The visitor is on layer 0 and still counts: unlike TriggerActivateObject in the next test,
  // this trigger does not ask for the hero's layer.
  Begin(trigger, visitor);
  EXPECT_TRUE(glow.Enabled());
  EXPECT_FALSE(trigger.disableTimer);
  Run(2.0);
  EXPECT_TRUE(glow.Enabled());
  End(trigger, visitor);
  Run(0.9);
  EXPECT_TRUE(glow.Enabled());
  Begin(trigger, visitor);
  End(trigger, visitor);
  // By the end of this run 1.8 s have passed since the first leave, but 0.9 s since the second.
  Run(0.9);
  EXPECT_TRUE(glow.Enabled()) << "the second leave restarted the countdown";
  Run(0.2);
  EXPECT_FALSE(glow.Enabled());
}

TEST_F(LifeCycleTest, AnObjectIsShownOnlyWhileTheHeroLayerIsInside) {
  SceneObject& shown = SceneObject::Create("Sign");
  SceneObject& o = Area("Zone", Vec3(0, 0, 0));
  auto& trigger = o.AddComponent<TriggerActivateObject>();
  trigger.objectToSet = engine::Ref<SceneObject>(&shown);
  trigger.deactivateObjectOnLoad = true;
  Step1();
  EXPECT_FALSE(shown.OwnActive());

  engine::Shape2D& bug = Toucher(11);
  Begin(trigger, bug);
  Stay(trigger, bug);
  EXPECT_FALSE(shown.OwnActive());
  engine::Shape2D& heroBox = Toucher(9);
  Begin(trigger, heroBox);
  EXPECT_TRUE(shown.OwnActive());
  EXPECT_TRUE(trigger.active);
  // Something else switched it off while the hero stayed: it only comes back after a leave.
  shown.SetActive(false);
  // The flag active is still true from the entry, so this stay is ignored. Once the hero's leave
  // has cleared it, a stay alone shows the sign again, without a new Begin.
  Stay(trigger, heroBox);
  EXPECT_FALSE(shown.OwnActive());
  // The bug leaving must not clear active while the hero is still inside.
  End(trigger, bug);
  EXPECT_TRUE(trigger.active);
  End(trigger, heroBox);
  EXPECT_FALSE(trigger.active);
  Stay(trigger, heroBox);
  EXPECT_TRUE(shown.OwnActive());
}

class ActivateChildrenTest : public LifeCycleTest {
 protected:
  void TearDown() override {
    // The aspect is static and outlives the test, so without this reset a later test would start
    // with the last view set here.
    ForceCameraAspect::CurrentViewportAspect = ForceCameraAspect::ReferenceAspect;
    LifeCycleTest::TearDown();
  }
  ActivateChildrenOnContact& Parent(bool skipInUltrawide) {
    SceneObject& o = Area("Nest", Vec3(0, 0, 0));
    // The area sleeps while its children and settings are put in place, so the activator wakes to
    // a finished setup. The step at the end runs its start, where the aspect is judged.
    o.SetActive(false);
    for (int i = 0; i < 2; ++i) {
      SceneObject& child = SceneObject::Create("Bug " + std::to_string(i));
      child.SetActive(false);
      child.Transform().SetParent(&o.Transform());
      children.push_back(&child);
    }
    auto& activator = o.AddComponent<ActivateChildrenOnContact>();
    activator.boxCollider = engine::Ref<engine::BoxShape>(o.Get<engine::BoxShape>());
    activator.skipInUltrawide = skipInUltrawide;
    o.SetActive(true);
    Step1();
    return activator;
  }
  bool AllAwake() const {
    // An empty list counts as awake, and leftovers from an earlier area would be tested too, so a
    // test that builds a second area clears the list first.
    for (SceneObject* c : children) {
      if (!c->OwnActive()) return false;
    }
    return true;
  }
  std::vector<SceneObject*> children;
};

TEST_F(ActivateChildrenTest, AWideScreenWakesTheChildrenAtStartAndSixteenByNineWaitsForContact) {
  struct Case {
    float aspect;
    bool awakeAtStart;
  };
  // 2.0 is wider than 16:9 (about 1.78): the children wake at start, the box goes off and no
  // subscription is held. At 16:9 the box stays on to be touched, and the activator listens for
  // aspect changes.
  const Case cases[] = {{2.0f, true}, {16.0f / 9.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    children.clear();
    ForceCameraAspect::CurrentViewportAspect = c.aspect;
    ActivateChildrenOnContact& activator = Parent(true);
    EXPECT_EQ(AllAwake(), c.awakeAtStart);
    EXPECT_EQ(activator.activated, c.awakeAtStart);
    EXPECT_EQ(activator.subscribedCameraAspect, !c.awakeAtStart);
    EXPECT_EQ(activator.Object().Get<engine::BoxShape>()->Enabled(), !c.awakeAtStart);
    if (!c.awakeAtStart) {
      Begin(activator, Toucher(9));
      EXPECT_TRUE(AllAwake());
      EXPECT_FALSE(activator.Object().Get<engine::BoxShape>()->Enabled());
    }
  }
}

TEST_F(ActivateChildrenTest, WideningTheViewLaterWakesThemOnceAndAnotherTouchChangesNothing) {
  ActivateChildrenOnContact& activator = Parent(true);
  ForceCameraAspect::ViewportAspectChanged.Raise(16.0f / 9.0f + 0.005f);
  EXPECT_FALSE(AllAwake()) << "within the threshold";
  ForceCameraAspect::ViewportAspectChanged.Raise(2.1f);
  EXPECT_TRUE(AllAwake());
  EXPECT_FALSE(activator.subscribedCameraAspect);

  // One child is put back to sleep by hand; a second activation would wake it again.
  children[0]->SetActive(false);
  Begin(activator, Toucher(9));
  EXPECT_FALSE(children[0]->OwnActive()) << "activation happens once";

  // Without the ultrawide option an aspect change is not even heard.
  children.clear();
  // Set before the area is built, so its start sees a wide view too. With the option off, neither
  // that nor the event wakes the children.
  ForceCameraAspect::CurrentViewportAspect = 2.2f;
  ActivateChildrenOnContact& plain = Parent(false);
  ForceCameraAspect::ViewportAspectChanged.Raise(2.2f);
  EXPECT_FALSE(AllAwake());
  EXPECT_FALSE(plain.activated);
}

TEST_F(LifeCycleTest, HorizontalInputTurnsTheObjectAboutItsVerticalAxis) {
  SceneObject& o = Asleep("Turntable");
  o.AddComponent<RotationController>().speed = 10.0f;
  o.SetActive(true);
  engine::InputScript::SetAxis("Horizontal", 0.5f);
  // The turn per frame is axis times speed, with no time factor: 0.5 * 10 over 2 frames is 10
  // degrees.
  Step1(2);
  EXPECT_NEAR(o.Transform().Euler().y, 10.0f, 1e-3f);
  engine::InputScript::SetAxis("Horizontal", 0.0f);
  Step1(2);
  EXPECT_NEAR(o.Transform().Euler().y, 10.0f, 1e-3f);
  engine::InputScript::SetAxis("Horizontal", -1.0f);
  Step1(2);
  // Two frames at -1 * 10 take 20 degrees from 10, and the resulting -10 reads as 350.
  EXPECT_NEAR(o.Transform().Euler().y, 350.0f, 1e-3f);
  engine::InputScript::ClearAxis("Horizontal");
}

}  // namespace
