/*
 * Checks which clip, and which starting frame of it, the animation controller picks for a given
 * hero state. The fixture builds a hero whose own controller is disabled, so the tests write the
 * inputs by hand: the state record, player data, the gate and transition fields and the
 * controller's actor state. A test then advances frames with Run and reads the result back from
 * the sprite animator. Tests that begin with Reset depend on it coming first, since it wipes
 * whatever they set afterwards.
 */
#include "hero/HeroAnimationController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/sprites/ToolkitSprite.h"
#include "flow/GlobalEnums.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroNailKit.h"

namespace herotest {
namespace {

// The hero's clip library as the controller names it; transition clips play once.
const char* const LoopClips[] = {
    "Neutral", "Idle", "Idle Hurt", "Lantern Idle", "LookUp", "LookDown", "LookUpEnd", "LookDownEnd", "Lookup",
    "Run", "Sprint", "Lantern Run", "Walk", "Turn", "Airborne", "Swim", "Walljump", "Double Jump", "HardLand",
    "Dash Down Land", "Dash", "Dash Down", "Shadow Dash", "Shadow Dash Down", "Shadow Dash Sharp",
    "Shadow Dash Down Sharp", "Back Dash", "UpSlash", "DownSlash", "Wall Slash", "SlashAlt", "Slash", "Fireball",
    "Wall Slide", "Stun", "Recoil", "Wake Up Ground", "Hazard Respawn"};
// Two frames at 10 frames a second make each of these last 0.2 s. They do not loop, so they reach
// an end, and that end is what hands over to the idle clip.
const char* const OnceClips[] = {"Land", "Run To Idle", "Dash To Idle", "Exit Door To Idle"};

// The hero controller is switched off so that only the test moves the state the clips follow.
class HeroAnimationControllerTest : public NailTest {
 protected:
  void SetUp() override {
    NailTest::SetUp();
    // Eight frames at 10 a second give a 0.8 s clip, which the duration test relies on. Looping
    // keeps these clips from ending by themselves during a test.
    for (const char* name : LoopClips) AddClip(name, 8, 10.0f, true);
    for (const char* name : OnceClips) AddClip(name, 2, 10.0f, false);
    MakeHero();
    heroObject->AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    animator = &heroObject->AddComponent<SpriteAnimator>();
    animator->library = library.get();
    anim = heroObject->Get<HeroAnimationController>();
    // The controller is pointed at the animator by hand, after the animator has its library, so
    // the clips it asks for are the ones added above.
    anim->animator = engine::Ref<SpriteAnimator>(animator);
    // With the hero still enabled, its own update could rewrite the state fields between a test's
    // setup and the controller's clip choice.
    hero->SetEnabled(false);
    data->health = 5;
    data->maxHealth = 5;
    Run();
  }

  // The "-" stands for no clip at all, so a comparison fails with a readable message where a null
  // clip would otherwise be dereferenced.
  std::string Clip() const { return animator->CurrentClip() != nullptr ? animator->CurrentClip()->name : "-"; }
  // A neutral start: no pending clips, no turn, the state record cleared.
  void Reset() {
    // Neutral doubles as a marker: a test that still finds it after a frame knows the controller
    // chose no clip.
    animator->Play("Neutral");
    *hero->cState = HeroControllerStates{};
    // The two marks below are cleared by hand, so a neutral start does not depend on ResetAll
    // covering them. Either one changes the next choice: wasAttacking, for instance, makes Run
    // start at frame 3.
    anim->ResetAll();
    anim->wasAttacking = false;
    anim->setEntryAnim = false;
    hero->wieldingLantern = false;
    hero->wallLocked = false;
    hero->dashingDown = false;
    hero->transitionState = HeroTransitionState::WAITING_TO_TRANSITION;
    hero->gatePosition = GlobalEnums::GatePosition::unknown;
    data->health = 5;
    data->healthBlue = 0;
    data->equippedCharm_6 = false;
    data->equippedCharm_16 = false;
    data->equippedCharm_37 = false;
  }

