/*
 * Takes a small contraption apart and checks which of its parts are put back, and when. The
 * fixture builds a holder, a root carrying the resetter, and three pieces below it; the resetter
 * records that built state, and tests then scatter pieces and trigger a reset. A reset comes from
 * switching the root off, from a direct call, from reconnecting a part while the root is off, or
 * from the scene change. Disconnected parts are left out until they are reconnected, and a static
 * list shared by all resetters names those with such parts. The last fixture drives the same
 * contraption through state machine actions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "flow/GameManager.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/props/DetachDynamicHierarchy.h"
#include "world/props/EnableCollider2D.h"
#include "world/props/KeepWorldScalePositive.h"
#include "world/props/ResetDynamicHierarchy.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A contraption under a holder: an arm with a tip, a wheel that starts switched off, each arm
// piece with a kinematic body, a box collider and a small script.
class DynamicHierarchyResetTest : public worldtest::RoomPropsTest {
 protected:
  void SetUp() override {
    RoomPropsTest::SetUp();
    // The list is static and outlives a test, so it is emptied here and again in TearDown() to
    // keep one test's resetters out of the next.
    ResetDynamicHierarchy::activeResets.FullClear();
    holder = &SceneObject::Create("Holder");
    root = &SceneObject::Create("Contraption");
    // The root stays off while it is put together and goes on only once the pieces, the wheel's
    // off flag and resetOnDisable are all in place, since the built state is what the tests expect
    // to get back.
    root->SetActive(false);
    root->Transform().SetParent(&holder->Transform());
    root->Transform().SetLocalPosition(Vec3(10, 2, 0));
    arm = &Piece("Arm", *root, Vec3(1, 0, 0));
    tip = &Piece("Tip", *arm, Vec3(0.5f, 0, 0));
    wheel = &Piece("Wheel", *root, Vec3(-1, 0, 0));
    wheel->SetActive(false);
    resetter = &root->AddComponent<ResetDynamicHierarchy>();
    // This is what makes a plain SetActive(false) on the root run a reset.
    resetter->resetOnDisable = true;
    root->SetActive(true);
    Step1();
  }
  void TearDown() override {
    ResetDynamicHierarchy::activeResets.FullClear();
    RoomPropsTest::TearDown();
  }
  static SceneObject& Piece(const std::string& name, SceneObject& parent, Vec3 local) {
    SceneObject& o = SceneObject::Create(name);
    // The parent comes first, because the position set next is relative to it.
    o.Transform().SetParent(&parent.Transform(), false);
    o.Transform().SetLocalPosition(local);
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxShape>();
    o.AddComponent<KeepWorldScalePositive>();
    return o;
  }
  // Throws a piece loose: off its parent, moving, turned, scaled, its body dynamic, its script
  // and collider off, active.
  static void Scatter(SceneObject& o, Vec3 to) {
    o.Transform().SetParent(nullptr, true);
    o.Transform().SetPosition(to);
    o.Transform().SetLocalEuler(Vec3(0, 0, 45));
    o.Transform().SetLocalScale(Vec3(2, 2, 2));
    o.Get<engine::Body2D>()->SetType(engine::BodyType2D::Dynamic);
    o.Get<engine::Body2D>()->SetVelocity(Vec2(3, 4));
    o.Get<engine::BoxShape>()->SetEnabled(false);
    o.Get<KeepWorldScalePositive>()->SetEnabled(false);
    // Matters for the wheel, which was built switched off; the other pieces are on already.
    o.SetActive(true);
  }
  // The expected values are those Piece() leaves behind: unit scale, no turn, a kinematic body at
  // rest, collider and script on. The active flag is not compared, since the wheel starts off;
  // tests that care check it themselves.
  static void ExpectBuilt(SceneObject& o, SceneObject& parent, Vec3 local) {
    SCOPED_TRACE(o.name);
    EXPECT_EQ(o.Transform().Parent(), &parent.Transform());
    EXPECT_EQ(o.Transform().LocalPosition(), local);
    EXPECT_NEAR(o.Transform().LocalEuler().z, 0.0f, 1e-4f);
    EXPECT_EQ(o.Transform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(o.Get<engine::Body2D>()->Type(), engine::BodyType2D::Kinematic);
    EXPECT_EQ(o.Get<engine::Body2D>()->Velocity(), Vec2::Zero());
    EXPECT_TRUE(o.Get<engine::BoxShape>()->Enabled());
    EXPECT_TRUE(o.Get<KeepWorldScalePositive>()->Enabled());
  }
  // Whether the shared list holds this very resetter, compared by address.
  static bool Listed(ResetDynamicHierarchy& r) {
    for (const auto& entry : ResetDynamicHierarchy::activeResets.List()) {
      if (entry.Get() == &r) return true;
    }
    return false;
  }

  SceneObject* holder = nullptr;
  SceneObject* root = nullptr;
  SceneObject* arm = nullptr;
  SceneObject* tip = nullptr;
  SceneObject* wheel = nullptr;
  ResetDynamicHierarchy* resetter = nullptr;
};

TEST_F(DynamicHierarchyResetTest, RecordsEveryObjectRootFirstInDepthFirstOrder) {
  // The size is asserted first because the lines below index the records. Other tests rely on the
  // same order: 0 root, 1 arm, 2 tip, 3 wheel.
  ASSERT_EQ(resetter->initialStates.size(), 4u);
  const SceneObject* order[] = {root, arm, tip, wheel};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(&resetter->initialStates[i].Self.Get()->Object(), order[i]);
  EXPECT_FALSE(resetter->initialStates[3].ActiveSelf);
  EXPECT_TRUE(resetter->initialStates[1].WasBodyKinematic);
  EXPECT_EQ(resetter->initialStates[0].Parent.Get(), &holder->Transform());
}

TEST_F(DynamicHierarchyResetTest, SwitchingThePropOffRestoresAllButItsDisconnectedParts) {
  Scatter(*arm, Vec3(20, 5, 0));
  Scatter(*tip, Vec3(25, 5, 0));
  Scatter(*wheel, Vec3(-8, 1, 0));
  // Only the wheel is disconnected. The arm and tip are scattered just as far but stay under the
  // resetter's care, so the switch-off has to bring them back.
  resetter->Disconnect(wheel, false);
  EXPECT_TRUE(Listed(*resetter));
  Step1();
  // Read after the step, because the wheel's body is dynamic and moving; from here on no frame
  // runs, so the position must match exactly.
  const Vec3 flown = wheel->Transform().Position();

  root->SetActive(false);
  EXPECT_FALSE(root->OwnActive()) << "the switch-off itself is not undone";
  ExpectBuilt(*arm, *root, Vec3(1, 0, 0));
  ExpectBuilt(*tip, *arm, Vec3(0.5f, 0, 0));
  EXPECT_EQ(wheel->Transform().Parent(), nullptr) << "the disconnected wheel stays where it flew";
  EXPECT_EQ(wheel->Transform().Position(), flown);
  EXPECT_TRUE(wheel->OwnActive());
  EXPECT_FALSE(wheel->Get<engine::BoxShape>()->Enabled());

  // A part switched on in play is switched off again when it started off.
  resetter->Reconnect(wheel, false, false);
  EXPECT_FALSE(wheel->OwnActive());
}

TEST_F(DynamicHierarchyResetTest, ReconnectingPutsAPartBackAtOnceOnlyWhileThePropIsOff) {
  for (const bool propActive : {true, false}) {
    SCOPED_TRACE(propActive ? "prop active" : "prop inactive");
    // The second pass starts with the arm already restored by the first, so both passes begin from
    // the built state.
    root->SetActive(true);
    Scatter(*arm, Vec3(20, 5, 0));
    resetter->Disconnect(arm, true);
    // In the inactive pass this switch-off runs a reset too, but the arm is disconnected and is
    // skipped. It is the Reconnect() below that puts it back.
    root->SetActive(propActive);
    resetter->Reconnect(arm, false, true);
    EXPECT_FALSE(Listed(*resetter)) << "nothing is left out any more";
    EXPECT_FALSE(resetter->initialStates[2].Disconnected) << "the tip was reconnected with the arm";
    if (propActive) {
      EXPECT_EQ(arm->Transform().Parent(), nullptr);
      // No frame has run since the scatter, so the loose arm is still exactly where it was thrown.
      EXPECT_EQ(arm->Transform().Position(), Vec3(20, 5, 0));
      // With the prop active, reconnecting only ends the exclusion; the arm moves home at the next
      // reset, made here by hand.
      resetter->DoReset(false);
    }
    ExpectBuilt(*arm, *root, Vec3(1, 0, 0));
  }
}

TEST_F(DynamicHierarchyResetTest, ASceneRootKeepsItsPlaceAndFlagUnlessTheRootIsAskedFor) {
  SceneObject& loose = SceneObject::Create("Loose Prop");
  // Switched off until its place is set and the resetter added, so that (3, 3, 0) is the position
  // recorded.
  loose.SetActive(false);
  loose.Transform().SetPosition(Vec3(3, 3, 0));
  auto& own = loose.AddComponent<ResetDynamicHierarchy>();
  loose.SetActive(true);
  Step1();
  loose.Transform().SetPosition(Vec3(9, 9, 0));
  loose.Transform().SetLocalScale(Vec3(3, 3, 3));
  // The argument says whether the root's own place is restored as well. With false the prop stays
  // at (9, 9, 0) while its scale returns to 1; with true it goes back to (3, 3, 0).
  own.DoReset(false);
  EXPECT_EQ(loose.Transform().Position(), Vec3(9, 9, 0));
  EXPECT_EQ(loose.Transform().LocalScale(), Vec3(1, 1, 1)) << "scale and turn are always restored";
  own.DoReset(true);
  EXPECT_EQ(loose.Transform().Position(), Vec3(3, 3, 0));
}

TEST_F(DynamicHierarchyResetTest, WhatWasAddedAfterCreationIsLeftAlone) {
  // The resetter already has its records at this point, so neither of these components is in them.
  // Recorded scripts and colliders would be switched on again by the reset.
  auto& lateScript = arm->AddComponent<KeepWorldScalePositive>();
  auto& lateCollider = arm->AddComponent<engine::CircleShape>();
  lateScript.SetEnabled(false);
  lateCollider.SetEnabled(false);
  SceneObject& newcomer = SceneObject::Create("Newcomer");
  newcomer.Transform().SetParent(&arm->Transform(), false);
  newcomer.Transform().SetLocalPosition(Vec3(4, 4, 0));
  SceneObject& other = SceneObject::Create("Other");
  // The newcomer and the tip both end up under the same foreign parent. Only the tip has a record,
  // so only the tip is fetched back to the arm.
  newcomer.Transform().SetParent(&other.Transform(), true);
  tip->Transform().SetParent(&other.Transform(), true);

  resetter->DoReset(false);
  EXPECT_FALSE(lateScript.Enabled());
  EXPECT_FALSE(lateCollider.Enabled());
  EXPECT_EQ(newcomer.Transform().Parent(), &other.Transform()) << "no recorded state, not re-parented";
  EXPECT_EQ(tip->Transform().Parent(), &arm->Transform());
}

TEST_F(DynamicHierarchyResetTest, TheNextSceneReconnectsAndRestoresEveryPropWithLooseParts) {
  Scatter(*arm, Vec3(20, 5, 0));
  resetter->Disconnect(arm, false);
  // Moved away from its recorded (10, 2, 0) so that the last check can tell whether the root was
  // restored along with the arm.
  root->Transform().SetLocalPosition(Vec3(0, 0, 0));
  ASSERT_TRUE(Listed(*resetter));
  // The scene change has to empty both lists: the shared one of resetters and this resetter's own
  // one of disconnected parts.
  gm->NotifyNextSceneWillActivate();
  EXPECT_EQ(ResetDynamicHierarchy::activeResets.Count(), 0);
  EXPECT_EQ(resetter->disconnectedTransforms.Count(), 0);
  ExpectBuilt(*arm, *root, Vec3(1, 0, 0));
  EXPECT_EQ(root->Transform().LocalPosition(), Vec3(10, 2, 0)) << "the root too";
}

// A part destroyed while disconnected never reconnects; reconnecting all must still take the
// resetter off the list, or it stays there for the rest of the run.
TEST_F(DynamicHierarchyResetTest, ReconnectingAllLeavesTheListWhenTheOnlyLoosePartWasDestroyed) {
  Scatter(*tip, Vec3(25, 5, 0));
  resetter->Disconnect(tip, false);
  ASSERT_TRUE(Listed(*resetter));
  // The tip was the only disconnected part, so the resetter is left with an entry for an object
  // that no longer exists, and that entry must be dropped as well.
  engine::DestroyNow(*tip);
  resetter->ReconnectAll();
  EXPECT_FALSE(Listed(*resetter));
  EXPECT_EQ(resetter->disconnectedTransforms.Count(), 0);
}

TEST_F(DynamicHierarchyResetTest, UnrecordedTargetsAreIgnoredAndADestroyedResetterLeavesTheList) {
  SceneObject& stranger = SceneObject::Create("Stranger");
  SceneObject& strangerChild = SceneObject::Create("Stranger Child");
  strangerChild.Transform().SetParent(&stranger.Transform());
  // The stranger and its child have no record in this resetter, so even a recursive disconnect
  // must add nothing. The null target below is ignored in the same way.
  resetter->Disconnect(&stranger, true);
  resetter->Disconnect(static_cast<SceneObject*>(nullptr), true);
  EXPECT_EQ(resetter->disconnectedTransforms.Count(), 0);
  EXPECT_FALSE(Listed(*resetter));

  resetter->Disconnect(tip, false);
  ASSERT_TRUE(Listed(*resetter));
  // This destroys the resetter and its pieces too, so the fixture's pointers to them must not be
  // used afterwards; only static members are.
  engine::DestroyNow(*root);
  EXPECT_EQ(ResetDynamicHierarchy::activeResets.Count(), 0);
  // There is nothing left to reconnect; the call just has to return.
  ResetDynamicHierarchy::ForceReconnectAll();
}

class HierarchyActionsTest : public DynamicHierarchyResetTest {
 protected:
  // A machine on "Driver" that runs `A` in "Act" and goes to "Done" when it finishes.
  template <class A>
  A& Run(SceneObject& driver) {
    engine::Machine& m = driver.AddComponent<engine::Machine>();
    engine::State& act = m.AddState("Act");
    act.AddTransition("FINISHED", "Done");
    m.AddState("Done");
    m.SetStartState("Act");
    // Holds the machine of the latest Run() only, so a test must check one driver's state before
    // it starts the next.
    machine = &m;
    A& action = act.template Add<A>();
    action.Reset();
    // The action is handed back before a step has run, which leaves the test time to set its
    // fields.
    return action;
  }
  engine::Machine* machine = nullptr;
};

TEST_F(HierarchyActionsTest, DetachingNeedsAResetterOnTheRootAndFinishesEitherWay) {
  SceneObject& driver = SceneObject::Create("Driver");
  auto& wrong = Run<DetachDynamicHierarchy>(driver);
  // The holder is the contraption's parent and has no resetter itself. The one on its child is not
  // picked up, so nothing is disconnected, yet the machine moves on.
  wrong.Root = engine::OwnerObject::Given(holder);
  wrong.DetachTarget = engine::OwnerObject::Given(arm);
  wrong.Recursive = true;
  Step1();
  EXPECT_EQ(machine->ActiveStateName(), "Done");
  EXPECT_FALSE(Listed(*resetter));

  SceneObject& second = SceneObject::Create("Driver 2");
  auto& right = Run<DetachDynamicHierarchy>(second);
  right.Root = engine::OwnerObject::Given(root);
  right.DetachTarget = engine::OwnerObject::Given(arm);
  right.Recursive = true;
  Step1();
  EXPECT_EQ(machine->ActiveStateName(), "Done");
  EXPECT_TRUE(resetter->initialStates[1].Disconnected);
  EXPECT_TRUE(resetter->initialStates[2].Disconnected) << "with its tip";
  // Recursion covers what lies below the target: the arm and its tip, but not the wheel, which is
  // the arm's sibling.
  EXPECT_FALSE(resetter->initialStates[3].Disconnected);
}

TEST_F(HierarchyActionsTest, EnableCollider2DSwitchesTheTargetsCollider) {
  SceneObject& driver = SceneObject::Create("Driver");
  auto& off = Run<EnableCollider2D>(driver);
  off.TargetObject = engine::ObjectParam(engine::Ref<SceneObject>(arm));
  off.Enabled = false;
  Step1();
  EXPECT_FALSE(arm->Get<engine::BoxShape>()->Enabled());
  EXPECT_EQ(machine->ActiveStateName(), "Done");

  SceneObject& blank = SceneObject::Create("Driver 2");
  // The target is left at its default, and the action must still finish or the machine would be
  // stuck in "Act".
  Run<EnableCollider2D>(blank);
  Step1();
  EXPECT_EQ(machine->ActiveStateName(), "Done") << "no target, still finished";
}

}  // namespace
