/*
 * Drives the input handler with scripted key presses over fixed 0.1 s frames and checks three
 * decisions it makes: when a press skips a cutscene, when the pause button changes the game state,
 * and what the debug keys switch on the overlay. The skip tests share a fixture that puts the game
 * in a cutscene with one registered skippable, whose counter shows whether a skip really ran. A
 * tap takes two frames, so the number of frames between presses places them inside or outside the
 * handler's timers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"

#include "engine/core/Time.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/reflect/MethodCalls.h"
#include "foundation/OnScreenDebugInfo.h"
#include "persistence/GameConfig.h"
#include "persistence/PlayerData.h"
#include "tests/input/InputHandlerFixture.h"
#include "ui/hud/CinematicSkipPopup.h"

namespace inputtest {
namespace {

using engine::InputScript;
using engine::Key;
using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;

// Adds the prompt before the handler and enters the cutscene after the handler has started, so a
// skip test begins with the popup in place and a single skippable registered.
class SkipTest : public InputHandlerTest {
 protected:
  void SetUp() override {
    InputHandlerTest::SetUp();
    popup = &AddSkipPrompt();
    Start();
    gm->gameState = GameState::CUTSCENE;
    gm->RegisterSkippable(&skippable);
  }
  void TearDown() override {
    // The manager was given the address of a fixture member, so that is taken out before the base
    // class clears up and the member goes away.
    if (gm != nullptr) gm->DeregisterSkippable(&skippable);
    InputHandlerTest::TearDown();
  }

  CinematicSkipPopup* popup = nullptr;
  CountingSkippable skippable;
};

TEST_F(SkipTest, PromptThenASecondPressAfterTheCooldownSkips) {
  handler->SetSkipMode(SkipPromptMode::SKIP_PROMPT);
  Tap(Key::Space);  // down at t, up at t + 0.1
  EXPECT_TRUE(handler->readyToSkipCutscene);
  EXPECT_TRUE(popup->isShowing);
  EXPECT_EQ(skippable.skips, 0) << "the first press only raises the prompt";

  Tap(Key::Space);  // down at t + 0.2, inside the 0.3 s cooldown
  EXPECT_EQ(skippable.skips, 0);
  EXPECT_TRUE(handler->readyToSkipCutscene);

  // Press and Release are split because skippingCutscene has to be read in the frame of the press.
  // A Tap would run one frame more, and the skip itself lasts just one frame.
  InputScript::Press(Key::Return);  // down at t + 0.4
  Step1();
  EXPECT_EQ(skippable.skips, 1);
  EXPECT_FALSE(handler->readyToSkipCutscene);
  EXPECT_TRUE(handler->skippingCutscene);
  EXPECT_FALSE(popup->isShowing) << "the skip hides the prompt";
  InputScript::Release(Key::Return);
  Step1(2);
  EXPECT_FALSE(handler->skippingCutscene) << "cleared when the skip has run";

  // Only the first registered skippable is skipped.
  CountingSkippable later;
  // Registered second, so it has to stay at 0 while the first goes from 1 to 2. It is a local and
  // must be deregistered before the test returns, since TearDown removes just the fixture's own
  // skippable.
  gm->RegisterSkippable(&later);
  Tap(Key::Space);
  // With the two frames of the tap, these three put the next press 0.5 s after the last one: past
  // the 0.3 s cooldown and well within the prompt's three seconds.
  Step1(3);
  Tap(Key::Space);
  EXPECT_EQ(skippable.skips, 2);
  EXPECT_EQ(later.skips, 0);
  gm->DeregisterSkippable(&later);
}

TEST_F(SkipTest, PromptTimesOutAfterThreeSecondsAndThenShowsAgain) {
  handler->SetSkipMode(SkipPromptMode::SKIP_PROMPT);
  Tap(Key::Space);
  // The tap's two frames and these 26 make 28 frames, or 2.8 s; three more make 31, or 3.1 s. The
  // two checks therefore lie on either side of the three-second limit.
  Step1(26);  // 2.8 s after the press
  EXPECT_TRUE(handler->readyToSkipCutscene);
  Step1(3);  // 3.1 s
  EXPECT_FALSE(handler->readyToSkipCutscene);

  Tap(Key::Space);
  EXPECT_EQ(skippable.skips, 0) << "a press after the timeout shows the prompt again";
  EXPECT_TRUE(handler->readyToSkipCutscene);
}

TEST_F(SkipTest, ModesDecideWhatAPressDoes) {
  handler->SetSkipMode(SkipPromptMode::SKIP_INSTANT);
  Tap(Key::A);
  EXPECT_EQ(skippable.skips, 1) << "instant skip";
  // Gives the one-frame skip time to finish before the mode changes.
  Step1(2);

  handler->SetSkipMode(SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING);
  Tap(Key::A);
  Tap(Key::A);
  EXPECT_EQ(skippable.skips, 1) << "loading shows the prompt but never skips";
  EXPECT_TRUE(popup->isShowing);
  EXPECT_TRUE(handler->acceptingInput);

  handler->SetSkipMode(SkipPromptMode::NOT_SKIPPABLE);
  EXPECT_FALSE(handler->acceptingInput);
  // NOT_SKIPPABLE has also turned input off. It is turned on again so that the mode, and not the
  // closed input, has to stop the press.
  handler->StartAcceptingInput();
  Tap(Key::A);
  EXPECT_EQ(skippable.skips, 1);

  // Outside a cutscene nothing skips.
  gm->gameState = GameState::PLAYING;
  // The same mode and key skipped at once at the top of the test, so an unchanged count here is
  // due to the game state.
  handler->SetSkipMode(SkipPromptMode::SKIP_INSTANT);
  Tap(Key::A);
  EXPECT_EQ(skippable.skips, 1);
}

TEST_F(SkipTest, StagTravelIgnoresPressesDuringItsLockoutThenSkipsAtOnce) {
  EnterScene("Cinematic_Stag_travel");
  // SceneInit follows the scene change so that the handler judges the new scene. No frame is
  // stepped before the checks, so the scene flag and the lockout must be set by the calls
  // themselves.
  handler->SceneInit();
  handler->SetSkipMode(SkipPromptMode::SKIP_PROMPT);
  EXPECT_TRUE(handler->isStagTravelScene);
  EXPECT_TRUE(handler->stagLockoutActive);
  Tap(Key::Space);
  Step1(6);  // 1.0 s after the scene began
  Tap(Key::Space);
  EXPECT_EQ(skippable.skips, 0);
  EXPECT_TRUE(handler->stagLockoutActive);
  EXPECT_FALSE(handler->readyToSkipCutscene) << "no prompt in the lock-out";

  // Two taps of two frames, the six frames between them and these four make 14 frames, or 1.4 s.
  Step1(4);  // 1.4 s
  EXPECT_FALSE(handler->stagLockoutActive);
  InputScript::Press(Key::Space);
  Step1();
  EXPECT_EQ(skippable.skips, 1) << "one press, no prompt";
  EXPECT_FALSE(handler->readyToSkipCutscene);
  InputScript::Release(Key::Space);
  Step1();

  EnterScene("Town_01");
  handler->SceneInit();
  EXPECT_FALSE(handler->isStagTravelScene);
  EXPECT_TRUE(handler->isGameplayScene);
}

TEST_F(SkipTest, LoadingModeShowsOnlyTheLoadingText) {
  engine::SceneObject& skipText = engine::SceneObject::Create("Text_Skip");
  engine::SceneObject& loadingText = engine::SceneObject::Create("Text_Loading");
  // The order matters: the first entry is the text expected under SKIP_PROMPT, the second the one
  // expected while loading.
  popup->textGroups = {engine::Ref<engine::SceneObject>(&skipText), engine::Ref<engine::SceneObject>(&loadingText)};
  handler->SetSkipMode(SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING);
  Tap(Key::Space);
  EXPECT_TRUE(popup->isShowing);
  EXPECT_FALSE(skipText.OwnActive());
  EXPECT_TRUE(loadingText.OwnActive());

  // The same popup is used again in the other mode, so the press has to turn one text off as well
  // as the other on.
  handler->SetSkipMode(SkipPromptMode::SKIP_PROMPT);
  Tap(Key::Space);
  EXPECT_TRUE(skipText.OwnActive());
  EXPECT_FALSE(loadingText.OwnActive());
}

TEST_F(InputHandlerTest, SkipButtonIsTheMenuActionOrAnyOfTheSkipActions) {
  InputHandler& input = Start();
  struct Row {
    engine::Key key;
    bool skips;
  };
  // Jump submits and attack and cast cancel in the menus; dash, quick map and the others skip.
  const std::vector<Row> rows = {{Key::Z, true},   {Key::X, true}, {Key::A, true},  {Key::C, true},
                                 {Key::Tab, true}, {Key::I, true}, {Key::Escape, true}, {Key::Q, false}};
  for (const Row& row : rows) {
    // Puts the key's number in the failure message, so a failing row can be told from the others.
    SCOPED_TRACE(static_cast<int>(row.key));
    InputScript::Press(row.key);
    Step1();
    EXPECT_EQ(input.WasSkipButtonPressed(), row.skips);
    InputScript::Release(row.key);
    Step1();
    EXPECT_FALSE(input.WasSkipButtonPressed()) << "only in the frame of the press";
  }
}

// ---- Pause ----

TEST_F(InputHandlerTest, PauseButtonTogglesInPlayAndIsAllowedAgainAfterAPause) {
  Start();
  gm->gameState = GameState::PLAYING;
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PAUSED);
  EXPECT_TRUE(gm->isPaused);
  EXPECT_FALSE(handler->acceptingInput) << "menu input stops while the pause menu opens";
  EXPECT_FALSE(handler->pauseAllowed);
  Step1(3);  // 0.4 s of real time after the press
  EXPECT_TRUE(handler->pauseAllowed);

  // The pause switched input off, so it is started again before a second press is expected to
  // resume play.
  handler->StartUIInput();
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PLAYING);
  EXPECT_FALSE(gm->isPaused);
}

// Each blocker is lifted before the next one is set, so every tap is stopped by one cause alone:
// the game state, the player data, the handler's own flag, then slowed time.
TEST_F(InputHandlerTest, PauseButtonDoesNothingOutsidePlayOrWhenDisabled) {
  Start();
  gm->gameState = GameState::CUTSCENE;
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::CUTSCENE);

  gm->gameState = GameState::PLAYING;
  gm->playerData->disablePause = true;
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PLAYING);

  gm->playerData->disablePause = false;
  handler->PreventPause();
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PLAYING);

  handler->AllowPause();
  gm->timeSlowedCount = 1;
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PLAYING) << "not during a freeze moment";
}

TEST_F(InputHandlerTest, ADestroyedSetAnswersNothingUntilTheBindingsAreSetUpAgain) {
  Start();
  engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::XboxOne);
  // The handler needs a frame to take in the new pad before Action1 leads to the jump action.
  Step1();
  ASSERT_EQ(handler->GetActionForMappableControllerButton(engine::InputControlType::Action1),
            &handler->inputActions->jump);
  gm->gameState = GameState::PLAYING;
  // Scene data may call it.
  ASSERT_TRUE(engine::CallMethod(*handler, "DestroyCurrentActionSet").has_value());
  Step1();
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PLAYING) << "no pause without bindings";
  // The set can still be reached through the handler after the destroy. Its actions report nothing
  // pressed, and the button lookup gives null.
  EXPECT_FALSE(handler->inputActions->pause.IsPressed());
  EXPECT_EQ(handler->GetActionForMappableControllerButton(engine::InputControlType::Action1), nullptr);

  handler->SetupNonMappableBindings();
  handler->MapKeyboardLayoutFromGameSettings();
  Tap(Key::Escape);
  EXPECT_EQ(gm->gameState, GameState::PAUSED) << "the pause key works again";
}

// The pad's menu buttons are added at the end of the frame it arrives in; a set destroyed before
// then stays without them.
TEST_F(InputHandlerTest, ADestroyedSetGetsNoMenuButtonsFromAPadThatCameJustBefore) {
  Start();
  // No frame runs between the attach and the destroy, so the adding of the menu buttons is still
  // pending when the set goes. The step afterwards is the frame at whose end they would appear.
  engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::XboxOne);
  ASSERT_TRUE(engine::CallMethod(*handler, "DestroyCurrentActionSet").has_value());
  Step1();
  EXPECT_TRUE(handler->inputActions->menuSubmit.Bindings().empty());
  EXPECT_TRUE(handler->inputActions->menuCancel.Bindings().empty());
}

// ---- Debug keys ----

TEST_F(InputHandlerTest, DebugKeysFlipTheOverlayOnlyWhenTheBuildEnablesThem) {
  GameConfig config;
  OnScreenDebugInfo* overlay = nullptr;
  // The callback runs once the manager exists and before the handler is added, so the config and
  // the overlay are both in place when the handler starts.
  Start([&](engine::SceneObject& object) {
    gm->gameConfig = engine::Ref<GameConfig>(&config);
    overlay = &object.AddComponent<OnScreenDebugInfo>();
  });
  Tap(Key::End);
  EXPECT_FALSE(overlay->showInfo) << "debug buttons are off";

  // Switched on after the handler has started, so the setting has to be read at the time of the
  // press and not kept from start-up.
  config.enableDebugButtons = true;
  Tap(Key::Quote);
  EXPECT_TRUE(overlay->showInfo);
  Tap(Key::End);
  EXPECT_FALSE(overlay->showInfo);
  Tap(Key::Semicolon);
  EXPECT_TRUE(overlay->showFPS);
  EXPECT_TRUE(overlay->showLoadingTime);
  EXPECT_TRUE(overlay->showTFR);
  EXPECT_FALSE(overlay->showInput);
  Tap(Key::Home);
  EXPECT_FALSE(overlay->showFPS);
}

}  // namespace
}  // namespace inputtest
