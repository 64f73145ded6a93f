/*
 * Exercises the hero's nail attack from the choice of slash through timing, buffering, terrain
 * recoil, beams and charging to the damage an enemy takes. Most tests set state on a bare hero and
 * call the attack directly; the rest press scripted keys and let frames pass, at 0.02 s and one
 * physics step each. Rows of a table share one hero, so they restore it with Ready and usually
 * Rearm before changing anything. The last fixture repeats the basic case with the sample hero in
 * a room with real walls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "engine/core/Destroy.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "foundation/ObjectPool.h"
#include "input/HeroActions.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroNailKit.h"
#include "world/NonThunker.h"

namespace herotest {
namespace {

using engine::InputScript;
using engine::Key;

// The hero with its five slashes, free to act on the ground, with the attack on X and a master
// pool for spawned effects.
class HeroAttackTest : public NailTest {
 protected:
  void SetUp() override {
    NailTest::SetUp();
    // The pool comes before the hero so that impact effects and beams have somewhere to spawn
    // from; the tests count them through it.
    engine::SceneObject& pool = engine::SceneObject::Create("Global Pool");
    pool.AddComponent<ObjectPool>();
    MakeHeroWithNail();
    HeroActions& actions = *handler->inputActions;
    actions.attack.AddBinding(engine::InputKey::X);
    actions.right.AddBinding(engine::InputKey::RightArrow);
    actions.left.AddBinding(engine::InputKey::LeftArrow);
    hero->isGameplayScene = true;
    // The tests' frame counts are worked out from these times. At 0.02 s a frame, a slash of 0.35
    // s is still on after 16 frames (0.32 s) and over after 19 (0.38 s). Changing a value here
    // means recounting those runs.
    hero->ATTACK_DURATION = 0.35f;
    hero->ATTACK_DURATION_CH = 0.25f;
    hero->ATTACK_COOLDOWN_TIME = 0.41f;
    hero->ATTACK_COOLDOWN_TIME_CH = 0.25f;
    hero->ALT_ATTACK_RESET = 0.3f;
    hero->RECOIL_HOR_VELOCITY = 7.0f;
    hero->RECOIL_HOR_STEPS = 4.0f;
    // Far longer than any run in these tests, so a dash that a test switches on does not end by
    // itself midway.
    hero->DASH_TIME = 10.0f;
    Ready();
  }
  void TearDown() override {
    // Scripted keys are held through static calls, not through the fixture, so a key left down
    // could reach the next test.
    InputScript::ReleaseAll();
    NailTest::TearDown();
  }

  // Ready for another slash at once: the last one is over and the cool-down spent.
  void Rearm() {
    hero->CancelAttack();
    // Zeroed after the cancel, so the cool-down is spent whatever the cancelled slash left behind.
    hero->attack_cooldown = 0.0f;
  }

  // Makes a stand-alone object in the asset scene, apart from the scene being played, to serve as
  // a prefab. Its address is also the key by which the pool counts its spawned copies.
  engine::SceneObject& Template(const std::string& name) {
    engine::SceneObject& made = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    return made;
  }

  // The z turn of an object in [0, 360).
  static float Turn(engine::SceneObject& object) {
    const float z = object.Transform().Rotation().EulerAngles().z;
    // fmod keeps the sign of its input, so one pass could leave a negative angle. Adding 360 and
    // reducing again fixes that: -90 becomes 270, and 360 becomes 0.
    return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
  }

  // Solid terrain: a 1 x 4 block whose near side is `gap` to the right of the hero.
  engine::SceneObject& WallRight(float gap, int layer = 8) {
    engine::SceneObject& wall = engine::SceneObject::Create("Wall_1");
    wall.SetLayer(layer);
    const engine::Vec3 at = heroObject->Transform().Position();
    // The position is the block's centre, hence the extra half width: with a gap of 1.2 the centre
    // lies 1.7 to the right and the near face 1.2.
    wall.Transform().SetPosition({at.x + gap + 0.5f, at.y, 0.0f});
    wall.AddComponent<engine::BoxShape>().SetSize({1.0f, 4.0f});
    return wall;
  }
};

TEST_F(HeroAttackTest, TheStickAndTheGroundChooseTheSlash) {
  struct Case {
    const char* what;
    float vertical;
    ActorStates state;
    bool wallSliding, facingRight;
    // Degrees counted from the right: 0 right, 90 up, 180 left, 270 down. A wall slash goes
    // against the facing, so a hero facing right on a wall strikes at 180, whatever the stick
    // says.
    float direction;
    bool up, down, wallSlash;
  };
  const Case cases[] = {
      {"side, facing right", 0.0f, ActorStates::idle, false, true, 0.0f, false, false, false},
      {"side, facing left", 0.0f, ActorStates::running, false, false, 180.0f, false, false, false},
      {"up on the ground", 1.0f, ActorStates::idle, false, true, 90.0f, true, false, false},
      {"up in the air", 1.0f, ActorStates::airborne, false, false, 90.0f, true, false, false},
      {"down while standing", -1.0f, ActorStates::idle, false, true, 0.0f, false, false, false},
      {"down while running", -1.0f, ActorStates::running, false, false, 180.0f, false, false, false},
      {"down in the air", -1.0f, ActorStates::airborne, false, true, 270.0f, false, true, false},
      {"wall, facing right", 1.0f, ActorStates::wall_sliding, true, true, 180.0f, false, false, true},
      {"wall, facing left", -1.0f, ActorStates::wall_sliding, true, false, 0.0f, false, false, true},
  };
  // Runs parallel to the cases above, one slash per row in the same order. A new case needs its
  // entry at the same position, or the rows after it are compared with the wrong slash.
  NailSlash* const expected[] = {normal, normal, up, up, normal, normal, down, wall, wall};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    Rearm();
    // A side slash would otherwise pick the alternate swing if an earlier row left this flag up.
    hero->cState->altAttack = false;
    hero->hero_state = c.state;
    // Derived from the state so that the two agree. Down on the ground must fall back to a side
    // slash; only in the air does it strike downwards.
    hero->cState->onGround = c.state == ActorStates::idle || c.state == ActorStates::running;
    hero->cState->wallSliding = c.wallSliding;
    hero->cState->facingRight = c.facingRight;
    hero->vertical_input = c.vertical;
    hero->DoAttack();
    NailSlash* chosen = expected[row++];
    EXPECT_EQ(hero->slashComponent.Get(), chosen);
    EXPECT_TRUE(chosen->slashing);
    EXPECT_FLOAT_EQ(chosen->slashAngle, c.direction);
    EXPECT_FLOAT_EQ(hero->slashFsm->Variables().GetFloat("direction"), c.direction);
    EXPECT_TRUE(hero->cState->attacking);
    EXPECT_EQ(hero->cState->upAttacking, c.up);
    EXPECT_EQ(hero->cState->downAttacking, c.down);
    EXPECT_EQ(hero->wallSlashing, c.wallSlash);
    EXPECT_FLOAT_EQ(hero->attack_cooldown, 0.41f);
    EXPECT_FLOAT_EQ(hero->attackDuration, 0.35f);
    // Ends the swing itself, so that the slashing check of a later row using the same slash cannot
    // pass on this one.
    chosen->CancelAttack();
  }
}

TEST_F(HeroAttackTest, QuickSideSlashesAlternateAndAPauseStartsOver) {
  std::vector<NailSlash*> used;
  // Time passes first and the rearm follows, so only the pause between slashes, not the cool-down,
  // decides which swing comes next.
  auto slashAfter = [&](int frames) {
    Run(frames);
    Rearm();
    hero->Attack(AttackDirection::normal);
    used.push_back(hero->slashComponent.Get());
  };
  slashAfter(1);
  slashAfter(5);   // 0.1 s later
  slashAfter(5);
  slashAfter(20);  // 0.4 s: past the reset
  slashAfter(10);  // 0.2 s
  // The reset time is 0.3 s. Pauses of 0.1 s keep alternating: normal, alternate, normal. The
  // fourth slash would be the alternate one, but 0.4 s has passed, so the sequence starts again at
  // normal, and 0.2 s later the alternate follows.
  EXPECT_EQ(used, (std::vector<NailSlash*>{normal, alternate, normal, normal, alternate}));
}

TEST_F(HeroAttackTest, TheSlashEndsAfterItsDurationAndADashHoldsIt) {
  hero->DoAttack();
  // Raised by hand on a side slash to show that the end of the attack clears the direction flag as
  // well as attacking.
  hero->cState->upAttacking = true;
  Run(16);  // 0.32 s
  EXPECT_TRUE(hero->cState->attacking);
  Run(3);  // 0.38 s
  EXPECT_FALSE(hero->cState->attacking);
  EXPECT_FALSE(hero->cState->upAttacking);
  EXPECT_EQ(hero->attack_time, 0.0f);

  Rearm();
  hero->DoAttack();
  Run(5);
  const float held = hero->attack_time;
  EXPECT_GT(held, 0.0f);
  // The ten frames below are 0.2 s. The exact match with the held time shows that the timer is
  // frozen, not merely slowed.
  hero->cState->dashing = true;
  Run(10);
  EXPECT_FLOAT_EQ(hero->attack_time, held) << "the slash timer stands still while dashing";
  EXPECT_TRUE(hero->cState->attacking);
}

TEST_F(HeroAttackTest, CharmThirtyTwoQuickensSlashes) {
  data->equippedCharm_32 = true;
  hero->DoAttack();
  // The charm switches both values to their _CH counterparts: the cool-down from 0.41 to 0.25 and
  // the duration from 0.35 to 0.25.
  EXPECT_FLOAT_EQ(hero->attack_cooldown, 0.25f);
  EXPECT_FLOAT_EQ(hero->attackDuration, 0.25f);
}

TEST_F(HeroAttackTest, AttackPermissions) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. Each changes one
    // thing on a hero that could otherwise attack, so a wrong answer points to one condition.
    void (*set)(HeroController&);
    bool canAttack;
  };
  const Case cases[] = {
      {"free", [](HeroController&) {}, true},
      {"cooling down", [](HeroController& h) { h.attack_cooldown = 0.1f; }, false},
      {"attacking", [](HeroController& h) { h.cState->attacking = true; }, false},
      {"dashing", [](HeroController& h) { h.cState->dashing = true; }, false},
      {"dead", [](HeroController& h) { h.cState->dead = true; }, false},
      {"hazard death", [](HeroController& h) { h.cState->hazardDeath = true; }, false},
      {"hazard respawn", [](HeroController& h) { h.cState->hazardRespawning = true; }, false},
      {"out of control", [](HeroController& h) { h.controlReqlinquished = true; }, false},
      {"hard landing", [](HeroController& h) { h.hero_state = ActorStates::hard_landing; }, false},
      {"dash landing", [](HeroController& h) { h.hero_state = ActorStates::dash_landing; }, false},
      {"no input", [](HeroController& h) { h.hero_state = ActorStates::no_input; }, false},
      {"in the air", [](HeroController& h) { h.hero_state = ActorStates::airborne; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    // Set before the row's change, since the "cooling down" row writes this same field.
    hero->attack_cooldown = 0.0f;
    c.set(*hero);
    EXPECT_EQ(hero->CanAttack(), c.canAttack);
  }
}

TEST_F(HeroAttackTest, APressDuringTheCoolDownIsBufferedForAFewSteps) {
  struct Case {
    float cooldown;
    bool release;
    bool attacks;
  };
  // One physics step per frame: 0.05 s is within the five-step buffer, 0.3 s is not.
  for (const Case c : {Case{0.05f, false, true}, Case{0.3f, false, false}, Case{0.05f, true, false}}) {
    SCOPED_TRACE("cool-down " + std::to_string(c.cooldown) + (c.release ? ", released" : ""));
    Ready();
    Rearm();
    hero->attack_cooldown = c.cooldown;
    InputScript::Press(Key::X);
    Run();
    EXPECT_FALSE(hero->cState->attacking);
    // In each row the press is first queued and not acted on, since the cool-down is still running
    // after one frame.
    EXPECT_TRUE(hero->attackQueuing);
    if (c.release) InputScript::Release(Key::X);
    Run(20);
    EXPECT_EQ(hero->slashComponent.Get() != nullptr && hero->slashComponent->slashing, c.attacks);
    InputScript::Release(Key::X);
    Run();
    // The check above treats a missing slash as no attack. Dropping the reference keeps this row's
    // slash from being taken for one made by the next.
    hero->slashComponent = engine::Ref<NailSlash>();
  }
}

TEST_F(HeroAttackTest, TurningOrAHardLandingCancelsTheSlash) {
  // Turning is barred for this first part of the slash. Two frames (0.04 s) fall inside it and the
  // hero keeps facing right; after seven (0.14 s) the held key turns the hero and the slash is
  // cancelled.
  hero->ATTACK_RECOVERY_TIME = 0.1f;
  hero->cState->facingRight = true;
  hero->DoAttack();
  InputScript::Press(Key::LeftArrow);
  Run(2);
  EXPECT_TRUE(hero->cState->attacking) << "no turn in the early part of the slash";
  EXPECT_TRUE(hero->cState->facingRight);
  Run(5);
  EXPECT_FALSE(hero->cState->facingRight);
  EXPECT_FALSE(hero->cState->attacking);
  EXPECT_FALSE(normal->slashing);
  InputScript::Release(Key::LeftArrow);
  Run();

  Rearm();
  hero->DoAttack();
  // No frame is run after this call: the landing must cancel the slash itself, not leave it to a
  // later update.
  hero->DoHardLanding();
  EXPECT_FALSE(hero->cState->attacking);
  EXPECT_FALSE(hero->slashComponent->slashing);
}

TEST_F(HeroAttackTest, ASideSlashIntoTerrainPushesTheHeroBackOnce) {
  engine::SceneObject& impact = Template("Impact");
  hero->nailTerrainImpactEffectPrefab = engine::Ref<engine::SceneObject>(&impact);
  WallRight(1.2f);
  // Gives the physics one step with the new wall in place before the attack tests for it.
  Run();
  hero->cState->facingRight = true;
  hero->DoAttack();
  EXPECT_TRUE(hero->cState->recoilingLeft) << "the first test runs inside the attack";
  EXPECT_EQ(ObjectPool::CountSpawned(&impact), 1);
  // Clears the first push, so that a second strike during the next ten frames would show up as a
  // new recoil.
  hero->CancelRecoilHorizontal();
  Run(10);
  EXPECT_FALSE(hero->cState->recoilingLeft) << "one strike per slash";
  EXPECT_EQ(ObjectPool::CountSpawned(&impact), 1);
}

TEST_F(HeroAttackTest, TheTerrainTestReachesFartherWithNailCharms) {
  struct Case {
    bool charm18, charm13;
    float gap;
    bool struck;
  };
  // The box is 0.45 wide: the swing reaches distance + 0.225 past the hero's centre.
  const Case cases[] = {{false, false, 2.1f, true},  {false, false, 2.4f, false}, {true, false, 2.5f, true},
                        {true, false, 2.7f, false},  {false, true, 2.7f, true},   {true, true, 3.1f, true},
                        {true, true, 3.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("charm 18 " + std::to_string(c.charm18) + " charm 13 " + std::to_string(c.charm13) + " gap " +
                 std::to_string(c.gap));
    Ready();
    Rearm();
    data->equippedCharm_18 = c.charm18;
    data->equippedCharm_13 = c.charm13;
    engine::SceneObject& wallObject = WallRight(c.gap);
    Run();
    hero->cState->facingRight = true;
    hero->DoAttack();
    EXPECT_EQ(hero->cState->recoilingLeft, c.struck);
    hero->CancelRecoilHorizontal();
    // Removed at once, because a nearer wall left standing would be struck in place of the next
    // row's.
    engine::DestroyNow(wallObject);
    Run(10);
  }
}

TEST_F(HeroAttackTest, TerrainThatDoesNotThunkOrIsATriggerGivesNoPush) {
  struct Case {
    const char* what;
    int layer;
    bool trigger, nonThunker, facingRight;
    AttackDirection direction;
    bool pushed;
  };
  const Case cases[] = {
      {"soft terrain", 25, false, false, true, AttackDirection::normal, true},
      {"a trigger", 8, true, false, true, AttackDirection::normal, false},
      {"an active non-thunker", 8, false, true, true, AttackDirection::normal, false},
      {"another layer", 11, false, false, true, AttackDirection::normal, false},
      {"facing away", 8, false, false, false, AttackDirection::normal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    Rearm();
    engine::SceneObject& wallObject = WallRight(1.0f, c.layer);
    wallObject.Get<engine::BoxShape>()->SetTrigger(c.trigger);
    // The component is added only for its row; the plain block on the same layer does push the
    // hero back in the tests above.
    if (c.nonThunker) wallObject.AddComponent<NonThunker>();
    Run();
    hero->cState->facingRight = c.facingRight;
    hero->DoAttack();
    // Both directions are checked because the last row faces left: a push there would go to the
    // right and would be missed by looking at recoilingLeft alone.
    EXPECT_EQ(hero->cState->recoilingLeft || hero->cState->recoilingRight, c.pushed);
    hero->CancelRecoilHorizontal();
    engine::DestroyNow(wallObject);
    Run(10);
  }
}

TEST_F(HeroAttackTest, BeamsFollowHealthAndCharms) {
  struct Case {
    const char* what;
    int health, maxHealth, blue;
    bool charm6;
    int normalBeams, furyBeams;
  };
  // The plain beam needs health equal to the maximum. The fury beam needs charm 6, one mask and no
  // blue health. With a maximum of 1 both conditions hold at once, so that row expects one of
  // each.
  const Case cases[] = {
      {"full health", 5, 5, 0, false, 1, 0},
      {"hurt", 4, 5, 0, false, 0, 0},
      {"one mask, charm 6", 1, 5, 0, true, 0, 1},
      {"one mask of one, charm 6", 1, 1, 0, true, 1, 1},
      {"one mask and blue, charm 6", 1, 5, 1, true, 0, 0},
      {"one mask, no charm 6", 1, 5, 0, false, 0, 0},
  };
  engine::SceneObject& right = Template("Beam_R");
  engine::SceneObject& rightFury = Template("Beam_R_Fury");
  hero->divevadUzeBeamPrefabR = engine::Ref<engine::SceneObject>(&right);
  hero->divevadUzeBeamPrefabR_fury = engine::Ref<engine::SceneObject>(&rightFury);
  data->equippedCharm_35 = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    Rearm();
    hero->cState->facingRight = true;
    data->health = c.health;
    data->maxHealth = c.maxHealth;
    data->healthBlue = c.blue;
    data->equippedCharm_6 = c.charm6;
    // Beams of earlier rows may still be in flight, so the row compares the counts before and
    // after its own slash.
    const int before = ObjectPool::CountSpawned(&right), beforeFury = ObjectPool::CountSpawned(&rightFury);
    hero->DoAttack();
    EXPECT_EQ(ObjectPool::CountSpawned(&right) - before, c.normalBeams);
    EXPECT_EQ(ObjectPool::CountSpawned(&rightFury) - beforeFury, c.furyBeams);
  }
}

TEST_F(HeroAttackTest, BeamsFlyAwayFromTheWallAndTurnForUpAndDownSlashes) {
  engine::SceneObject& left = Template("Beam_L");
  engine::SceneObject& upBeam = Template("Beam_U");
  engine::SceneObject& downBeam = Template("Beam_D");
  hero->divevadUzeBeamPrefabL = engine::Ref<engine::SceneObject>(&left);
  hero->divevadUzeBeamPrefabU = engine::Ref<engine::SceneObject>(&upBeam);
  hero->divevadUzeBeamPrefabD = engine::Ref<engine::SceneObject>(&downBeam);
  hero->MANTIS_CHARM_SCALE = 1.35f;
  data->equippedCharm_35 = true;
  data->equippedCharm_13 = true;
  // Full health is what lets the plain beams appear; without it no beam would be there to measure.
  data->health = data->maxHealth = 5;

  hero->cState->facingRight = true;
  hero->cState->wallSliding = true;
  hero->DoAttack();
  // Stops the test here if no beam was made, since the lines below reach through this reference.
  ASSERT_EQ(hero->divevadUzeBeam.Get() != nullptr, true);
  EXPECT_EQ(ObjectPool::CountSpawned(&left), 1) << "a wall slash facing right throws its beam left";
  EXPECT_FLOAT_EQ(hero->divevadUzeBeam->Transform().LocalScale().y, 1.35f);

  Rearm();
  hero->cState->wallSliding = false;
  hero->hero_state = ActorStates::airborne;
  hero->vertical_input = 1.0f;
  // Mirrors the hero. The expected beam scale is then -1.35 in y: the charm's 1.35 with the sign
  // of the hero's x scale. The up beam is turned to 270 and the down beam to 90.
  heroObject->Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  hero->DoAttack();
  ASSERT_EQ(ObjectPool::CountSpawned(&upBeam), 1);
  EXPECT_FLOAT_EQ(hero->divevadUzeBeam->Transform().LocalScale().y, -1.35f);
  EXPECT_NEAR(Turn(*hero->divevadUzeBeam), 270.0f, 1e-3f);

  Rearm();
  hero->vertical_input = -1.0f;
  hero->DoAttack();
  ASSERT_EQ(ObjectPool::CountSpawned(&downBeam), 1);
  EXPECT_NEAR(Turn(*hero->divevadUzeBeam), 90.0f, 1e-3f);
}

TEST_F(HeroAttackTest, AHeldAttackChargesTheNailArtAndTheChargeOutlivesTheRelease) {
  data->hasNailArt = true;
  hero->nailChargeTime = 1.0f;
  hero->nailChargeTimer = 0.0f;
  // Two frames long, so the slash made by the key press is soon over and most of the hold counts
  // towards the charge.
  hero->ATTACK_DURATION = 0.04f;
  engine::SceneObject* effects[3] = {};
  const char* names[3] = {"Charge", "Charged", "Charged Flash"};
  for (int i = 0; i < 3; ++i) {
    // Created inactive, so an effect found active later must have been switched on by the hero.
    effects[i] = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), names[i], false);
    effects[i]->Transform().SetParent(&heroObject->Transform(), false);
  }
  hero->artChargeEffect = engine::Ref<engine::SceneObject>(effects[0]);
  hero->artChargedEffect = engine::Ref<engine::SceneObject>(effects[1]);
  hero->artChargedFlash = engine::Ref<engine::SceneObject>(effects[2]);

  InputScript::Press(Key::X);
  Run(10);  // 0.2 s: the slash ends and the charge begins
  EXPECT_TRUE(hero->cState->nailCharging);
  EXPECT_FALSE(effects[0]->OwnActive());
  // Together with the first ten frames this is 0.7 s of holding: past the half-second at which the
  // charging effect appears, short of the 1 s needed for the full charge. Thirty more frames bring
  // it to 1.3 s.
  Run(25);  // past 0.5 s of charge
  EXPECT_TRUE(effects[0]->OwnActive());
  EXPECT_FALSE(effects[1]->OwnActive());
  Run(30);  // past the full charge
  EXPECT_FALSE(effects[0]->OwnActive());
  EXPECT_TRUE(effects[1]->OwnActive());
  EXPECT_TRUE(effects[2]->OwnActive());
  EXPECT_GE(hero->nailChargeTimer, 1.0f);

  InputScript::Release(Key::X);
  Run();
  EXPECT_FALSE(hero->cState->nailCharging);
  EXPECT_FALSE(effects[1]->OwnActive());
  Run(5);
  EXPECT_FALSE(effects[1]->OwnActive()) << "a released charge does not announce itself again";
  EXPECT_GE(hero->nailChargeTimer, 1.0f) << "the charge is kept for the nail art";
  // Asking spends the charge: the first call answers yes and the second no. Code that calls this
  // merely to look would use up the nail art.
  EXPECT_TRUE(hero->CanNailArt());
  EXPECT_FALSE(hero->CanNailArt());
}

TEST_F(HeroAttackTest, NoChargeWithoutTheNailArt) {
  data->hasNailArt = false;
  hero->ATTACK_DURATION = 0.04f;
  hero->nailChargeTimer = 0.0f;
  InputScript::Press(Key::X);
  Run(20);
  EXPECT_FALSE(hero->cState->nailCharging);
  // The key was held for 0.4 s, so an exact zero shows that the timer never started, not that it
  // fell short.
  EXPECT_EQ(hero->nailChargeTimer, 0.0f);
}

TEST_F(HeroAttackTest, TheSpinningNailArtSteersWithTheArrows) {
  hero->CYCLONE_HORIZONTAL_SPEED = 8.0f;
  hero->StartCyclone();
  // The hero's ordinary movement is out of play in this state, so the speeds below come from the
  // spin's own steering.
  hero->hero_state = ActorStates::no_input;
  // A physics step sees the keys of the frame before it.
  InputScript::Press(Key::RightArrow);
  Run(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, 8.0f);
  InputScript::Press(Key::LeftArrow);
  Run(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f) << "both arrows cancel out";
  InputScript::Release(Key::RightArrow);
  Run(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, -8.0f);
  hero->EndCyclone();
}

TEST_F(HeroAttackTest, ASideSlashStrikesAnEnemyWhichPaysTheHeroInSoul) {
  // Enemy_1 stands inside the reach of the side slash (0 to 1.5 to the right of the hero).
  engine::SceneObject& enemy = engine::SceneObject::Create("Enemy_1");
  // Layer 11 is not terrain for the nail, as the terrain test shows. That is why no recoil is seen
  // straight after the attack and any later one must come from the slash touching the enemy.
  enemy.SetLayer(11);
  enemy.Transform().SetPosition({1.0f, 0.0f, 0.0f});
  enemy.AddComponent<engine::BoxShape>().SetSize({0.6f, 0.6f});
  HealthManager& health = enemy.AddComponent<HealthManager>();
  health.hp = 10;
  // The state this machine rests in names the event it received, which lets the test read what the
  // enemy was told.
  engine::Machine& heard = Listener(enemy, "Enemy Control", {"HIT", "TOOK DAMAGE", "ZERO HP"});
  data->MPCharge = 0;
  Run();
  hero->cState->facingRight = true;
  hero->DoAttack();
  ASSERT_EQ(hero->slashComponent.Get(), normal);
  EXPECT_FALSE(hero->cState->recoilingLeft);
  // The hit area opens in the swing's second step; the contact begins in the step after.
  int steps = 0;
  // The bound of five keeps a contact that never happens from hanging the test; it then fails on
  // the expectation below.
  while (!hero->cState->recoilingLeft && steps < 5) {
    Run();
    ++steps;
  }
  EXPECT_TRUE(hero->cState->recoilingLeft) << "the slash's own contact pushes the hero back";
  EXPECT_EQ(steps, 2);

  // The slash's "damages_enemy" machine hands the hit over as its damage dealer does.
  HitInstance hit;
  hit.Source = engine::Ref<engine::SceneObject>(&normal->Object());
  hit.AttackType = AttackTypes::Nail;
  hit.DamageDealt = 5;
  // Taken from the slash's own machine, so the check on directionOfLastAttack also covers the
  // angle the attack stored there: 0 degrees for a slash to the right.
  hit.Direction = normal->slashFsm->Variables().GetFloat("direction");
  hit.Multiplier = 1.0f;
  HitTaker::Hit(&enemy, hit);
  EXPECT_EQ(health.hp, 5);
  EXPECT_EQ(data->MPCharge, 11);
  EXPECT_EQ(heard.ActiveStateName(), "TOOK DAMAGE");
  EXPECT_EQ(health.directionOfLastAttack, 0) << "the slash travels right";

  HitTaker::Hit(&enemy, hit);
  EXPECT_EQ(health.hp, 5) << "a second hit in the evasion window is ignored";
  // Eleven frames, 0.22 s, outlast the evasion window, so the same hit counts again and takes
  // health from 5 to 0. The killing blow still pays 11 soul, bringing the total to 22.
  Run(11);
  HitTaker::Hit(&enemy, hit);
  EXPECT_EQ(health.hp, 0);
  EXPECT_TRUE(health.isDead);
  EXPECT_EQ(heard.ActiveStateName(), "ZERO HP");
  EXPECT_EQ(data->MPCharge, 22);
  // Waits out the window once more, so that the unchanged soul is due to the enemy's death and not
  // to evasion.
  Run(11);
  HitTaker::Hit(&enemy, hit);
  EXPECT_EQ(data->MPCharge, 22) << "the dead give no soul";
}

// The sample hero, with its five slashes, in the sample movement room (walls at x -20 and 20).
class HeroAttackRoomTest : public SampleHeroRoomTest {
 protected:
  void SetUp() override {
    SampleHeroRoomTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // lines below would go on with a hero that may not exist.
    if (HasFatalFailure()) return;
    handler->inputActions->attack.AddBinding(engine::InputKey::X);
    Frames(10, Dt);
  }
  void TearDown() override {
    InputScript::ReleaseAll();
    HeroTest::TearDown();
  }
};

TEST_F(HeroAttackRoomTest, TheSampleHeroSlashesAndBouncesOffTheWall) {
  ASSERT_TRUE(hero->normalSlash);
  EXPECT_EQ(hero->normalSlash->heroCtrl.Get(), hero);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "NailSlash: could not find HeroController on parent: Hero no "
                                                     "HeroController on the root object"));
  // Leaves 1.6 between the hero's position and the wall at x 20. The five frames that follow let
  // the hero come to rest, and the test insists on ground contact before it slashes.
  heroObject->Transform().SetPosition({18.4f, 0.75f, 0.004f});
  hero->FaceRight();
  Frames(5, Dt);
  ASSERT_TRUE(hero->cState->onGround);
  // Measured only after the hero has settled, so the movement checked at the end is the push
  // alone.
  const float before = body->Position().x;
  // Goes through the key binding rather than a direct call, so input, attack and wall recoil must
  // all happen within the single frame that follows.
  InputScript::Press(Key::X);
  Frames(1, Dt);
  EXPECT_TRUE(hero->cState->attacking);
  EXPECT_TRUE(hero->normalSlash->slashing);
  EXPECT_TRUE(hero->cState->recoilingLeft) << "the wall is within the side slash's reach";
  Frames(4, Dt);
  EXPECT_LT(body->Position().x, before - 0.3f) << "pushed away from the wall";
}

}  // namespace
}  // namespace herotest