  SpriteAnimator* animator = nullptr;
  HeroAnimationController* anim = nullptr;
};

// Each row changes a few fields from the neutral start, runs briefly and compares clip and frame.
// Rows expecting "Neutral" prove that the controller left the current clip alone.
TEST_F(HeroAnimationControllerTest, ClipChoicePerState) {
  struct Case {
    const char* what;
    ActorStates state;
    std::function<void(HeroController&, HeroControllerStates&, PlayerData&, HeroAnimationController&)> set;
    const char* clip;
    // The frame the clip must start on. A frame lasts 0.1 s at 10 a second, so the short run
    // leaves the clip where it began. Airborne, for example, starts at 0 for a jump, 3 by default,
    // 5 for a fall and 7 for a top gate.
    int frame;
  };
  using H = HeroController;
  using S = HeroControllerStates;
  using P = PlayerData;
  using A = HeroAnimationController;
  const Case cases[] = {
      {"idle", ActorStates::idle, [](H&, S&, P&, A&) {}, "Idle", 0},
      {"idle, one mask", ActorStates::idle, [](H&, S&, P& p, A&) { p.health = 1; }, "Idle Hurt", 0},
      {"idle, one mask, charm 6", ActorStates::idle,
       [](H&, S&, P& p, A&) {
         // Charm 6 suppresses the hurt idle although health is 1, the value that gives "Idle Hurt"
         // in the row above.
         p.health = 1;
         p.equippedCharm_6 = true;
       },
       "Idle", 0},
      {"idle, one mask and blue", ActorStates::idle,
       [](H&, S&, P& p, A&) {
         // Blue health counts against the hurt idle too: 1 mask plus 1 blue gives the plain clip.
         p.health = 1;
         p.healthBlue = 1;
       },
       "Idle", 0},
      {"idle, lantern", ActorStates::idle, [](H& h, S&, P&, A&) { h.wieldingLantern = true; }, "Lantern Idle", 0},
      {"idle, looking up", ActorStates::idle, [](H&, S& s, P&, A&) { s.lookingUpAnim = true; }, "LookUp", 0},
      {"idle, looking down", ActorStates::idle, [](H&, S& s, P&, A&) { s.lookingDownAnim = true; }, "LookDown", 0},
      {"running", ActorStates::running, [](H&, S&, P&, A&) {}, "Run", 0},
      {"running in a walk zone", ActorStates::running, [](H&, S& s, P&, A&) { s.inWalkZone = true; }, "Walk", 0},
      {"running, charm 37", ActorStates::running, [](H&, S&, P& p, A&) { p.equippedCharm_37 = true; }, "Sprint", 0},
      {"running, lantern", ActorStates::running, [](H& h, S&, P&, A&) { h.wieldingLantern = true; }, "Lantern Run",
       0},
      {"running out of a slash", ActorStates::running, [](H&, S&, P&, A& a) { a.wasAttacking = true; }, "Run", 3},
      {"airborne, jumping", ActorStates::airborne, [](H&, S& s, P&, A&) { s.jumping = true; }, "Airborne", 0},
      {"airborne, falling", ActorStates::airborne, [](H&, S& s, P&, A&) { s.falling = true; }, "Airborne", 5},
      {"airborne", ActorStates::airborne, [](H&, S&, P&, A&) {}, "Airborne", 3},
      {"airborne, swimming", ActorStates::airborne, [](H&, S& s, P&, A&) { s.swimming = true; }, "Swim", 0},
      {"airborne, wall-locked", ActorStates::airborne, [](H& h, S&, P&, A&) { h.wallLocked = true; }, "Walljump", 0},
      {"airborne, double jump", ActorStates::airborne, [](H&, S& s, P&, A&) { s.doubleJumping = true; },
       "Double Jump", 0},
      {"hard landing", ActorStates::hard_landing, [](H&, S&, P&, A&) {}, "HardLand", 0},
      {"dash landing", ActorStates::dash_landing, [](H&, S&, P&, A&) {}, "Dash Down Land", 0},
      {"grounded", ActorStates::grounded, [](H&, S&, P&, A&) {}, "Neutral", 0},
      {"dash", ActorStates::airborne, [](H&, S& s, P&, A&) { s.dashing = true; }, "Dash", 0},
      {"dash down", ActorStates::airborne,
       [](H& h, S& s, P&, A&) {
         // The downward dash is split over two objects: dashing is in the state record,
         // dashingDown on the hero itself. Both are needed for the down clip.
         s.dashing = true;
         h.dashingDown = true;
       },
       "Dash Down", 0},
      {"shadow dash", ActorStates::running,
       [](H&, S& s, P&, A&) {
         s.dashing = true;
         s.shadowDashing = true;
       },
       "Shadow Dash", 0},
      {"shadow dash, charm 16", ActorStates::running,
       [](H&, S& s, P& p, A&) {
         // Charm 16 only swaps in the sharp variant of a shadow dash; the direction is still
         // decided by dashingDown.
         s.dashing = true;
         s.shadowDashing = true;
         p.equippedCharm_16 = true;
       },
       "Shadow Dash Sharp", 0},
      {"shadow dash down, charm 16", ActorStates::airborne,
       [](H& h, S& s, P& p, A&) {
         s.dashing = true;
         s.shadowDashing = true;
         p.equippedCharm_16 = true;
         h.dashingDown = true;
       },
       "Shadow Dash Down Sharp", 0},
      {"shadow dash down", ActorStates::airborne,
       [](H& h, S& s, P&, A&) {
         s.dashing = true;
         s.shadowDashing = true;
         h.dashingDown = true;
       },
       "Shadow Dash Down", 0},
      {"back dash", ActorStates::idle, [](H&, S& s, P&, A&) { s.backDashing = true; }, "Back Dash", 0},
      {"up slash", ActorStates::airborne,
       [](H&, S& s, P&, A&) {
         s.attacking = true;
         s.upAttacking = true;
       },
       "UpSlash", 0},
      {"down slash", ActorStates::airborne,
       [](H&, S& s, P&, A&) {
         s.attacking = true;
         s.downAttacking = true;
       },
       "DownSlash", 0},
      {"wall slash", ActorStates::wall_sliding,
       [](H&, S& s, P&, A&) {
         s.attacking = true;
         s.wallSliding = true;
       },
       "Wall Slash", 0},
      {"alternate slash", ActorStates::idle,
       [](H&, S& s, P&, A&) {
         s.attacking = true;
         s.altAttack = true;
       },
       "SlashAlt", 0},
      {"slash", ActorStates::running, [](H&, S& s, P&, A&) { s.attacking = true; }, "Slash", 0},
      {"casting", ActorStates::idle, [](H&, S& s, P&, A&) { s.casting = true; }, "Fireball", 0},
      {"wall slide", ActorStates::wall_sliding, [](H&, S& s, P&, A&) { s.wallSliding = true; }, "Wall Slide", 0},
      {"no input, frozen", ActorStates::no_input,
       [](H&, S& s, P&, A&) {
         // Both flags are up on purpose: the frozen one must win, because recoiling alone gives
         // "Recoil" in the next row.
         s.recoilFrozen = true;
         s.recoiling = true;
       },
       "Stun", 0},
      {"no input, recoiling", ActorStates::no_input, [](H&, S& s, P&, A&) { s.recoiling = true; }, "Recoil", 0},
      {"no input", ActorStates::no_input, [](H&, S&, P&, A&) {}, "Neutral", 0},
      {"leaving in the air", ActorStates::no_input,
       [](H& h, S& s, P&, A&) {
         s.transitioning = true;
         h.transitionState = HeroTransitionState::EXITING_SCENE;
       },
       "Airborne", 7},
      {"entering through a top gate", ActorStates::no_input,
       [](H& h, S& s, P&, A&) {
         s.transitioning = true;
         h.transitionState = HeroTransitionState::ENTERING_SCENE;
         h.gatePosition = GlobalEnums::GatePosition::top;
       },
       "Airborne", 7},
      {"entering through a bottom gate", ActorStates::no_input,
       [](H& h, S& s, P&, A&) {
         s.transitioning = true;
         h.transitionState = HeroTransitionState::ENTERING_SCENE;
         h.gatePosition = GlobalEnums::GatePosition::bottom;
       },
       "Airborne", 3},
      {"entering through a side gate in the air", ActorStates::no_input,
       [](H& h, S& s, P&, A&) {
         // In the air a side gate forces nothing, unlike the top and bottom gates, so the clip
         // stays on Neutral.
         s.transitioning = true;
         h.transitionState = HeroTransitionState::ENTERING_SCENE;
         h.gatePosition = GlobalEnums::GatePosition::left;
       },
       "Neutral", 0},
      {"entering on the ground", ActorStates::no_input,
       [](H& h, S& s, P&, A&) {
         // Being on the ground settles the clip without a gate: gatePosition is still unknown from
         // Reset, and Run starts at frame 3.
         s.transitioning = true;
         s.onGround = true;
         h.transitionState = HeroTransitionState::ENTERING_SCENE;
       },
       "Run", 3},
      {"leaving on the ground, charm 37", ActorStates::no_input,
       [](H& h, S& s, P& p, A&) {
         s.transitioning = true;
         s.onGround = true;
         p.equippedCharm_37 = true;
         h.transitionState = HeroTransitionState::EXITING_SCENE;
       },
       "Sprint", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: Reset clears the last row, the actor state is set next, and the row's own
    // changes come last so that nothing overwrites them.
    Reset();
    anim->actorState = c.state;
    c.set(*hero, *hero->cState, *data, *anim);
    Run();
    EXPECT_EQ(Clip(), c.clip);
    EXPECT_EQ(animator->CurrentFrame(), c.frame);
  }
}

TEST_F(HeroAnimationControllerTest, LandingPlaysOnceThenTheIdleClip) {
  Reset();
  // Writing the field directly sets the starting point without the work UpdateState does on a
  // change. The call below then sees a change from airborne to idle, which marks the landing clip
  // as pending. The next frame plays it and takes the mark down.
  anim->actorState = ActorStates::airborne;
  anim->UpdateState(ActorStates::idle);
  EXPECT_TRUE(anim->playLanding);
  Run();
  EXPECT_EQ(Clip(), "Land");
  EXPECT_FALSE(anim->playLanding);
  // The two-frame clip ends after 0.2 s; its completion hands over to the idle clip.
  Run(12);
  EXPECT_EQ(Clip(), "Idle");
}

TEST_F(HeroAnimationControllerTest, RunToIdleOnlyOutsideWalkZonesAndSlashes) {
  struct Case {
    bool walkZone, attacking, pending;
  };
  // Only the first row leaves the clip pending. The other two show that a walk zone or a slash is
  // each enough to suppress it.
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(std::string("walk zone ") + (c.walkZone ? "1" : "0") + " attacking " + (c.attacking ? "1" : "0"));
    Reset();
    anim->actorState = ActorStates::running;
    hero->cState->inWalkZone = c.walkZone;
    hero->cState->attacking = c.attacking;
    anim->UpdateState(ActorStates::idle);
    EXPECT_EQ(anim->playRunToIdle, c.pending);
    // The previous state is recorded in every row, whether or not the transition clip was queued.
    EXPECT_EQ(anim->prevActorState, ActorStates::running);
  }
}

TEST_F(HeroAnimationControllerTest, StateChangesWhileControlIsAwayAreNotTracked) {
  Reset();
  anim->actorState = ActorStates::airborne;
  anim->StopControl();
  EXPECT_EQ(anim->stateBeforeControl, ActorStates::airborne);
  // Control was given up above, so this change must be dropped. Were it tracked, the return of
  // control would find a landing pending and show "Land" before "Idle".
  anim->UpdateState(ActorStates::idle);
  animator->Play("Neutral");
  anim->PlayClip("Idle");
  Run();
  EXPECT_EQ(Clip(), "Neutral") << "no clip choice and no PlayClip while control is away";
  // StartControl takes its state from the hero, not from the one saved by StopControl: airborne
  // was saved, yet idle is expected afterwards.
  hero->hero_state = ActorStates::idle;
  anim->StartControl();
  EXPECT_EQ(anim->actorState, ActorStates::idle);
  Run();
  EXPECT_EQ(Clip(), "Idle") << "no landing clip for a landing that was never seen";
}

TEST_F(HeroAnimationControllerTest, StartWithoutSettingStateStopsARunThatWasRunning) {
  Reset();
  anim->actorState = ActorStates::running;
  anim->StopControl();
  // Here the hero's state is not consulted. A remembered run becomes idle, so the hero does not
  // keep running on the spot once control returns.
  anim->StartControlWithoutSettingState();
  EXPECT_TRUE(anim->controlEnabled);
  EXPECT_EQ(anim->actorState, ActorStates::idle);
}

TEST_F(HeroAnimationControllerTest, TurningOnTheGroundPlaysTurnUnlessARespawnClipPlays) {
  Reset();
  anim->actorState = ActorStates::running;
  hero->cState->onGround = true;
  hero->cState->facingRight = true;
  Run();
  EXPECT_EQ(Clip(), "Turn");
  EXPECT_TRUE(anim->wasFacingRight);
  // The facing now matches the remembered one, so no new turn begins; this frame shows that the
  // run clip does not cut off the turn already playing.
  Run();
  EXPECT_EQ(Clip(), "Turn") << "a running hero waits for the turn to end";

  Reset();
  anim->actorState = ActorStates::no_input;
  hero->cState->onGround = true;
  animator->Play("Hazard Respawn");
  hero->cState->facingRight = true;
  Run();
  EXPECT_EQ(Clip(), "Hazard Respawn");
  // The facing is recorded even though the turn was suppressed, so the same change cannot trigger
  // a late turn once the respawn clip is over.
  EXPECT_TRUE(anim->wasFacingRight);

  Reset();
  anim->actorState = ActorStates::airborne;
  hero->cState->facingRight = true;
  hero->cState->jumping = true;
  Run();
  EXPECT_EQ(Clip(), "Airborne") << "no turn in the air";
}

TEST_F(HeroAnimationControllerTest, ATopGateEntryForcesTheAirborneClipOnce) {
  Reset();
  anim->actorState = ActorStates::no_input;
  hero->cState->transitioning = true;
  hero->transitionState = HeroTransitionState::ENTERING_SCENE;
  hero->gatePosition = GlobalEnums::GatePosition::top;
  Run();
  EXPECT_EQ(Clip(), "Airborne");
  // Putting another clip on by hand exposes a repeat: if the entry clip were forced every frame,
  // the next run would bring Airborne back.
  animator->Play("Neutral");
  Run();
  EXPECT_EQ(Clip(), "Neutral");
  // Back in control, the first frame only clears the entry mark.
  anim->actorState = ActorStates::idle;
  hero->cState->transitioning = false;
  Run();
  EXPECT_EQ(Clip(), "Neutral");
  EXPECT_FALSE(anim->setEntryAnim);
  Run();
  EXPECT_EQ(Clip(), "Idle");
}

TEST_F(HeroAnimationControllerTest, TheEndOfTheBetaRunsEveryFrameEvenWithoutControl) {
  Reset();
  data->betaEnd = true;
  anim->StopControl();
  Run();
  EXPECT_EQ(Clip(), "Run");
  // Reset does not touch this flag, so the test lowers it itself.
  data->betaEnd = false;
}

TEST_F(HeroAnimationControllerTest, StopAttackStopsOnlyUpAndDownSlashes) {
  for (const char* clip : {"UpSlash", "DownSlash", "Slash"}) {
    SCOPED_TRACE(clip);
    animator->Play(clip);
    anim->StopAttack();
    EXPECT_EQ(animator->Playing(), std::string(clip) == "Slash");
  }
}

TEST_F(HeroAnimationControllerTest, ClipDurationsComeFromTheLibrary) {
  // Durations are frame count over rate: 2 / 10 = 0.2 s and 8 / 10 = 0.8 s. An unknown name gives
  // -1 and logs an error, so callers must not take the result for a time unchecked.
  EXPECT_FLOAT_EQ(anim->GetClipDuration("Land"), 0.2f);
  EXPECT_FLOAT_EQ(anim->GetClipDuration("Idle"), 0.8f);
  EXPECT_FLOAT_EQ(anim->GetClipDuration("No Such Clip"), -1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HeroAnim: Could not find animation clip with the name No Such Clip"));
  animator->Play("Dash To Idle");
  EXPECT_FLOAT_EQ(anim->GetCurrentClipDuration(), 0.2f);
}

TEST_F(HeroAnimationControllerTest, ExitDoorToIdleEndsInTheIdleClip) {
  Reset();
  // In the no_input state the controller picks no clip of its own here, so the Idle at the end can
  // only come from the door clip finishing. Fifteen frames are 0.3 s, past its 0.2 s.
  anim->actorState = ActorStates::no_input;
  anim->PlayClip("Exit Door To Idle");
  EXPECT_EQ(Clip(), "Exit Door To Idle");
  Run(15);
  EXPECT_EQ(Clip(), "Idle");
}

}  // namespace
}  // namespace herotest
