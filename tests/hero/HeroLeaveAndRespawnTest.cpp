/*
 * Puts the hero of the room fixture through leaving a scene, respawning, terrain and bounds
 * recovery and the beta ending, then checks what is left in hero, data, body and the log.
 * HeroLeaveTest is only an alias of HeroRoomTest, so the shared members come from that fixture.
 * Respawn, BetaLeave and BetaReturn are routines: StartRoutine begins them and Run supplies the
 * frames in which they finish. TileMapTest and ConfirmOutOfBounds are plain calls whose effects
 * are checked at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Variant.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroRoomFixture.h"
#include "world/EndBeta.h"
#include "world/RespawnMarker.h"

namespace herotest {
namespace {

using engine::LogLevel;
using GlobalEnums::GatePosition;
using HeroLeaveTest = HeroRoomTest;

TEST_F(HeroLeaveTest, LeavingByNameSetsTheExitSpeedOfTheGateSideAndShieldsTheHero) {
  struct Case {
    const char* name;
    std::optional<int> side;
    engine::Vec2 velocity;  // in RUN_SPEED and MIN_JUMP_SPEED units
    bool onGroundAfter;
  };
  const Case cases[] = {
      {"top", static_cast<int>(GatePosition::top), {0.0f, 1.0f}, false},
      {"right", static_cast<int>(GatePosition::right), {1.0f, 0.0f}, true},
      {"left", static_cast<int>(GatePosition::left), {-1.0f, 0.0f}, true},
      {"bottom", static_cast<int>(GatePosition::bottom), {0.0f, 0.0f}, false},
      {"door keeps the last speed", static_cast<int>(GatePosition::door), {0.5f, 0.0f}, true},
      {"no side keeps the last speed", std::nullopt, {0.5f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Half the run speed matches none of the speeds a side sets, so door and no side prove the
    // value was kept, while bottom proves it was overwritten with zero.
    hero->transition_vel = {hero->RUN_SPEED * 0.5f, 0.0f};
    // Top and bottom clear this flag, so it has to be raised again for the next case.
    hero->cState->onGround = true;
    // An empty Variant stands for a call without a side; it is still passed by pointer, like the
    // integer form.
    const engine::Variant argument = c.side ? engine::Variant(*c.side) : engine::Variant();
    EXPECT_EQ(engine::Message(*heroObject, "LeaveScene", &argument), 1);
    EXPECT_NEAR(hero->transition_vel.x, c.velocity.x * hero->RUN_SPEED, 1e-4f);
    EXPECT_NEAR(hero->transition_vel.y, c.velocity.y * hero->MIN_JUMP_SPEED, 1e-4f);
    EXPECT_EQ(hero->cState->onGround, c.onGroundAfter);
    EXPECT_TRUE(hero->cState->transitioning);
    EXPECT_EQ(hero->transitionState, HeroTransitionState::EXITING_SCENE);
    EXPECT_EQ(hero->hero_state, ActorStates::no_input);
    EXPECT_FALSE(hero->acceptingInput);
    EXPECT_FALSE(hero->isHeroInPosition);
    EXPECT_EQ(hero->damageMode, DamageMode::NO_DAMAGE);
    EXPECT_TRUE(data->isInvincible);
    EXPECT_FALSE(hero->tilemapTestActive);
  }
}

TEST_F(HeroLeaveTest, LeavingThroughATopGateSpeedsUpEveryStep) {
  hero->LeaveScene(GatePosition::top);
  Run(1);
  // The first step serves only as a baseline. Comparing two successive steps cancels the speed the
  // body started with and leaves the gain of one step, MIN_JUMP_SPEED; a pull of gravity left in
  // that step would show up in the difference.
  const float first = body->Velocity().y;
  Run(1);
  EXPECT_NEAR(body->Velocity().y - first, hero->MIN_JUMP_SPEED, 1e-3f);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
}

TEST_F(HeroLeaveTest, BenchRespawnWithoutItsMachineStillHandsControlBack) {
  engine::SceneObject& bench = engine::SceneObject::Create("Bench");
  bench.tag = "RespawnPoint";
  // The marker hangs at 1.5, above the standing height, so the hero has to be set on the floor
  // below it and not at the marker itself.
  bench.Transform().SetPosition({4.0f, 1.5f, 0.0f});
  bench.AddComponent<RespawnMarker>().respawnFacingRight = true;
  data->respawnMarkerName = "Bench";
  data->respawnType = 1;
  // Health below the maximum and ignored input give the respawn something to restore; the checks
  // at the end would prove nothing if both were already in order.
  data->health = 2;
  hero->IgnoreInput();
  hero->StartRoutine(hero->Respawn());
  Run(5);
  EXPECT_TRUE(log.Contains(
      "HeroCtrl: Could not find Bench Control FSM on this spawn point, respawn type is set to Bench"));
  EXPECT_NEAR(heroObject->Transform().Position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(heroObject->Transform().Position().y, RoomStandHeight, 0.05f) << "on the floor below the point";
  EXPECT_TRUE(hero->cState->facingRight);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_FALSE(data->disablePause);
  EXPECT_FALSE(data->isInvincible);
  EXPECT_EQ(data->health, data->maxHealth);
  EXPECT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
  EXPECT_TRUE(hero->CanTakeDamage());
}

TEST_F(HeroLeaveTest, RespawnWithoutASpawnPointLeavesTheHeroWhereItIsInControl) {
  // No object carries this name, so the search fails and both the missing point and the missing
  // marker are logged. The routine must still run to its end, or the hero would stay without input
  // and the pause menu disabled.
  data->respawnMarkerName = "Nowhere";
  data->respawnType = 1;
  const engine::Vec3 before = heroObject->Transform().Position();
  hero->StartRoutine(hero->Respawn());
  Run(5);
  EXPECT_TRUE(log.Contains("Couldn't find the respawn point named Nowhere within objects tagged with RespawnPoint"));
  EXPECT_TRUE(log.Contains("Spawn point does not contain a RespawnMarker"));
  EXPECT_NEAR(heroObject->Transform().Position().x, before.x, 1e-3f);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_FALSE(data->disablePause);
  EXPECT_TRUE(hero->CanTakeDamage());
}

TEST_F(HeroLeaveTest, TerrainIngressPullsADashingHeroBackAndPausesTheTest) {
  // The left wall of the room stands at x -20: the hero is found beyond it, having been inside.
  const float y = RoomStandHeight + 0.05f;
  // The newest position comes first: index 0 is one step old and index 1 two steps old. The hero
  // goes back to the second, x -19.0, which lies further from the wall than -19.5.
  hero->positionHistory = {engine::Vec2{-19.5f, y}, engine::Vec2{-19.0f, y}};
  heroObject->Transform().SetPosition({-20.5f, y, 0.004f});
  hero->cState->dashing = true;
  ASSERT_TRUE(hero->tilemapTestActive);
  hero->TileMapTest();
  EXPECT_TRUE(log.Contains("TERRAIN INGRESS Room_A at (-20.50, 0.77, 0.00) Jumping: False"))
      << ::testing::PrintToString(log.Texts());
  EXPECT_NEAR(heroObject->Transform().Position().x, -19.0f, 1e-4f) << "back where it was two steps ago";
  EXPECT_FALSE(hero->cState->dashing);
  EXPECT_FALSE(hero->tilemapTestActive);
  // The cast drops a fraction of a frame, and the two extra frames make sure the pause has run
  // out.
  Run(static_cast<int>(0.1 / Dt) + 2);
  EXPECT_TRUE(hero->tilemapTestActive) << "the test comes back after 0.1 s";
}

TEST_F(HeroLeaveTest, TerrainIngressDoesNothingWithoutTerrainBetweenTheSteps) {
  const float y = RoomStandHeight + 0.05f;
  // The same layout as in the ingress test, moved to open floor: x runs from -4.0 over -4.5 to
  // -5.0 with no wall between, so position, flag and log must stay untouched.
  hero->positionHistory = {engine::Vec2{-4.5f, y}, engine::Vec2{-4.0f, y}};
  heroObject->Transform().SetPosition({-5.0f, y, 0.004f});
  hero->TileMapTest();
  EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(hero->tilemapTestActive);
  EXPECT_NEAR(heroObject->Transform().Position().x, -5.0f, 1e-4f);
}

TEST_F(HeroLeaveTest, OutOfBoundsIsConfirmedOnlyBeyondSixtyUnitsOutsideTheRoom) {
  gm->sceneWidth = 40.0f;
  gm->sceneHeight = 30.0f;
  hero->boundsChecking = true;
  // With a margin of 60 around a 40 by 30 room the limits are x -60 to 100 and y -60 to 90. This
  // point is one unit past the left limit; the later one, (99, 89), is one unit inside the right
  // and upper limits.
  heroObject->Transform().SetPosition({-61.0f, 5.0f, 0.004f});
  body->SetVelocity({3.0f, 0.0f});
  hero->ConfirmOutOfBounds();
  EXPECT_TRUE(log.Contains("Confirming out of bounds"));
  EXPECT_TRUE(log.Contains("Pos: (-61.00, 5.00, 0.00) Transition State: 0"))
      << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(hero->boundsChecking);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f) << "the body is stopped";
  // The second call is compared with the complete list of texts, so the lines of the first must
  // go.
  log.Clear();
  heroObject->Transform().SetPosition({99.0f, 89.0f, 0.004f});
  hero->ConfirmOutOfBounds();
  EXPECT_FALSE(hero->boundsChecking) << "inside the widened room";
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Confirming out of bounds"});
}

TEST_F(HeroLeaveTest, BetaEndingTakesControlAwayOnceAndTheReturnGivesItBackAndRearmsTheTrigger) {
  EndBeta& trigger = engine::SceneObject::Create("End Beta").AddComponent<EndBeta>();
  ASSERT_TRUE(trigger.isActive);
  trigger.isActive = false;  // the hero walked in
  // The checks that follow come before any Run: the routine has to take control away in its first
  // part, before it waits for a frame.
  hero->StartRoutine(hero->BetaLeave(engine::Ref<EndBeta>(&trigger)));
  EXPECT_FALSE(hero->acceptingInput);
  EXPECT_EQ(hero->hero_state, ActorStates::no_input);
  EXPECT_TRUE(data->disablePause);
  Run(static_cast<int>((0.66 + 1.25) / Dt) + 3);
  EXPECT_TRUE(data->betaEnd);

  // BetaReturn is given no trigger, yet the one handed to BetaLeave must be active again
  // afterwards, so the leave has to come first.
  hero->StartRoutine(hero->BetaReturn());
  Run(static_cast<int>(1.4 / Dt) + 3);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_NE(hero->hero_state, ActorStates::no_input);
  EXPECT_FALSE(data->betaEnd);
  EXPECT_FALSE(data->disablePause);
  EXPECT_TRUE(hero->tilemapTestActive);
  EXPECT_TRUE(trigger.isActive) << "re-armed";

  // With the flag already set, BetaLeave must stop before it touches the input.
  data->betaEnd = true;
  hero->StartRoutine(hero->BetaLeave(engine::Ref<EndBeta>(&trigger)));
  EXPECT_TRUE(hero->acceptingInput) << "an ending already seen starts nothing";
}

}  // namespace
}  // namespace herotest
