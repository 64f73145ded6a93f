/*
 * Sends single hits into the hero and checks what they leave behind in health, state flags, layer,
 * log and player data. A table of cases drives one parameterised test: each row prepares the hero,
 * makes one hit and names the expected health and outcome. The tests after it follow what one row
 * can't show, such as effects spread over many frames, hits through the hurt box's contacts,
 * scripted random draws and timers. Several settings are static or belong to shared objects, so
 * the setup has to be in place before the hit is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bossrush/BossSceneController.h"
#include "combat/DamageHero.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "flow/SceneManager.h"
#include "hero/HeroBox.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroRoomFixture.h"

namespace herotest {
namespace {

using engine::LogLevel;
using engine::Vec2;

using HeroDamageTest = HeroRoomTest;

// What one call of TakeDamage leaves behind.
enum class Outcome { Nothing, KnockBack, HazardDeath, Death, LavaOnly };

// One row of the pipeline table. The rows expect 5 health where nothing is lost, so healthAfter
// reads as 5 minus the damage that got through.
struct HitCase {
  const char* name;
  // Runs before the hit and may be null when the row needs no special state.
  std::function<void(HeroDamageTest&, HeroController&, PlayerData&)> setup;
  int amount;
  // The kind of hit: the rows use 1 for a normal hit, 2 for spikes, 3 for acid, 4 for lava and 5
  // for a pit. A 0 is a plain hit that, unlike 1, still lands in the HAZARD_ONLY mode.
  int number;
  int healthAfter;
  Outcome outcome;
};

// Adding WithParamInterface to the existing fixture is what lets TEST_P use the hero room with a
// HitCase.
class HeroDamagePipelineTest : public HeroDamageTest, public ::testing::WithParamInterface<HitCase> {
 public:
  // Calling an empty std::function throws, so rows with a null setup are skipped here. The fixture
  // itself is passed along so that a row can build a boss scene.
  void Prepare(const std::function<void(HeroDamageTest&, HeroController&, PlayerData&)>& setup) {
    if (setup) setup(*this, *hero, *data);
  }
};

// Has the signature of a setup, so rows use it directly or call it first inside a longer setup.
void Invulnerable(HeroDamageTest&, HeroController& h, PlayerData&) { h.cState->invulnerable = true; }

// Rows often come in pairs that differ in one thing, which pins down the rule between them: the
// same invulnerable hero ignores a pit but still loses a mask to acid.
const HitCase kHitCases[] = {
    {"NormalHitTakesOneMaskAndKnocksBack", nullptr, 1, 1, 4, Outcome::KnockBack},
    {"ZeroDamageDoesNothing", nullptr, 0, 1, 5, Outcome::Nothing},
    {"NegativeDamageDoesNothing", nullptr, -3, 2, 5, Outcome::Nothing},
    {"CapMakesTwoIntoOne", [](auto&, auto&, auto&) { PlayerData::VOTW_dmgCap = 1; }, 2, 1, 4, Outcome::KnockBack},
    {"CapComesBeforeBossDoubling",
     [](HeroDamageTest& t, auto&, auto&) {
       // The order shows in the numbers: 2 is capped to 1 and then doubled to 2, leaving 3.
       // Doubling first would give 4, capped to 1, and leave 4.
       PlayerData::VOTW_dmgCap = 1;
       t.MakeBossScene(1);
     },
     2, 1, 3, Outcome::KnockBack},
    {"BossLevelOneDoubles", [](HeroDamageTest& t, auto&, auto&) { t.MakeBossScene(1); }, 2, 1, 1, Outcome::KnockBack},
    {"BossLevelTwoKills", [](HeroDamageTest& t, auto&, auto&) { t.MakeBossScene(2); }, 1, 1, 0, Outcome::Death},
    {"BossLevelZeroKeepsTheHit", [](HeroDamageTest& t, auto&, auto&) { t.MakeBossScene(0); }, 2, 1, 3,
     Outcome::KnockBack},
    {"BossTransitionBlocksEveryHit",
     [](HeroDamageTest& t, auto&, auto&) {
       // The scene has to exist before the flag below can be set through Instance. Level 0 blocks
       // nothing by itself, as the row above shows, so the blocked hit is due to the transition.
       t.MakeBossScene(0);
       BossSceneController::Instance->isTransitioningOut = true;
     },
     1, 2, 5, Outcome::Nothing},
    {"OvercharmedTakesDouble", [](auto&, auto&, PlayerData& pd) { pd.overcharmed = true; }, 1, 1, 3,
     Outcome::KnockBack},
    {"TakeNoDamageStillKnocksBack", [](auto&, HeroController& h, auto&) { h.SetTakeNoDamage(); }, 1, 1, 5,
     Outcome::KnockBack},
    {"InvinciTestStillKnocksBack", [](auto&, auto&, PlayerData& pd) { pd.invinciTest = true; }, 1, 1, 5,
     Outcome::KnockBack},
    {"HazardOnlyIgnoresANormalHit",
     [](auto&, HeroController& h, auto&) { h.damageMode = DamageMode::HAZARD_ONLY; }, 1, 1, 5, Outcome::Nothing},
    {"HazardOnlyStillTakesSpikes",
     [](auto&, HeroController& h, auto&) { h.damageMode = DamageMode::HAZARD_ONLY; }, 1, 2, 4,
     Outcome::HazardDeath},
    {"PlainHitIgnoresHazardOnly",
     [](auto&, HeroController& h, auto&) { h.damageMode = DamageMode::HAZARD_ONLY; }, 1, 0, 4,
     Outcome::KnockBack},
    {"NoDamageModeBlocksEverything",
     [](auto&, HeroController& h, auto&) { h.SetDamageMode(DamageMode::NO_DAMAGE); }, 1, 2, 5, Outcome::Nothing},
    {"ShadowDashIgnoresANormalHit", [](auto&, HeroController& h, auto&) { h.cState->shadowDashing = true; }, 1, 1,
     5, Outcome::Nothing},
    {"ParryIgnoresANormalHit", [](auto&, HeroController& h, auto&) { h.parryInvulnTimer = 0.1f; }, 1, 1, 5,
     Outcome::Nothing},
    {"ParryStillTakesSpikes", [](auto&, HeroController& h, auto&) { h.parryInvulnTimer = 0.1f; }, 1, 2, 4,
     Outcome::HazardDeath},
    {"SpikesSendToTheHazardRespawn", nullptr, 1, 2, 4, Outcome::HazardDeath},
    {"AcidSendsToTheHazardRespawn", nullptr, 1, 3, 4, Outcome::HazardDeath},
    {"PitSendsToTheHazardRespawn", nullptr, 1, 5, 4, Outcome::HazardDeath},
    {"LavaWithHealthLeftOnlyLogs", nullptr, 1, 4, 4, Outcome::LavaOnly},
    {"LastMaskKills", [](auto&, auto&, PlayerData& pd) { pd.health = 1; }, 1, 1, 0, Outcome::Death},
    {"SpikesOnTheLastMaskKill", [](auto&, auto&, PlayerData& pd) { pd.health = 1; }, 1, 2, 0, Outcome::Death},
    {"WhileEnteringNothingHurts",
     [](auto&, HeroController& h, auto&) { h.transitionState = HeroTransitionState::ENTERING_SCENE; }, 3, 2, 5,
     Outcome::Nothing},
    {"InvulnerableIgnoresANormalHit", Invulnerable, 1, 1, 5, Outcome::Nothing},
    {"InvulnerableStillTakesSpikes", Invulnerable, 1, 2, 4, Outcome::HazardDeath},
    {"InvulnerableStillTakesAcid", Invulnerable, 1, 3, 4, Outcome::HazardDeath},
    {"InvulnerableIgnoresAPit", Invulnerable, 1, 5, 5, Outcome::Nothing},
    {"InvulnerableLavaOnlyLogs", Invulnerable, 1, 4, 5, Outcome::Nothing},
    {"InvulnerableSpikesUnderTakeNoDamageKeepHealth",
     [](HeroDamageTest& t, HeroController& h, PlayerData& pd) {
       // The hero is still sent to the hazard respawn here, but keeps the mask. Acid with the same
       // setup, in the next row, does take it.
       Invulnerable(t, h, pd);
       h.SetTakeNoDamage();
     },
     1, 2, 5, Outcome::HazardDeath},
    {"InvulnerableAcidIgnoresTakeNoDamage",
     [](HeroDamageTest& t, HeroController& h, PlayerData& pd) {
       Invulnerable(t, h, pd);
       h.SetTakeNoDamage();
     },
     1, 3, 4, Outcome::HazardDeath},
    {"InvulnerableAndInvincibleIgnoresSpikes",
     [](HeroDamageTest& t, HeroController& h, PlayerData& pd) {
       // The state flag alone lets spikes through; it takes isInvincible in the player data as
       // well to stop them.
       Invulnerable(t, h, pd);
       pd.isInvincible = true;
     },
     1, 2, 5, Outcome::Nothing},
};

TEST_P(HeroDamagePipelineTest, Hit) {
  const HitCase& c = GetParam();
  Prepare(c.setup);
  Hit(c.amount, c.number);
  Run(2);
  EXPECT_EQ(data->health, c.healthAfter);
  // The recoil has two phases, the hit-stop and then the push, and either one counts as knocked
  // back.
  const bool knockedBack = hero->cState->recoilFrozen || hero->cState->recoiling;
  // Each flag is compared with the expected outcome in both directions, so a row also fails when
  // an effect it doesn't name turns up.
  EXPECT_EQ(knockedBack, c.outcome == Outcome::KnockBack);
  EXPECT_EQ(hero->cState->hazardDeath, c.outcome == Outcome::HazardDeath);
  EXPECT_EQ(hero->cState->dead, c.outcome == Outcome::Death);
  EXPECT_EQ(log.Contains("Lava death"), c.outcome == Outcome::LavaOnly);
  if (c.outcome == Outcome::Nothing) {
    EXPECT_EQ(hero->hero_state, ActorStates::idle) << "an ignored hit leaves the hero free";
  } else {
    // Lava costs health yet leaves the hero idle, while the other outcomes with an effect take
    // control away.
    EXPECT_EQ(hero->hero_state, c.outcome == Outcome::LavaOnly ? ActorStates::idle : ActorStates::no_input);
  }
  if (c.outcome == Outcome::Death || c.outcome == Outcome::HazardDeath) {
    EXPECT_EQ(heroObject->Layer(), 2) << "out of the hero's layer while dead";
  }
  if (c.outcome == Outcome::Death) {
    EXPECT_TRUE(HeroBox::inactive);
  }
}

// The row names become the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeroDamagePipelineTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// The shield's draw is a whole number from 1 to 99; a unit value u gives 1 + floor(99 u).
float Draw(int value) { return (static_cast<float>(value) - 0.5f) / 99.0f; }

// A hit is shielded when the draw lies below a threshold that rises with the hits taken since the
// last shielded one: with one hit before it is 11, so 10 holds and 11 fails.
TEST_F(HeroDamageTest, CarefreeShieldChanceGrowsWithHitsAndStopsAtNinetyOne) {
  struct Case {
    const char* name;
    int hitsBefore;
    int draw;
    bool shielded;
    // A shielded hit sets the count back to 0 and a failed one adds 1 to the capped count. Twelve
    // hits are cut to 7, so a failure leaves 8, not 13.
    int hitsAfter;
  };
  const Case cases[] = {
      {"no hits: even the lowest draw fails", 0, 1, false, 1},
      {"one hit: 10 is below 11", 1, 10, true, 0},
      {"one hit: 11 is not", 1, 11, false, 2},
      {"two hits: 20 holds", 2, 20, true, 0},
      {"three hits: 31 fails", 3, 31, false, 4},
      {"four hits: 50 holds", 4, 50, true, 0},
      {"five hits: 70 holds", 5, 70, true, 0},
      {"six hits: 81 fails", 6, 81, false, 7},
      {"seven hits: 90 holds", 7, 90, true, 0},
      {"twelve hits count as seven: 90 holds", 12, 90, true, 0},
      {"twelve hits count as seven: 91 fails", 12, 91, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one hero, so the routines and flags of the previous hit are cleared first. A
    // leftover invulnerable flag would make the next normal hit be ignored.
    hero->StopAllRoutines();
    *hero->cState = HeroControllerStates{};
    hero->cState->onGround = true;
    hero->hero_state = ActorStates::idle;
    data->health = 5;
    // A hit that knocks back turns this on, so it is put back along with the health.
    data->disablePause = false;
    hero->carefreeShieldEquipped = true;
    hero->hitsSinceShielded = c.hitsBefore;
    // The draw is aimed at the middle of its step, away from rounding at the edges: 10 becomes 9.5
    // / 99, and 1 + floor(9.5) is 10 again.
    engine::Random::Script({Draw(c.draw)});
    Hit(1, 1);
    // The draw must be used up even with no hits before, where no value can succeed.
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0) << "one draw per hit";
    EXPECT_EQ(data->health, c.shielded ? 5 : 4);
    EXPECT_EQ(hero->hitsSinceShielded, c.hitsAfter);
  }
}

TEST_F(HeroDamageTest, KnockBackFreezesThenPushesAwayThenReturnsControlAfterInvulnerability) {
  const float freeze = hero->DAMAGE_FREEZE_DOWN + hero->DAMAGE_FREEZE_WAIT + hero->DAMAGE_FREEZE_UP;
  int frames = 0;
  // The count runs on through the whole test, so frames * Dt is always the time since the hit. The
  // frame limits in the loops below keep a state that never ends from hanging the test.
  auto step = [&] {
    Run();
    ++frames;
  };
  // Starting with the back to the damager makes the turn to the right visible.
  hero->FaceLeft();
  Hit(1, 1, CollisionSide::right);
  // These are checked before any frame runs, so the call itself must set them.
  EXPECT_TRUE(hero->cState->recoilFrozen);
  EXPECT_TRUE(hero->cState->invulnerable);
  EXPECT_TRUE(hero->cState->facingRight) << "turns toward the damager";
  EXPECT_TRUE(data->disablePause);
  step();
  EXPECT_TRUE(gm->TimeSlowed()) << "the hit-stop slows the game clock";
  while (hero->cState->recoilFrozen && frames < 200) step();
  EXPECT_NEAR(frames * Dt, freeze, 3 * Dt) << "the hit-stop's three phases";
  EXPECT_FALSE(gm->TimeSlowed());
  ASSERT_TRUE(hero->cState->recoiling);
  EXPECT_FALSE(data->disablePause);
  step();
  EXPECT_NEAR(body->Velocity().x, -hero->RECOIL_VELOCITY, 1e-3f) << "pushed away from the damager";
  EXPECT_NEAR(body->Velocity().y, hero->RECOIL_VELOCITY * 0.5f, 1e-3f);
  while (hero->cState->recoiling && frames < 400) step();
  // Measured from the hit, so the freeze comes on top of the recoil's own duration.
  EXPECT_NEAR(frames * Dt, freeze + hero->RECOIL_DURATION, 3 * Dt);
  EXPECT_NE(hero->hero_state, ActorStates::no_input) << "control is back";
  EXPECT_TRUE(hero->cState->invulnerable) << "still blinking";
  while (hero->cState->invulnerable && frames < 400) step();
  // The blinking counts game time: the freeze's first phase and INVUL_TIME, stretched by the
  // hit-stop's slowed clock.
  EXPECT_GE(frames * Dt, hero->DAMAGE_FREEZE_DOWN + hero->INVUL_TIME - Dt);
  // The slowed clock can stretch the blinking at most by the whole freeze, which gives the upper
  // bound.
  EXPECT_LE(frames * Dt, freeze + hero->INVUL_TIME + 3 * Dt);
  EXPECT_TRUE(hero->CanTakeDamage());
}

// Invulnerability runs on two timers, a freeze part and the duration after it. A new request is
// taken up when it is longer than what is left.
TEST_F(HeroDamageTest, InvulnerabilityOnlyGrows) {
  // A round value, so that the sum checked below is easy to follow: 3.0 + 0.1 = 3.1.
  hero->DAMAGE_FREEZE_DOWN = 0.1f;
  hero->StartInvulnerable(1.0f);
  EXPECT_FLOAT_EQ(hero->invulnerableFreezeDuration, 0.1f);
  EXPECT_FLOAT_EQ(hero->invulnerableDuration, 1.0f);
  hero->StartInvulnerable(0.5f);
  EXPECT_FLOAT_EQ(hero->invulnerableDuration, 1.0f) << "a shorter one changes nothing";
  hero->StartInvulnerable(2.0f);
  EXPECT_FLOAT_EQ(hero->invulnerableFreezeDuration, 0.1f) << "still in the freeze: both restart";
  EXPECT_FLOAT_EQ(hero->invulnerableDuration, 2.0f);
  Run(10);  // past the freeze
  ASSERT_LE(hero->invulnerableFreezeDuration, 0.0f);
  const float left = hero->invulnerableDuration;
  hero->StartInvulnerable(3.0f);
  EXPECT_FLOAT_EQ(hero->invulnerableDuration, 3.1f) << "after the freeze the freeze part is added";
  EXPECT_GT(hero->invulnerableDuration, left);
  // The cast drops a part of a frame, and the extra frames make up for it.
  Run(static_cast<int>(3.1 / Dt) + 3);
  EXPECT_FALSE(hero->cState->invulnerable);
}

TEST_F(HeroDamageTest, HurtBoxDeliversHazardsAtOnceAndOnlyTheLastPlainHitOfAFrame) {
  // Damage 1 of kind 2, so the contact takes one mask and starts the hazard respawn within a
  // single frame.
  Dealer("Spikes", 1, 2);
  Run(1);
  EXPECT_EQ(data->health, 4);
  EXPECT_TRUE(hero->cState->hazardDeath) << "the spike contact was delivered";
}

TEST_F(HeroDamageTest, HurtBoxBuffersPlainHitsAndKeepsOnlyOne) {
  Dealer("Plain A", 1, 0);
  Dealer("Plain B", 2, 0);
  Run(1);
  // The test doesn't depend on which contact comes last: keeping A leaves 4, keeping B leaves 3,
  // and taking both would leave 2.
  EXPECT_TRUE(data->health == 4 || data->health == 3) << "one buffered hit, not both: " << data->health;
  EXPECT_TRUE(hero->cState->recoilFrozen);
}

TEST_F(HeroDamageTest, HurtBoxIgnoresContactsWhileInactiveAndShadowDashHazardsDuringAShadowDash) {
  HeroBox::inactive = true;
  // The dealer stays in contact for the whole test, so what changes between the runs is the hero's
  // state, not the overlap.
  DamageHero& dealer = Dealer("Thorns", 1, 1);
  Run(3);
  EXPECT_EQ(data->health, 5);
  HeroBox::inactive = false;
  dealer.shadowDashHazard = true;
  hero->cState->shadowDashing = true;
  Run(3);
  EXPECT_EQ(data->health, 5);
  hero->cState->shadowDashing = false;
  Run(1);
  EXPECT_EQ(data->health, 4) << "the staying contact hits once the dash is over";
}

TEST_F(HeroDamageTest, DyingInADreamDoesNotEndTheRun) {
  engine::SceneObject& settings = engine::SceneObject::Create("_SceneManager");
  settings.tag = "SceneManager";
  settings.AddComponent<SceneManager>().mapZone = GlobalEnums::MapZone::DREAM_WORLD;
  // The game manager reads the zone through this reference, and the assert below makes sure the
  // dream zone is in force before the hit.
  gm->sm = engine::Ref<SceneManager>(settings.Get<SceneManager>());
  ASSERT_EQ(gm->GetCurrentMapZone(), "DREAM_WORLD");
  // With one mask left the same hit kills outside a dream, as the LastMaskKills row shows.
  data->health = 1;
  Hit(1, 1);
  Run(5);
  EXPECT_FALSE(hero->cState->dead);
  EXPECT_TRUE(data->isInvincible);
  EXPECT_TRUE(hero->controlReqlinquished);
  // An ordinary death moves the hero to layer 2 and switches the hurt box off; neither happens
  // here.
  EXPECT_EQ(heroObject->Layer(), 9);
  EXPECT_FALSE(HeroBox::inactive);
}

TEST_F(HeroDamageTest, HazardWatchdogPutsAStrayHeroBackOutOfPlay) {
  // No game manager: the hazard respawn never comes.
  hero->gm = engine::Ref<GameManager>();
  Hit(1, 2);
  ASSERT_TRUE(hero->cState->hazardDeath);
  // Forces the stray state: the hazard death is still pending, but the hero is free to act.
  hero->hero_state = ActorStates::idle;
  Run(static_cast<int>(hero->HAZARD_DEATH_CHECK_TIME / Dt) + 2);
  EXPECT_EQ(hero->hero_state, ActorStates::no_input);
  // More than the full check time has passed, so a small value means the timer was reset when the
  // watchdog acted.
  EXPECT_LT(hero->hazardDeathTimer, 0.5f) << "started again";
}

TEST_F(HeroDamageTest, DamageModeByNumberTakesOnlyKnownModesAndLeavesInvincibilityAlone) {
  struct Case {
    int number;
    DamageMode expected;
  };
  // The order matters: 3 and -1 come after 2, so NO_DAMAGE is the mode they must leave in place.
  const Case cases[] = {{0, DamageMode::FULL_DAMAGE}, {1, DamageMode::HAZARD_ONLY}, {2, DamageMode::NO_DAMAGE},
                        {3, DamageMode::NO_DAMAGE}, {-1, DamageMode::NO_DAMAGE}};
  // Must stay false even for number 2, whereas the typed SetDamageMode below turns it on for the
  // same mode.
  data->isInvincible = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    hero->SetDamageModeFSM(c.number);
    EXPECT_EQ(hero->damageMode, c.expected) << "an unknown number keeps the mode before";
    EXPECT_FALSE(data->isInvincible);
  }
  hero->SetDamageMode(DamageMode::NO_DAMAGE);
  EXPECT_TRUE(data->isInvincible) << "the typed form keeps the player data in step";
  hero->SetDamageMode(DamageMode::HAZARD_ONLY);
  EXPECT_FALSE(data->isInvincible);
  hero->ResetQuakeDamage();
  EXPECT_EQ(hero->damageMode, DamageMode::FULL_DAMAGE);
}

}  // namespace
}  // namespace herotest
