/*
 * Drives the hero controller directly and through its by-name table, covering start-up, state
 * changes, input, permissions, giving up and regaining control, pausing, flags and footstep clips.
 * Many tests call MakeHero, then Ready to leave the hero free to act, change a few fields and
 * compare the result. The permission tests share a map from a condition's name to the code that
 * sets it, and a table says which conditions block a question. By-name tests send arguments as
 * variants, the way scene data reaches the same operations. The last fixture loads a hero template
 * from the sample data instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "input/Vibration/HeroVibrationController.h"
#include "engine/reflect/Variant.h"
#include "hero/HeroAnimationController.h"
#include "input/HeroActions.h"
#include "persistence/PlayerData.h"
#include "presentation/SpriteFlash.h"
#include "tests/hero/HeroFixture.h"

namespace herotest {
namespace {

using engine::LogLevel;

// The singleton keeps its first holder: a second controller removes its own object by the step
// after it is added and leaves the first one's flags untouched.
TEST_F(HeroTest, ASecondHeroDestroysItselfAndTheFirstKeepsItsState) {
  HeroController& first = MakeHero("Hero_1");
  EXPECT_EQ(HeroController::instance(), &first);
  first.move_input = 1.0f;
  first.cState->nearBench = true;
  engine::SceneObject& second = engine::SceneObject::Create("Hero_2");
  second.AddComponent<HeroController>();
  Step1();
  EXPECT_EQ(engine::World::FindByName("Hero_2"), nullptr);
  EXPECT_EQ(HeroController::instance(), &first);
  EXPECT_TRUE(first.cState->nearBench);
}

TEST_F(HeroTest, NoHeroIsLoggedByInstanceOnly) {
  // Asked first, so the zero error count below belongs to this call alone; instance() then adds
  // the one line.
  EXPECT_EQ(HeroController::SilentInstance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(HeroController::instance(), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Couldn't find a Hero, make sure one exists in the scene."});
}

TEST_F(HeroTest, StartUpInAGameplaySceneAcceptsInputAndReportsInPosition) {
  int raised = 0;
  // Built by hand rather than with MakeHero, since the handlers must be attached before the first
  // step raises the events.
  heroObject = &engine::SceneObject::Create("Hero_1");
  hero = &heroObject->AddComponent<HeroController>();
  // The sum tells the events apart: 1 for an indirect signal, 100 for a direct one, 10 for the
  // delayed one. A total of 11 means one indirect and one delayed call, and no repeats.
  hero->heroInPosition.Add([&](bool direct) { raised += direct ? 100 : 1; });
  hero->heroInPositionDelayedA.Add([&](bool) { raised += 10; });
  Step1();
  EXPECT_TRUE(hero->isGameplayScene);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_TRUE(hero->isHeroInPosition);
  EXPECT_EQ(raised, 11);
  // The machines left empty are reported as they are searched for.
  EXPECT_TRUE(log.Contains("SuperDash came up null, locating manually"));
  EXPECT_TRUE(log.Contains("SpellControl came up null, locating manually"));
}

TEST_F(HeroTest, SetStateResolvesRequestsAndTellsTheAnimation) {
  MakeHero();
  HeroAnimationController* anim = heroObject->Get<HeroAnimationController>();
  struct Case {
    const char* name;
    float moveInput;
    ActorStates request;
    ActorStates expected;
  };
  // A grounded request is not stored as such; it becomes idle at zero move input and running for
  // either sign. The airborne request passes through as it is.
  const Case cases[] = {
      {"grounded standing", 0.0f, ActorStates::grounded, ActorStates::idle},
      {"grounded moving", 1.0f, ActorStates::grounded, ActorStates::running},
      {"grounded moving left", -1.0f, ActorStates::grounded, ActorStates::running},
      {"plain", 0.0f, ActorStates::airborne, ActorStates::airborne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Differs from every expected state, so no row is dropped as an equal state, and the previous
    // state has a known value.
    hero->hero_state = ActorStates::hard_landing;
    hero->move_input = c.moveInput;
    hero->SetState(c.request);
    EXPECT_EQ(hero->hero_state, c.expected);
    EXPECT_EQ(hero->prev_hero_state, ActorStates::hard_landing);
    EXPECT_EQ(anim->actorState, c.expected);
  }
  // The last row left the hero airborne, so dash_landing makes airborne the previous state and the
  // next request returns to it, swapping the two.
  hero->SetState(ActorStates::dash_landing);
  hero->SetState(ActorStates::previous);
  EXPECT_EQ(hero->hero_state, ActorStates::airborne);
  // An equal state changes nothing, not even the previous one.
  hero->SetState(ActorStates::airborne);
  EXPECT_EQ(hero->prev_hero_state, ActorStates::dash_landing);
}

TEST_F(HeroTest, SetStateIsIgnoredWhileDeadOrHazardRespawningWithoutInput) {
  MakeHero();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "dead" : "hazard respawn");
    hero->hero_state = ActorStates::no_input;
    // One pass sets only the dead flag, the other only the hazard respawn, so each is shown to
    // block by itself.
    hero->cState->dead = which == 0;
    hero->doingHazardRespawn = which == 1;
    for (ActorStates request : {ActorStates::idle, ActorStates::airborne, ActorStates::grounded, ActorStates::previous}) {
      hero->SetState(request);
      EXPECT_EQ(hero->hero_state, ActorStates::no_input);
    }
  }
  // Dead but in another state: requests go through.
  hero->hero_state = ActorStates::idle;
  // doingHazardRespawn is still set from the loop's second pass, so this also shows that neither
  // flag blocks once the state is not no_input.
  hero->cState->dead = true;
  hero->SetState(ActorStates::airborne);
  EXPECT_EQ(hero->hero_state, ActorStates::airborne);
}

TEST(HeroInputQuantisation, ThresholdsAreExclusive) {
  struct Case {
    float x, y, ex, ey;
  };
  // Each axis becomes -1, 0 or 1, and the limits differ: past 0.3 sideways, past 0.5 up or down.
  // So 0.31 gives 1 while 0.3 itself gives 0, and the negative side mirrors it.
  const Case cases[] = {{0.3f, 0.5f, 0, 0},     {0.31f, 0.51f, 1, 1},  {-0.3f, -0.5f, 0, 0},
                        {-0.31f, -0.51f, -1, -1}, {0.9f, 0.0f, 1, 0},   {0.0f, -1.0f, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const engine::Vec2 q = HeroController::QuantiseInput({c.x, c.y});
    EXPECT_EQ(q.x, c.ex);
    EXPECT_EQ(q.y, c.ey);
  }
}

TEST_F(HeroTest, TheStickReachesTheHeroOnlyThroughAnOpenGate) {
  MakeHero();
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A");
  struct Case {
    const char* name;
    // Shuts a single gate after the loop has opened them all, so a zero in a row has one cause.
    std::function<void()> close;
    float expected;
  };
  const std::vector<Case> cases = {
      {"open", [] {}, 1.0f},
      {"input ignored", [&] { hero->acceptingInput = false; }, 0.0f},
      {"game paused", [&] { gm->isPaused = true; }, 0.0f},
      {"not a gameplay scene", [&] { hero->isGameplayScene = false; }, 0.0f},
      {"knocked back (no input)", [&] { hero->hero_state = ActorStates::no_input; }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows change shared state, so every gate is opened again and the old input cleared before the
    // next one is shut.
    hero->acceptingInput = true;
    hero->isGameplayScene = true;
    gm->isPaused = false;
    hero->hero_state = ActorStates::idle;
    hero->move_input = 0.0f;
    c.close();
    pad.SetControl(engine::InputControlType::LeftStickRight, 0.8f);
    Step1();
    EXPECT_EQ(hero->move_input, c.expected);
    // Letting go of the stick and stepping once keeps the push from reaching the next row.
    pad.SetControl(engine::InputControlType::LeftStickRight, 0.0f);
    Step1();
  }
}

// ---- Permission tests ----

using Test = std::function<bool(HeroController&)>;

// One yes-or-no question about the hero, with the conditions that turn the answer to no and those
// that look as if they might but do not. The strings are keys of the map that Conditions returns.
struct PermissionRow {
  const char* name;
  Test test;
  std::vector<std::string> blockedBy;
  std::vector<std::string> allowedDespite;
};

class HeroPermissionTest : public HeroTest {
 protected:
  // Each entry breaks one thing in an otherwise free hero. The lambdas read the fixture's pointers
  // when run, so MakeHero must come before any of them is called. Early and late slash set the
  // same flag and differ only in attack time, 0.1 against 0.5. Wall sliding clears the ground flag
  // too, so a question that allows it despite refusing plain airborne is really looking at the
  // slide.
  std::map<std::string, std::function<void()>> Conditions() {
    return {
        {"paused", [this] { gm->isPaused = true; }},
        {"no_input", [this] { hero->hero_state = ActorStates::no_input; }},
        {"relinquished", [this] { hero->controlReqlinquished = true; }},
        {"ignoring input", [this] { hero->acceptingInput = false; }},
        {"airborne", [this] { hero->cState->onGround = false; }},
        {"early slash", [this] { hero->cState->attacking = true; hero->attack_time = 0.1f; }},
        {"late slash", [this] { hero->cState->attacking = true; hero->attack_time = 0.5f; }},
        {"dashing", [this] { hero->cState->dashing = true; }},
        {"backDashing", [this] { hero->cState->backDashing = true; }},
        {"recoiling", [this] { hero->cState->recoiling = true; }},
        {"recoilFrozen", [this] { hero->cState->recoilFrozen = true; }},
        {"transitioning", [this] { hero->cState->transitioning = true; }},
        {"hazardDeath", [this] { hero->cState->hazardDeath = true; }},
        {"hazardRespawning", [this] { hero->cState->hazardRespawning = true; }},
        {"onConveyor", [this] { hero->cState->onConveyor = true; }},
        {"preventBackDash", [this] { hero->cState->preventBackDash = true; }},
        {"backDashCooldown", [this] { hero->cState->backDashCooldown = true; }},
        {"slidingLeft", [this] { hero->cState->slidingLeft = true; }},
        {"wall sliding in the air", [this] { hero->cState->onGround = false; hero->cState->wallSliding = true; }},
        {"falling", [this] { body->SetVelocity({0.0f, -1.0f}); }},
        {"after dialogue", [this] { hero->preventCastByDialogueEndTimer = 0.2f; }},
        {"charge short", [this] { hero->nailChargeTimer = 0.5f; }},
        {"time slowed", [this] { gm->timeSlowedCount = 1; }},
        {"pause disabled", [this] { data->disablePause = true; }},
        {"no back dash", [this] { data->canBackDash = false; }},
        {"no super dash", [this] { data->hasSuperDash = false; }},
        {"no dream nail", [this] { data->hasDreamNail = false; }},
        {"no dream gate", [this] { data->hasDreamGate = false; }},
    };
  }
};

// Shared by several rows through With. A row that disagrees on one of them, such as CanBackDash
// with hazardDeath, lists its conditions in full instead.
const std::vector<std::string> kBlocked = {"recoiling", "recoilFrozen", "transitioning", "hazardDeath",
                                           "hazardRespawning"};

// Takes the first list by value and extends the copy, so kBlocked stays as it is for the next row.
std::vector<std::string> With(std::vector<std::string> list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

TEST_F(HeroPermissionTest, EachTestAnswersItsTable) {
  MakeHero();
  // Some rows differ in small ways that are easy to lose in a change: CanCast works in the air but
  // not just after dialogue, CanFocus the reverse; CanTalk refuses during the whole slash, CanCast
  // only during its early part.
  const std::vector<PermissionRow> rows = {
      {"CanTalk", [](HeroController& h) { return h.CanTalk(); },
       {"ignoring input", "no_input", "relinquished", "airborne", "early slash", "late slash", "dashing"},
       {"paused", "backDashing", "recoiling"}},
      {"CanCast", [](HeroController& h) { return h.CanCast(); },
       With(kBlocked, {"paused", "dashing", "no_input", "backDashing", "early slash", "ignoring input", "after dialogue"}),
       {"airborne", "relinquished", "late slash"}},
      {"CanFocus", [](HeroController& h) { return h.CanFocus(); },
       With(kBlocked, {"paused", "no_input", "dashing", "backDashing", "early slash", "airborne", "ignoring input"}),
       {"relinquished", "late slash", "after dialogue"}},
      {"CanInspect", [](HeroController& h) { return h.CanInspect(); },
       With(kBlocked, {"paused", "no_input", "dashing", "backDashing", "early slash", "airborne", "ignoring input"}),
       {"relinquished"}},
      {"CanQuickMap", [](HeroController& h) { return h.CanQuickMap(); },
       With(kBlocked, {"paused", "relinquished", "no_input", "onConveyor", "dashing", "backDashing", "early slash",
                       "airborne", "ignoring input"}),
       {"late slash"}},
      {"CanBackDash", [](HeroController& h) { return h.CanBackDash(); },
       {"paused", "dashing", "backDashing", "no_input", "early slash", "preventBackDash", "backDashCooldown",
        "relinquished", "recoilFrozen", "recoiling", "transitioning", "airborne", "no back dash"},
       {"ignoring input", "hazardDeath", "late slash"}},
      {"CanSuperDash", [](HeroController& h) { return h.CanSuperDash(); },
       {"paused", "no_input", "dashing", "backDashing", "hazardDeath", "hazardRespawning", "early slash",
        "slidingLeft", "relinquished", "recoilFrozen", "recoiling", "transitioning", "airborne", "no super dash"},
       {"wall sliding in the air", "ignoring input"}},
      {"CanDreamNail", [](HeroController& h) { return h.CanDreamNail(); },
       With(kBlocked, {"paused", "no_input", "dashing", "backDashing", "early slash", "relinquished", "falling",
                       "no dream nail", "airborne"}),
       {"ignoring input", "late slash"}},
      {"CanDreamGate", [](HeroController& h) { return h.CanDreamGate(); },
       With(kBlocked, {"paused", "no_input", "dashing", "backDashing", "early slash", "relinquished", "no dream gate",
                       "airborne"}),
       {"falling", "ignoring input"}},
      {"CanInteract", [](HeroController& h) { return h.CanInteract(); },
       With(kBlocked, {"ignoring input", "no_input", "paused", "dashing", "backDashing", "early slash", "late slash",
                       "relinquished", "airborne"}),
       {"after dialogue"}},
      {"CanOpenInventory", [](HeroController& h) { return h.CanOpenInventory(); },
       {"paused", "relinquished", "recoiling", "transitioning", "hazardDeath", "hazardRespawning", "time slowed",
        "pause disabled", "dashing", "ignoring input"},
       {"airborne", "no_input", "backDashing", "recoilFrozen"}},
  };
  const auto conditions = Conditions();
  for (const PermissionRow& row : rows) {
    SCOPED_TRACE(row.name);
    Ready();
    // The baseline must be yes; without it, a question that always says no would pass the whole
    // blocked list.
    EXPECT_TRUE(row.test(*hero)) << "free to act";
    for (const std::string& name : row.blockedBy) {
      SCOPED_TRACE("blocked by " + name);
      Ready();
      // at() throws on an unknown key, so a misspelt condition fails the test and is not skipped.
      conditions.at(name)();
      EXPECT_FALSE(row.test(*hero));
    }
    for (const std::string& name : row.allowedDespite) {
      SCOPED_TRACE("allowed despite " + name);
      Ready();
      conditions.at(name)();
      EXPECT_TRUE(row.test(*hero));
    }
  }
}

TEST_F(HeroPermissionTest, NailArtResetsTheChargeOnEveryAsk) {
  MakeHero();
  Ready();
  // Asking is not free of effects: the timer is zeroed whether the answer is yes or no, so callers
  // get one yes for each full charge.
  EXPECT_TRUE(hero->CanNailArt());
  EXPECT_EQ(hero->nailChargeTimer, 0.0f);
  EXPECT_FALSE(hero->CanNailArt()) << "the first ask used the charge";
  const auto conditions = Conditions();
  for (const char* name : {"transitioning", "no_input", "late slash", "hazardDeath", "hazardRespawning", "charge short"}) {
    SCOPED_TRACE(name);
    Ready();
    // Applied after Ready has filled the charge, so the timer reaching 0 below is the refusal's
    // doing. For the short charge it starts from 0.5.
    conditions.at(name)();
    EXPECT_FALSE(hero->CanNailArt());
    EXPECT_EQ(hero->nailChargeTimer, 0.0f);
  }
}

TEST_F(HeroPermissionTest, TheInventoryOpensAtABenchEvenWhilePaused) {
  MakeHero();
  Ready();
  // Two conditions that each block on their own are set together; being at a bench overrides both.
  gm->isPaused = true;
  hero->controlReqlinquished = true;
  EXPECT_FALSE(hero->CanOpenInventory());
  data->atBench = true;
  EXPECT_TRUE(hero->CanOpenInventory());
}

// ---- Control ----

TEST_F(HeroTest, RelinquishControlStopsTheHeroAndRegainControlGivesItBack) {
  MakeHero();
  Ready();
  // Every field checked after the call starts from a value other than its cleared one, so each
  // check shows something the call did.
  body->SetVelocity({5.0f, 3.0f});
  hero->move_input = 1.0f;
  hero->cState->lookingUp = true;
  hero->cState->attacking = true;
  hero->cState->dashing = true;
  hero->lookDelayTimer = 0.4f;
  hero->touchingWallL = true;
  hero->RelinquishControl();
  EXPECT_TRUE(hero->controlReqlinquished);
  EXPECT_FALSE(hero->acceptingInput);
  EXPECT_EQ(hero->move_input, 0.0f);
  EXPECT_EQ(body->Velocity(), engine::Vec2(0.0f, 0.0f));
  EXPECT_FALSE(hero->cState->lookingUp);
  EXPECT_FALSE(hero->cState->attacking);
  EXPECT_FALSE(hero->cState->dashing);
  EXPECT_EQ(hero->lookDelayTimer, 0.0f);
  EXPECT_FALSE(hero->touchingWallL);

  // The hero stands on nothing it can probe yet: the starting motion finds the air.
  hero->cState->onGround = false;
  hero->RegainControl();
  EXPECT_FALSE(hero->controlReqlinquished);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_EQ(hero->hero_state, ActorStates::airborne);
  EXPECT_EQ(heroObject->Get<HeroAnimationController>()->actorState, ActorStates::airborne);
}

TEST_F(HeroTest, RelinquishControlNotVelocityKeepsTheMotion) {
  MakeHero();
  Ready();
  body->SetVelocity({5.0f, 3.0f});
  hero->nailChargeTimer = 0.7f;
  hero->RelinquishControlNotVelocity();
  EXPECT_EQ(body->Velocity(), engine::Vec2(5.0f, 3.0f));
  EXPECT_EQ(hero->hero_state, ActorStates::no_input);
  EXPECT_EQ(hero->prev_hero_state, ActorStates::idle);
  EXPECT_TRUE(hero->controlReqlinquished);
  EXPECT_FALSE(hero->acceptingInput);
  // Asked again, nothing changes.
  hero->acceptingInput = true;
  // acceptingInput was raised by hand, so it staying true shows that the second call did not
  // repeat its work.
  hero->RelinquishControlNotVelocity();
  EXPECT_TRUE(hero->acceptingInput);
}

TEST_F(HeroTest, RelinquishControlDoesNothingForADeadHero) {
  MakeHero();
  Ready();
  hero->cState->dead = true;
  hero->RelinquishControl();
  EXPECT_FALSE(hero->controlReqlinquished);
  EXPECT_TRUE(hero->acceptingInput);
}

TEST_F(HeroTest, RegainControlOnADeadHeroAcceptsInputButStartsNothing) {
  MakeHero();
  Ready();
  hero->RelinquishControl();
  // Set only after control was given up, as a dead hero would have ignored RelinquishControl.
  hero->cState->dead = true;
  hero->hero_state = ActorStates::airborne;
  hero->startWithWallslide = true;
  hero->RegainControl();
  EXPECT_TRUE(hero->acceptingInput);
  // Regaining control moves a dead hero from airborne to idle and accepts input, but stops short
  // of the rest: control still counts as relinquished and the queued slide stays queued.
  EXPECT_EQ(hero->hero_state, ActorStates::idle);
  EXPECT_TRUE(hero->controlReqlinquished);
  EXPECT_TRUE(hero->startWithWallslide);
  EXPECT_FALSE(hero->cState->wallSliding);
}

TEST_F(HeroTest, RegainControlStartsAQueuedWallSlideOnTheFacingSide) {
  MakeHero();
  engine::ParticleEmitter& dust = engine::SceneObject::Create("Wallslide Dust").AddComponent<engine::ParticleEmitter>();
  hero->wallslideDustPrefab = engine::Ref<engine::ParticleEmitter>(&dust);
  for (bool facingRight : {true, false}) {
    SCOPED_TRACE(facingRight ? "right" : "left");
    Ready();
    hero->cState->facingRight = facingRight;
    // Cleared so that the flags found true afterwards come from this pass's side and not from the
    // one before.
    hero->wallSlidingL = hero->wallSlidingR = hero->touchingWallL = hero->touchingWallR = false;
    // Switched on by hand so that the check after RelinquishControl can see it go off, and the
    // later one see it come back.
    dust.emission.enabled = true;
    hero->RelinquishControl();
    ASSERT_FALSE(dust.emission.enabled) << "giving up control ends any slide";
    hero->startWithWallslide = true;
    // A jump is queued beside the slide to settle the order: the slide wins and the jump stays
    // queued.
    hero->startWithJump = true;
    hero->cState->willHardLand = true;
    hero->RegainControl();
    EXPECT_TRUE(hero->cState->wallSliding);
    EXPECT_TRUE(hero->cState->touchingWall);
    EXPECT_FALSE(hero->cState->willHardLand);
    EXPECT_EQ(hero->wallSlidingR, facingRight);
    EXPECT_EQ(hero->touchingWallR, facingRight);
    EXPECT_EQ(hero->wallSlidingL, !facingRight);
    EXPECT_TRUE(dust.emission.enabled) << "the slide raises its dust";
    EXPECT_FALSE(hero->startWithWallslide);
    EXPECT_TRUE(hero->startWithJump) << "only the first queued start is used";
    hero->startWithJump = false;
  }
}

TEST_F(HeroTest, TheShadowRechargeFlashPlaysInTheFrameTheCoolDownRunsOut) {
  SpriteFlash* flash = nullptr;
  // The callback adds the flash component while the hero is being built, so the controller can
  // find it at start-up; the assertion below confirms that it did.
  MakeHero("Hero_1", [&flash](engine::SceneObject& object) {
    flash = &object.AddComponent<SpriteFlash>();
    // Kept from running its own frames, so each start the hero makes stays to be read.
    flash->SetEnabled(false);
  });
  ASSERT_EQ(hero->spriteFlash.Get(), flash);
  Ready();
  data->hasShadowDash = true;
  hero->SHADOW_DASH_COOLDOWN = 0.5f;
  // With hasShadowDash set and the cool-down at 0.5 s, this dash counts as a shadow dash and
  // starts the timer that the loop watches.
  hero->HeroDash();
  ASSERT_TRUE(hero->cState->shadowDashing);
  constexpr double Dt = 0.02;
  int crossing = -1;
  std::vector<int> starts;
  // Thirty frames of 0.02 s cover 0.6 s, past the 0.5 s cool-down, so a second flash soon after
  // the crossing would be caught too.
  for (int frame = 1; frame <= 30; ++frame) {
    // Read before the frame runs: the crossing is the frame that begins with a positive timer and
    // ends at zero or below.
    const float before = hero->shadowDashTimer;
    Frames(1, Dt);
    if (before > 0.0f && hero->shadowDashTimer <= 0.0f) crossing = frame;
    // Reset by hand after each sighting, so a later non-zero value means a new start.
    if (flash->flashingState != 0) {
      starts.push_back(frame);
      flash->flashingState = 0;
    }
  }
  // The tolerance is one frame, since the timer runs out somewhere inside a step. If it never ran
  // out, crossing stays -1 and this fails at -0.02.
  EXPECT_NEAR(crossing * Dt, 0.5, Dt + 1e-6) << "the cool-down runs out after 0.5 s";
  EXPECT_EQ(starts, std::vector<int>{crossing}) << "once, in the crossing frame";
  const SpriteFlash::Preset* preset = SpriteFlash::FindPreset("FlashShadowRecharge");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(flash->timeDown, preset->timeDown);
  EXPECT_EQ(flash->amount, preset->amount);
  EXPECT_EQ(flash->flashColour, preset->colour);
}

TEST_F(HeroTest, PauseRemembersTheInputAndUnPauseRestoresIt) {
  MakeHero();
  Ready();
  // Both axes carry input, but they fare differently: the sideways one is dropped at the unpause
  // when neither direction is held, the vertical one comes back.
  hero->move_input = 1.0f;
  hero->vertical_input = -1.0f;
  body->SetVelocity({4.0f, 2.0f});
  // The pause also releases the jump; a rise shorter than the shortest jump is not cut.
  hero->JUMP_STEPS_MIN = 4;
  hero->Pause();
  EXPECT_TRUE(hero->cState->isPaused);
  EXPECT_FALSE(hero->acceptingInput);
  EXPECT_EQ(hero->lastInputState, engine::Vec2(1.0f, -1.0f));
  // Neither "Left" nor "Right" is held at the unpause: the run stops.
  hero->UnPause();
  EXPECT_FALSE(hero->cState->isPaused);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_EQ(hero->move_input, 0.0f);
  EXPECT_EQ(hero->vertical_input, -1.0f);
  // Only the sideways speed is cleared, from 4 to 0; the rise of 2 goes on.
  EXPECT_EQ(body->Velocity(), engine::Vec2(0.0f, 2.0f));
  // While control is given up, unpausing gives no input back.
  hero->RelinquishControl();
  hero->PauseInput();
  hero->UnPauseInput();
  EXPECT_FALSE(hero->acceptingInput);
}

TEST_F(HeroTest, UnPauseGivesInputBackOnlyWhereThePauseTookIt) {
  MakeHero();
  Ready();
  // Paused while walking in from a gate: the entry, not the unpause, gives control back.
  hero->IgnoreInputWithoutReset();
  // Input is already off, so this pause takes nothing and its unpause must not turn it on.
  hero->Pause();
  hero->UnPause();
  EXPECT_FALSE(hero->acceptingInput);

  // Now the pause finds input on and takes it, which is what lets the unpause give it back.
  hero->AcceptInput();
  hero->Pause();
  hero->UnPause();
  EXPECT_TRUE(hero->acceptingInput);
  // That input was given back once; a later unpause without a pause takes nothing back.
  hero->IgnoreInputWithoutReset();
  hero->UnPauseInput();
  EXPECT_FALSE(hero->acceptingInput);
}

// ---- Flags by name ----

TEST_F(HeroTest, FlagsByNameReadAndWriteTheHerosRecord) {
  MakeHero();
  // The static form takes no hero; it writes to the record of the current instance, the same one
  // that cState points to.
  HeroControllerStates::SetState("nearBench", true);
  EXPECT_TRUE(hero->cState->nearBench);
  EXPECT_TRUE(HeroControllerStates::GetState("nearBench"));
  EXPECT_TRUE(hero->GetCState("nearBench"));
  hero->SetCState("wasOnGround", true);
  EXPECT_TRUE(hero->cState->wasOnGround);
  log.Clear();
  EXPECT_FALSE(HeroControllerStates::GetState("flying"));
  HeroControllerStates::SetState("flying", true);
  // One line comes from the read and one from the write, and the texts are compared whole. An
  // unknown name reads as false.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"HeroControllerStates: Could not find bool namedflyingin cState",
                                      "HeroControllerStates: Could not find bool namedflyingin cState"}));
}

TEST(HeroControllerStatesRecord, ResetClearsMotionAndDamageFlagsOnly) {
  HeroControllerStates states;
  // Names are looked up through Find, which gives a null pointer for an unknown one. The loops
  // below dereference the result at once, so these lists may hold only names of flags that the
  // record has.
  const char* const cleared[] = {"onGround", "jumping", "falling", "dashing", "dead", "hazardDeath", "backDashing",
                                 "touchingWall", "wallSliding", "transitioning", "attacking", "lookingUp",
                                 "lookingDown", "altAttack", "upAttacking", "downAttacking", "bouncing",
                                 "willHardLand", "recoilFrozen", "recoiling", "invulnerable", "casting",
                                 "castRecoiling", "preventDash", "preventBackDash", "dashCooldown",
                                 "backDashCooldown"};
  // Facing, surroundings and pausing are among the flags that survive a reset, so code that relies
  // on Reset for a fresh start must clear these itself.
  const char* const kept[] = {"facingRight", "nearBench", "inWalkZone", "isPaused", "swimming", "focusing",
                              "hazardRespawning", "lookingUpAnim", "wasOnGround", "inAcid"};
  for (const char* name : cleared) *states.Find(name) = true;
  for (const char* name : kept) *states.Find(name) = true;
  states.Reset();
  for (const char* name : cleared) EXPECT_FALSE(*states.Find(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(*states.Find(name)) << name;
  EXPECT_EQ(states.Find("nothing"), nullptr);
}

TEST_F(HeroTest, OperationsAreCallableByName) {
  MakeHero();
  Ready();
  const engine::Instance self = engine::Instance::OfObject(*hero);
  ASSERT_TRUE(self.Call("RelinquishControl").has_value());
  EXPECT_TRUE(hero->controlReqlinquished);
  // Two arguments travel as a list in parameter order; a single one, as with SetWalkZone below, is
  // passed as a plain variant.
  const engine::Variant flag = engine::Variant::List({engine::Variant(std::string("nearBench")), engine::Variant(true)});
  ASSERT_TRUE(self.Call("SetCState", &flag).has_value());
  EXPECT_TRUE(hero->cState->nearBench);
  const engine::Variant walk(true);
  ASSERT_TRUE(self.Call("SetWalkZone", &walk).has_value());
  EXPECT_TRUE(hero->cState->inWalkZone);
  const std::optional<engine::Variant> answer = self.Call("CanTalk");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->As<bool>(), std::optional<bool>(false)) << "control was given up";
  // A list of the wrong length is refused with a line, not a crash.
  log.Clear();
  // One element where SetCState needs two: the call is refused and dead stays untouched.
  const engine::Variant shortList = engine::Variant::List({engine::Variant(std::string("dead"))});
  self.Call("SetCState", &shortList);
  EXPECT_FALSE(hero->cState->dead);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Every operation the hero's own table and the tables of its movement, probe, attack, damage,
// scene and bookkeeping operations list; scene data reaches them by these names.
const char* const OperationNames[] = {
      "SetState", "GetState", "GetCState", "SetCState", "ResetState", "CanInput", "AcceptInput", "IgnoreInput",
      "IgnoreInputWithoutReset", "ResetInput", "PauseInput", "UnPauseInput", "Pause", "UnPause", "PauseAudio",
      "UnPauseAudio", "StopPlayingAudio", "RelinquishControl", "RelinquishControlNotVelocity", "RegainControl",
      "SetStartingMotionState", "EnterWithoutInput", "CanExitNoInput", "SetWalkZone", "NearBench",
      "StopAnimationControl", "StartAnimationControl", "StartAnimationControlLeavingScene", "EnableRenderer",
      "SetDarkness", "SetWieldingLantern", "checkEnvironment", "CanTalk", "CanCast", "CanFocus", "CanNailArt",
      "CanQuickMap", "CanInspect", "CanBackDash", "CanSuperDash", "CanDreamNail", "CanDreamGate", "CanInteract",
      "CanOpenInventory", "FaceRight", "FaceLeft", "FlipSprite", "AffectedByGravity", "Move", "Jump",
      "DoubleJump", "Dash", "HeroJump", "HeroJumpNoEffect", "DoDoubleJump", "DoWallJump", "HeroDash",
      "JumpReleased", "CanJump", "CanDoubleJump", "CanWallJump", "CanWallSlide", "CanInfiniteAirJump", "CanDash",
      "CanSwim", "CancelJump", "CancelDoubleJump", "CancelHeroJump", "CancelDash", "CancelBackDash",
      "CancelBounce", "CancelWallsliding", "CancelSuperDash", "CancelRecoilHorizontal", "CancelFallEffects",
      "FinishedDashing", "Bounce", "BounceHigh", "ShroomBounce", "RecoilLeft", "RecoilRight", "RecoilLeftLong",
      "RecoilRightLong", "RecoilDown", "ResetMotion", "ResetMotionNotVelocity", "ResetLook", "ResetAirMoves",
      "ForceHardLanding", "DoHardLanding", "ResetHardLandingTimer", "BackOnGround", "SetBackOnGround",
      "SetStartWithWallslide", "SetStartWithJump", "SetStartWithFullJump", "SetStartWithDash",
      "SetStartWithAttack", "SetSuperDashExit", "SetQuakeExit", "SetConveyorSpeed", "SetConveyorSpeedV",
      "EnterAcid", "ExitAcid", "IsSwimming", "NotSwimming", "FilterInput", "SpawnSoftLandingPrefab",
      "StartFallRumble", "BackDash", "ShadowDash", "SuperDash", "CheckTouchingGround", "CheckForBump",
      "CheckStillTouchingWall", "CheckNearRoof", "CheckTouching", "CheckTouchingAdvanced",
      "FindCollisionDirection", "ShouldHardLand", "FindGroundPoint", "FindGroundPointY", "DoAttack", "Attack",
      "CanAttack", "CanNailCharge", "CancelAttack", "CancelDownAttack", "ResetAttacks", "ResetAttacksDash",
      "NailParry", "NailParryRecover", "QuakeInvuln", "CycloneInvuln", "CancelParryInvuln", "StartCyclone",
      "EndCyclone", "PreventCastByDialogueEnd", "StartMPDrain", "StopMPDrain", "TakeMP", "TakeMPQuick",
      "TakeReserveMP", "AddMPCharge", "SoulGain", "AddMPChargeSpa", "TryAddMPChargeSpa", "SetMPCharge",
      "ClearMP", "ClearMPSendEvents", "AddToMaxMPReserve", "CheckForTerrainThunk", "TakeDamage",
      "CanTakeDamage", "TakeDamageCharmEffects", "SetDamageMode", "SetDamageModeFSM", "ResetQuakeDamage",
      "SetTakeNoDamage", "EndTakeNoDamage", "StartInvulnerable", "Invulnerable", "StartRecoil",
      "CancelDamageRecoil", "Die", "DieFromHazard", "SceneInit", "EnterScene", "EnterSceneDreamGate",
      "DoEnterSceneDreamGate", "LeaveScene", "FinishedEnteringScene", "SendHeroInPosition", "GetEntryGateName",
      "Respawn", "HazardRespawn", "LocateSpawnPoint", "FirstFadeIn", "BetaLeave", "BetaReturn", "SetHeroParent",
      "OnLevelUnload", "TileMapTest", "TilemapTestPause", "StopTilemapTest", "ConfirmOutOfBounds",
      "CharmUpdate", "MaxHealth", "MaxHealthKeepBlue", "AddHealth", "TakeHealth", "AddToMaxHealth", "AddGeo",
      "AddGeoQuietly", "AddGeoToCounter", "TakeGeo", "ToZero", "UpdateGeo", "SetBenchRespawn",
      "SetHazardRespawn"};

// Only the names are checked, without creating a hero or calling anything, so a renamed or
// unregistered operation shows up here by its name.
TEST(HeroControllerByName, EveryListedOperationResolves) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("HeroController");
  ASSERT_NE(type, nullptr);
  for (const char* name : OperationNames) EXPECT_TRUE(type->HasMethod(name)) << name;
  for (const char* property : {"ForceFootstepSound", "IsDreamReturning", "IsEnteringDream"}) {
    EXPECT_NE(type->FindField(property), nullptr) << property;
  }
}

TEST_F(HeroTest, TheMovementStepsRunOnceEachByName) {
  MakeHero();
  Ready();
  const engine::Instance self = engine::Instance::OfObject(*hero);
  // The step sets the upward speed to JUMP_SPEED and counts itself, 2 to 3, staying below the
  // limit of 5.
  hero->JUMP_SPEED = 10.0f;
  hero->JUMP_STEPS = 5;
  hero->jump_steps = 2;
  ASSERT_TRUE(self.Call("Jump").has_value());
  EXPECT_FLOAT_EQ(body->Velocity().y, 10.0f);
  EXPECT_EQ(hero->jump_steps, 3);

  // The push is JUMP_SPEED times 1.1, hence 11 from 10. The counter starts at 4, late enough for
  // the push, and moves to 5, short of the limit of 9.
  hero->DOUBLE_JUMP_STEPS = 9;
  hero->doubleJump_steps = 4;
  ASSERT_TRUE(self.Call("DoubleJump").has_value());
  EXPECT_FLOAT_EQ(body->Velocity().y, 11.0f) << "past its fourth step the double jump pushes";
  EXPECT_EQ(hero->doubleJump_steps, 5);

  hero->DASH_SPEED = 20.0f;
  hero->DASH_TIME = 0.25f;
  // Facing right gives the speed its positive sign, and the dash brings the vertical speed to 0
  // although the double jump had left 11.
  hero->cState->facingRight = true;
  hero->cState->dashing = true;
  ASSERT_TRUE(self.Call("Dash").has_value());
  EXPECT_EQ(body->Velocity(), engine::Vec2(20.0f, 0.0f));
  EXPECT_GT(hero->dash_timer, 0.0f);
  // 0.3 is beyond the DASH_TIME of 0.25, so the next step ends the dash.
  hero->dash_timer = 0.3f;
  ASSERT_TRUE(self.Call("Dash").has_value());
  EXPECT_FALSE(hero->cState->dashing) << "past its time the step finishes the dash";
}

TEST_F(HeroTest, OperationsWithArgumentsTakeThemByName) {
  MakeHero();
  Ready();
  const engine::Instance self = engine::Instance::OfObject(*hero);
  engine::SceneObject& platform = engine::SceneObject::Create("Platform");
  // A transform is handed over as a reference to its component base type, which is how this
  // by-name call carries an object.
  const engine::Variant parent(engine::Ref<engine::Component>(&platform.Transform()));
  ASSERT_TRUE(self.Call("SetHeroParent", &parent).has_value());
  EXPECT_EQ(heroObject->Transform().Parent(), &platform.Transform());
  ASSERT_TRUE(self.Call("OnLevelUnload").has_value());
  EXPECT_EQ(heroObject->Transform().Parent(), nullptr) << "a level going takes the hero off what it rides";

  const engine::Variant wall = engine::Variant::List({engine::Variant(CollisionSide::left), engine::Variant(false)});
  const std::optional<engine::Variant> touching = self.Call("CheckStillTouchingWall", &wall);
  ASSERT_TRUE(touching.has_value());
  EXPECT_EQ(touching->As<bool>(), std::optional<bool>(false)) << "no wall in this room";

  // Sets the size of the knock-back: a hit on the right gives -10 sideways, the full speed away
  // from it, and 5 upward, half of it.
  hero->RECOIL_VELOCITY = 10.0f;
  const engine::Variant recoil =
      engine::Variant::List({engine::Variant(CollisionSide::right), engine::Variant(false), engine::Variant(1)});
  ASSERT_TRUE(engine::CallMethod(*hero, "StartRecoil", &recoil).has_value());
  EXPECT_EQ(hero->hero_state, ActorStates::no_input) << "the knock-back routine started";
  EXPECT_EQ(hero->recoilVector, engine::Vec2(-10.0f, 5.0f)) << "away from a hit on the right";
  EXPECT_TRUE(hero->cState->facingRight);

  // A contact record has no by-name form: the name is there, every call is refused.
  log.Clear();
  const engine::Variant anything(1);
  const std::optional<engine::Variant> hard = self.Call("ShouldHardLand", &anything);
  ASSERT_TRUE(hard.has_value());
  EXPECT_EQ(hard->As<bool>(), std::optional<bool>(false));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}


TEST_F(HeroTest, FootstepClipsFollowTheGround) {
  MakeHero();
  engine::SceneObject& sounds = engine::SceneObject::Create("Sounds");
  sounds.Transform().SetParent(&heroObject->Transform());
  engine::SoundSource& run = sounds.AddComponent<engine::SoundSource>();
  engine::SoundSource& walk = engine::SceneObject::Create("Walk").AddComponent<engine::SoundSource>();
  hero->footStepsRunAudioSource = engine::Ref<engine::SoundSource>(&run);
  hero->footStepsWalkAudioSource = engine::Ref<engine::SoundSource>(&walk);
  // These locals own the clips, and the hero is given only their raw pointers, so they must live
  // until the last check.
  auto dust = engine::SoundClip::OfLength("Dust", 1.0);
  auto dustWalk = engine::SoundClip::OfLength("DustWalk", 1.0);
  auto grass = engine::SoundClip::OfLength("Grass", 1.0);
  auto grassWalk = engine::SoundClip::OfLength("GrassWalk", 1.0);
  auto water = engine::SoundClip::OfLength("Water", 1.0);
  hero->footstepsRunDust = dust.get();
  hero->footstepsWalkDust = dustWalk.get();
  hero->footstepsRunGrass = grass.get();
  hero->footstepsWalkGrass = grassWalk.get();
  hero->footstepsRunWater = water.get();
  struct Case {
    int environment;
    const engine::SoundClip* run;
    const engine::SoundClip* walk;
  };
  // Environment 0 selects dust and 7 grass, each with a clip for running and one for walking. For
  // 5 and 6 a single water clip serves both sources.
  const Case cases[] = {{0, dust.get(), dustWalk.get()}, {7, grass.get(), grassWalk.get()},
                        {6, water.get(), water.get()}, {5, water.get(), water.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    data->environmentType = c.environment;
    // Reads environmentType from the player data and swaps the clips at once, so no step is needed
    // between the change and the check.
    hero->checkEnvironment();
    EXPECT_EQ(run.clip.Get(), c.run);
    EXPECT_EQ(walk.clip.Get(), c.walk);
  }
}

// ---- The hero template ----

class HeroTemplateTest : public HeroTest {
 protected:
  // Starts from the base configuration and replaces only the data folder, so that templates are
  // read from the sample data while the rest of the set-up stays the same.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = HeroTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }
};

TEST_F(HeroTemplateTest, TheSampleHeroFindsItsCompanionsAtStartUp) {
  engine::SceneObject* original = engine::Assets::Template("Hero");
  ASSERT_NE(original, nullptr);
  // The template serves only as the model; the hero under test is a copy made from it.
  engine::SceneObject& copy = engine::Instantiate(*original);
  Step1();
  HeroController* made = copy.Get<HeroController>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(HeroController::instance(), made);
  EXPECT_EQ(copy.Layer(), 9);
  EXPECT_TRUE(made->audioCtrl);
  EXPECT_TRUE(made->animCtrl);
  EXPECT_TRUE(made->rb2d);
  EXPECT_TRUE(made->proxyFSM);
  EXPECT_TRUE(made->superDash);
  EXPECT_TRUE(made->spellControl);
  EXPECT_TRUE(made->fsm_thornCounter);
  EXPECT_TRUE(made->dashBurst);
  EXPECT_TRUE(made->footStepsRunAudioSource);
  EXPECT_TRUE(made->footStepsWalkAudioSource);
  ASSERT_TRUE(made->vibrationCtrl);
  EXPECT_TRUE(made->vibrationCtrl->Object().ActiveInTree()) << "the vibration child is switched on";
  // These two are taken from the hero's own constants at start-up, so tuning the template's
  // numbers keeps the checks true.
  EXPECT_FLOAT_EQ(made->prevGravityScale, made->DEFAULT_GRAVITY);
  EXPECT_FLOAT_EQ(made->nailChargeTime, made->NAIL_CHARGE_TIME_DEFAULT);
  // The one report is of the camera hub, which this room has not.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Couldn't find GameCameras, make sure one exists in the scene."});
}

}  // namespace
}  // namespace herotest
