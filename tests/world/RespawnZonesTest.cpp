/*
 * Tests the zones and surfaces that react to the hero or to a nail swing: hazard and death respawn
 * triggers, walk areas, tink surfaces and animators that stop at a point. Most tests build a prop,
 * step the world once so that it starts, and then call its trigger notice directly through Begin
 * or Stay; the first walk area test lets physics find the overlap instead. Results are read from
 * the player data, the hero's state flags, the log, and machines whose active state names the
 * event they heard. Tests that loop over rows share one world, so they put back whatever a row has
 * changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/HazardRespawnMarker.h"
#include "world/RespawnMarker.h"
#include "world/props/HazardRespawnTrigger.h"
#include "world/props/RespawnTrigger.h"
#include "world/props/StopAnimatorsAtPoint.h"
#include "world/props/TinkEffect.h"
#include "world/props/WalkArea.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

using RespawnZonesTest = worldtest::RoomPropsTest;

// Hazard respawns

TEST_F(RespawnZonesTest, AFireOnceHazardTriggerRecordsItsMarkerOnlyTheFirstTime) {
  // Both modes run in the same world, each with its own marker, area and trigger.
  for (const bool fireOnce : {true, false}) {
    SCOPED_TRACE(fireOnce ? "fire once" : "every time");
    SceneObject& markerObject = SceneObject::Create("Hazard Marker");
    markerObject.Transform().SetPosition(Vec3(4, 2, 0));
    HazardRespawnMarker& marker = markerObject.AddComponent<HazardRespawnMarker>();
    marker.respawnFacingRight = true;
    SceneObject& area = Area("Hazard Respawn Trigger", Vec3(4, 0, 0));
    HazardRespawnTrigger& trigger = area.AddComponent<HazardRespawnTrigger>();
    trigger.respawnMarker = engine::Ref<HazardRespawnMarker>(&marker);
    trigger.fireOnce = fireOnce;
    Step1();

    // Layer 11 comes first, while nothing has been recorded; after the hero's notice a wrong
    // recording could no longer be told from the right one.
    Begin(trigger, Toucher(11));
    EXPECT_NE(data->hazardRespawnLocation, Vec3(4, 2, 0)) << "only the hero's layer counts";
    Begin(trigger, Toucher(9));
    EXPECT_EQ(data->hazardRespawnLocation, Vec3(4, 2, 0));
    EXPECT_TRUE(data->hazardRespawnFacingRight);

    // Moving the marker and flipping its facing makes a second recording visible. A fire-once
    // trigger must keep (4, 2, 0) facing right, while the other must take over (7, 1, 0) facing
    // left.
    markerObject.Transform().SetPosition(Vec3(7, 1, 0));
    marker.respawnFacingRight = false;
    Begin(trigger, Toucher(9));
    EXPECT_EQ(data->hazardRespawnLocation, fireOnce ? Vec3(4, 2, 0) : Vec3(7, 1, 0));
    EXPECT_EQ(data->hazardRespawnFacingRight, fireOnce);
    EXPECT_EQ(trigger.inactive, fireOnce);
    // The fire-once pass ends with (4, 2, 0) still recorded, which would fail the next pass's
    // check that layer 11 records nothing.
    data->hazardRespawnLocation = Vec3();
  }
}

TEST_F(RespawnZonesTest, AHazardTriggerWithoutAMarkerWarnsAndRecordsNothing) {
  // A location other than the origin, so that recording a default position or the area's own
  // position, both zero here, would show up.
  data->hazardRespawnLocation = Vec3(1, 1, 0);
  SceneObject& area = Area("Spikes Respawn", Vec3());
  HazardRespawnTrigger& trigger = area.AddComponent<HazardRespawnTrigger>();
  Step1();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Spikes Respawn does not have a Hazard Respawn Marker Set"));
  Begin(trigger, Toucher(9));
  EXPECT_EQ(data->hazardRespawnLocation, Vec3(1, 1, 0));
}

// Death respawns

TEST_F(RespawnZonesTest, ASingleUseRespawnTriggerWithActivatedSetRecordsNothing) {
  SceneObject& markerObject = SceneObject::Create("Bench Marker");
  RespawnMarker& marker = markerObject.AddComponent<RespawnMarker>();
  marker.respawnFacingRight = true;

  struct Row {
    bool singleUse;
    bool alreadyActivated;
    bool records;
  };
  // Recording is refused just when both flags are set. The last row shows that a trigger that is
  // not single use ignores "Activated".
  const Row rows[] = {{true, true, false}, {true, false, true}, {false, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.singleUse) + std::to_string(row.alreadyActivated));
    data->respawnMarkerName = "Elsewhere";
    data->respawnScene = "Town";
    data->respawnType = 0;
    // Created inactive, so that the box, the machine with its "Activated" variable and the
    // trigger's fields are all in place before SetActive(true) wakes the components.
    SceneObject& area = SceneObject::CreateIn(engine::World::ActiveScene(), "Respawn Trigger", false);
    area.AddComponent<engine::BoxShape>().SetTrigger(true);
    engine::Machine& m = area.AddComponent<engine::Machine>();
    m.AddState("Idle");
    m.Variables().Add("Activated", engine::VarType::Bool);
    m.Variables().SetBool("Activated", row.alreadyActivated);
    RespawnTrigger& trigger = area.AddComponent<RespawnTrigger>();
    trigger.respawnMarker = engine::Ref<RespawnMarker>(&marker);
    trigger.singleUse = row.singleUse;
    trigger.respawnType = 2;
    area.SetActive(true);
    Step1();

    Begin(trigger, Toucher(9));
    EXPECT_EQ(data->respawnMarkerName, row.records ? "Bench Marker" : "Elsewhere");
    EXPECT_EQ(data->respawnScene, row.records ? "Crossroads_07" : "Town");
    EXPECT_EQ(data->respawnType, row.records ? 2 : 0);
    EXPECT_EQ(data->respawnFacingRight, row.records);
    // In the row {true, false} the trigger itself must have raised the flag, which is what makes a
    // later touch record nothing. In {true, true} it simply stays set.
    if (row.singleUse) {
      EXPECT_TRUE(m.Variables().GetBool("Activated"));
    }
    // The marker faces right, so a row that records leaves this true. The row that records nothing
    // expects false and runs first, on the value the fixture starts with.
    data->respawnFacingRight = false;
  }
}

TEST_F(RespawnZonesTest, ARespawnTriggerWithoutAMarkerOrMachineSaysSoAndRecordsNothing) {
  data->respawnMarkerName = "Kept";
  SceneObject& area = SceneObject::CreateIn(engine::World::ActiveScene(), "Lonely Trigger", false);
  RespawnTrigger& trigger = area.AddComponent<RespawnTrigger>();
  // Single use is what makes the trigger need a machine. Having neither machine nor marker, it
  // must report both lacks by the end of the first step.
  trigger.singleUse = true;
  area.SetActive(true);
  Step1();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Lonely Trigger - Respawn Trigger set to Single Use but has no state machine attached."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Lonely Trigger does not have a Death Respawn Marker Set"));
  Begin(trigger, Toucher(9));
  EXPECT_EQ(data->respawnMarkerName, "Kept");
}

// Walk areas

TEST_F(RespawnZonesTest, AHeroInsideAWalkAreaWhenItsColliderIsSwitchedOnStartsWalkingAtTheNextStep) {
  HeroController& h = HeroOnLayer(Vec3(0, 0, 0));
  SceneObject& area = Area("Walk Area", Vec3(0, 0, 0), {6, 6});
  auto& box = *area.Get<engine::BoxShape>();
  // Switched off before the first step, so the hero can stand inside the area for three steps
  // without being noticed.
  box.SetEnabled(false);
  WalkArea& walk = area.AddComponent<WalkArea>();
  walk.verboseMode = true;
  Step1(3);
  ASSERT_FALSE(h.cState->inWalkZone);

  // Nobody moves here: the hero already overlaps the box, and switching the collider on must be
  // enough for the next physics step to find him.
  box.SetEnabled(true);
  Step1();
  EXPECT_TRUE(h.cState->inWalkZone);
  EXPECT_TRUE(walk.activated);

  // The area is 6 wide around the origin and so ends at x = 3; at x = 20 the hero is well outside,
  // and the physics step has to report the exit.
  h.Transform().SetPosition(Vec3(20, 0, 0));
  Step1(2);
  EXPECT_FALSE(h.cState->inWalkZone);
  EXPECT_TRUE(log.Contains("EXIT Deactivated Walk Zone"));
}

TEST_F(RespawnZonesTest, AWalkAreaCatchesAStayingHeroOnlyWhileItsColliderIsOn) {
  // Far from the area, so physics reports no contact and the Stay calls below are the sole
  // notices.
  HeroController& h = HeroOnLayer(Vec3(30, 0, 0));
  SceneObject& area = Area("Walk Area", Vec3(0, 0, 0));
  WalkArea& walk = area.AddComponent<WalkArea>();
  walk.verboseMode = true;
  Step1();
  engine::Shape2D& heroBox = *h.Object().Get<engine::BoxShape>();

  // The two refusals are checked before the accepted notice, because once the walk flag is set a
  // refused notice could not be told from an accepted one.
  area.Get<engine::BoxShape>()->SetEnabled(false);
  Stay(walk, heroBox);
  EXPECT_FALSE(h.cState->inWalkZone);
  area.Get<engine::BoxShape>()->SetEnabled(true);
  Stay(walk, Toucher(0));
  EXPECT_FALSE(h.cState->inWalkZone) << "other layers are not the hero";
  Stay(walk, heroBox);
  EXPECT_TRUE(h.cState->inWalkZone);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "STAY Activated Walk Zone"));
}

TEST_F(RespawnZonesTest, LeavingTheRoomClearsTheWalkFlagEvenAfterTheAreaWasSwitchedOffAndOn) {
  HeroController& h = HeroOnLayer(Vec3(30, 0, 0));
  SceneObject& area = Area("Walk Area", Vec3(0, 0, 0));
  WalkArea& walk = area.AddComponent<WalkArea>();
  walk.verboseMode = true;
  Step1();
  // Switching off and on must leave the area listening to UnloadingLevel again; otherwise the
  // Raise below would not clear the flag.
  walk.SetEnabled(false);
  walk.SetEnabled(true);
  Begin(walk, *h.Object().Get<engine::BoxShape>());
  ASSERT_TRUE(h.cState->inWalkZone);
  EXPECT_TRUE(log.Contains("ENTER Activated Walk Zone"));

  gm->UnloadingLevel.Raise();
  EXPECT_FALSE(h.cState->inWalkZone);
  EXPECT_FALSE(walk.activated);
  EXPECT_TRUE(log.Contains("UNLOAD Deactivated Walk Zone"));

  // Begin calls the notice directly, so it still sets the flag on the disabled area. The flag then
  // stays true through the Raise, which shows that the subscription has gone.
  walk.SetEnabled(false);
  Begin(walk, *h.Object().Get<engine::BoxShape>());
  gm->UnloadingLevel.Raise();
  EXPECT_TRUE(h.cState->inWalkZone) << "a switched-off area no longer listens";
}

// Tink surfaces

class TinkTest : public RespawnZonesTest {
 protected:
  void SetUp() override {
    RespawnZonesTest::SetUp();
    spark = &Template("Tink Spark");
    spark->AddComponent<engine::SoundSource>().playOnEnable = false;
    // The pool is made from the finished template, so the sparks it hands out are copies with the
    // sound source already on them.
    ObjectPool::CreatePool(spark, 4, false);
  }
  // A 2 x 4 tink box at (10, 0) whose directional events, or else its plain event, go to a
  // listening machine.
  TinkEffect& Surface(bool useNailPosition = false, bool directional = true) {
    // Each call builds a new wall and points `machine` at that wall's listener, so read the
    // machine of an earlier surface before calling again.
    SceneObject& o = SceneObject::Create("Tink Wall");
    o.Transform().SetPosition(Vec3(10, 0, 0));
    o.AddComponent<engine::BoxShape>().SetSize({2, 4});
    TinkEffect& tink = o.AddComponent<TinkEffect>();
    tink.blockEffect = engine::Ref<SceneObject>(spark);
    tink.useNailPosition = useNailPosition;
    // Exactly one of the two routes is on, so the state the machine ends in tells which route the
    // tink took.
    tink.sendDirectionalFSMEvents = directional;
    tink.sendFSMEvent = !directional;
    tink.FSMEvent = "TINKED";
    machine = &Hearing(o, {"TINK RIGHT", "TINK UP", "TINK LEFT", "TINK DOWN", "TINKED"});
    tink.fsm = engine::Ref<engine::Machine>(machine);
    Step1();
    return tink;
  }
  // The list is refilled on each call, not added to: after one spark and then a second, the calls
  // give 1 and 2.
  std::vector<SceneObject*> Sparks() const { return ObjectPool::GetSpawned(spark, sparks_, false); }

  SceneObject* spark = nullptr;
  engine::Machine* machine = nullptr;

 private:
  // Mutable because the const Sparks() uses it as its buffer.
  mutable std::vector<SceneObject*> sparks_;
};

TEST_F(TinkTest, TwoSwingsWithinAQuarterSecondSparkOnce) {
  engine::Machine& shake =
      *CameraHub([](SceneObject& hub) -> engine::Machine& { return Hearing(hub, {"EnemyKillShake", "RESET"}); })
           .cameraShakeFSM;
  TinkEffect& tink = Surface();

  Begin(tink, Swing(0, Vec3(8, 0, 0)));
  Step1(5);
  // Moves the shake machine out of "EnemyKillShake". Without this it would still show the first
  // swing's shake, and a second one could not be seen.
  shake.SendEvent("RESET");
  Begin(tink, Swing(0, Vec3(8, 0, 0)));
  EXPECT_EQ(Sparks().size(), 1u);
  EXPECT_EQ(shake.ActiveStateName(), "RESET") << "the second swing does nothing at all";

  // The second swing came 5 steps after the first, within the quarter second; the third comes 13
  // steps after it, beyond the limit.
  Step1(8);
  Begin(tink, Swing(0, Vec3(8, 0, 0)));
  EXPECT_EQ(Sparks().size(), 2u);
  EXPECT_EQ(shake.ActiveStateName(), "EnemyKillShake");
}

TEST_F(TinkTest, TheSwingDirectionChoosesEventTurnAndPlaceOnTheBox) {
  enum class Recoil { None, Left, Right, Down };
  // One swing and what it must cause. Quarters come from direction / 90, rounded half to even: 45
  // gives 0.5 and so 0, 135 gives 1.5 and so 2, 225 gives 2.5 and so 2, 315 gives 3.5 and so 4, a
  // full turn back to right. For sideways swings `at` takes x from the struck edge and y from the
  // swing, even when 3 lies above the box. For vertical swings x comes from the swing and y is
  // held at the edge: -5 becomes -2, 3 becomes 2, but 1 stays 1.
  struct Row {
    float direction;
    Vec3 swing;
    const char* event;
    float turn;
    Vec2 at;
    Recoil recoil;
  };
  // The box spans x 9..11 and y -2..2. Diagonals round to the even quarter, so 45 and 315 are
  // right, 135 and 225 left.
  const Row rows[] = {
      {0, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {44, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {45, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {315, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {330, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {360, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {400, {8, 3, 0}, "TINK RIGHT", 0, {9, 3}, Recoil::Left},
      {90, {8, -5, 0}, "TINK UP", 90, {8, -2}, Recoil::Down},
      {135, {8, 3, 0}, "TINK LEFT", 180, {11, 3}, Recoil::Right},
      {180, {8, 3, 0}, "TINK LEFT", 180, {11, 3}, Recoil::Right},
      {225, {8, 3, 0}, "TINK LEFT", 180, {11, 3}, Recoil::Right},
      {270, {8, 3, 0}, "TINK DOWN", 270, {8, 2}, Recoil::None},
      {270, {8, 1, 0}, "TINK DOWN", 270, {8, 1}, Recoil::None},
  };
  HeroController& h = MakeHero(Vec3(0, 0, 0));
  engine::Body2D& body = *h.Object().Get<engine::Body2D>();
  const float downSpeed = h.RECOIL_DOWN_VELOCITY;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.direction);
    TinkEffect& tink = Surface();
    // The hero is shared by all rows, so the recoil of the row before has to be cleared.
    h.cState->recoilingLeft = h.cState->recoilingRight = false;
    // Starting 8 above the recoil speed makes a push visible: an upward tink must set exactly
    // downSpeed, and the others must leave the value alone.
    body.SetVelocity(Vec2(0, downSpeed + 8));
    Begin(tink, Swing(row.direction, row.swing));
    EXPECT_EQ(machine->ActiveStateName(), row.event);
    EXPECT_EQ(h.cState->recoilingLeft, row.recoil == Recoil::Left);
    EXPECT_EQ(h.cState->recoilingRight, row.recoil == Recoil::Right);
    EXPECT_FLOAT_EQ(body.Velocity().y, row.recoil == Recoil::Down ? downSpeed : downSpeed + 8)
        << "only an upward tink pushes the hero down";
    const std::vector<SceneObject*> sparks = Sparks();
    ASSERT_EQ(sparks.size(), 1u);
    const engine::Transform& t = sparks[0]->Transform();
    EXPECT_NEAR(t.Position().x, row.at.x, 1e-4f);
    EXPECT_NEAR(t.Position().y, row.at.y, 1e-4f);
    EXPECT_NEAR(t.Position().z, 0.002f, 1e-6f);
    float turn = t.Euler().z;
    // Euler angles may come back negative, so -90 is read as 270. The margin of one degree leaves
    // a tiny negative rounding error near 0 alone; adding 360 to it would turn a correct 0 into
    // almost 360.
    if (turn < -1.0f) turn += 360.0f;
    EXPECT_NEAR(turn, row.turn, 1e-3f);
    // The pitch varies from spark to spark, so it is held to a range and not to one value.
    const float pitch = sparks[0]->Get<engine::SoundSource>()->pitch;
    EXPECT_GE(pitch, 0.85f);
    EXPECT_LE(pitch, 1.15f);
    // Sending the sparks back lets the next row expect exactly one, and switching the wall off
    // takes it out of play before another is built in the same place.
    ObjectPool::RecycleAll(spark);
    tink.Object().SetActive(false);
  }
}

TEST_F(TinkTest, ADownwardTinkGivesNoRecoilAndAnUpwardOnePushesTheHeroDown) {
  HeroController& h = MakeHero(Vec3(0, 0, 0));
  engine::Body2D& body = *h.Object().Get<engine::Body2D>();
  const float downSpeed = h.RECOIL_DOWN_VELOCITY;

  // Takes the nail position and sends the plain event, so a downward swing must give "TINKED" and
  // not "TINK DOWN".
  TinkEffect& tink = Surface(true, false);
  body.SetVelocity(Vec2(0, downSpeed + 8));
  Begin(tink, Swing(270, Vec3(0, -1, 0)));
  EXPECT_EQ(machine->ActiveStateName(), "TINKED");
  EXPECT_FLOAT_EQ(body.Velocity().y, downSpeed + 8);
  EXPECT_FALSE(h.cState->recoilingLeft);
  EXPECT_FALSE(h.cState->recoilingRight);
  ASSERT_EQ(Sparks().size(), 1u);
  // The hero stands at the origin and the swing at y = -1, yet the spark belongs at y = -2: two
  // units from the hero in the swing's direction, wherever the swing or the wall is.
  EXPECT_EQ(Sparks()[0]->Transform().Position(), Vec3(0, -2, 0.002f)) << "placed from the hero";

  // The same surface is struck again, so the quarter second between sparks has to pass first.
  Step1(15);
  // The body has had a velocity for 15 steps, so the hero's position is read afresh. If he were at
  // y = 10, the spark would belong at y = 12.
  const Vec3 heroAt = h.Transform().Position();
  Begin(tink, Swing(90, Vec3(0, 1, 0)));
  EXPECT_FLOAT_EQ(body.Velocity().y, downSpeed);
  EXPECT_FALSE(h.cState->recoilingLeft);
  EXPECT_EQ(Sparks().back()->Transform().Position(), Vec3(heroAt.x, heroAt.y + 2, 0.002f));

  Step1(15);
  Begin(tink, Swing(0, Vec3(1, 0, 0)));
  EXPECT_TRUE(h.cState->recoilingLeft) << "a swing to the right throws the hero left";
}

// Stopping animators

TEST_F(RespawnZonesTest, AnAnimatorAskedToStopWaitsForItsStoppingPointAndTheInstantEventStopsAtOnce) {
  SceneObject& events = SceneObject::Create("Events");
  EventRegister& stop = EventRegister::GetRegisterGuaranteed(events, "STOP GEARS");
  EventRegister& instant = EventRegister::GetRegisterGuaranteed(events, "STOP GEARS NOW");
  SceneObject& gear = SceneObject::Create("Gear");
  gear.Transform().SetLocalPosition(Vec3(3, 0, 0));
  engine::StateAnimator& animator = gear.AddComponent<engine::StateAnimator>();
  // Starts from a different mode, so that the change to AlwaysAnimate when the stop is asked for
  // can be seen.
  animator.cullingMode = engine::AnimCullingMode::CullCompletely;
  StopAnimatorsAtPoint& stopper = gear.AddComponent<StopAnimatorsAtPoint>();
  stopper.stopEvent = engine::Ref<EventRegister>(&stop);
  stopper.stopInstantEvent = engine::Ref<EventRegister>(&instant);
  Step1();

  stopper.SetCanStop();
  Step1();
  EXPECT_TRUE(animator.Enabled()) << "no stop was asked for";
  // Takes back the stopping point reached above; otherwise the animator could stop as soon as the
  // event arrives.
  stopper.SetCannotStop();
  EventRegister::SendEvent("STOP GEARS");
  EXPECT_EQ(animator.cullingMode, engine::AnimCullingMode::AlwaysAnimate);
  Step1(3);
  EXPECT_TRUE(animator.Enabled()) << "between stopping points it runs on";
  stopper.SetCanStop();
  Step1();
  EXPECT_FALSE(animator.Enabled());
  // Both flags are cleared by the stop, so this request cannot stop the animator again after it is
  // switched back on.
  EXPECT_FALSE(stopper.shouldStop);
  EXPECT_FALSE(stopper.canStop);
  EXPECT_EQ(gear.Transform().LocalPosition(), Vec3(3, 0, 0));

  // The first stop left the animator disabled, so it is switched on again to give the instant
  // event something to stop. The instant stop needs no step, and it moves the gear from y = 0 to
  // 1.75, which the waiting stop did not do.
  animator.SetEnabled(true);
  EventRegister::SendEvent("STOP GEARS NOW");
  EXPECT_FALSE(animator.Enabled());
  EXPECT_EQ(gear.Transform().LocalPosition(), Vec3(3, 1.75f, 0));
}

}  // namespace
