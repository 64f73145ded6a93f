#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "persistence/PlayerData.h"
#include "tests/ui/menus/TitleMenusFixture.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/CancelActions.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/PauseMenuButton.h"

using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;

namespace {

// A game in play with the pause page (its continue and quit entries), the return prompt and the
// dimmer behind them, all hidden.
class PauseMenuTest : public uitest::TitleMenusTest {
 protected:
  void SetUp() override {
    TitleMenusTest::SetUp();
    graph->AddParameter(engine::AnimParameter{"clear", engine::AnimParamType::Bool});
    pausePage = &Page("PauseMenuScreen");
    continueButton = &Child<PauseMenuButton>(pausePage->Object(), "Continue");
    continueButton->pauseButtonType = PauseMenuButton::PauseButtonType::Continue;
    quitButton = &Child<PauseMenuButton>(pausePage->Object(), "Quit");
    quitButton->pauseButtonType = PauseMenuButton::PauseButtonType::Quit;
    pausePage->defaultHighlight = engine::Ref<engine::UiSelectable>(continueButton);
    ui->pauseMenuScreen = engine::Ref<MenuScreen>(pausePage);
    ui->pauseMenuAnimator = engine::Ref<engine::StateAnimator>(&Animator(pausePage->Object(), "PauseAnimator"));

    prompt = &Page("ReturnPrompt");
    promptYes = &Child<MenuButton>(prompt->Object(), "Yes");
    prompt->defaultHighlight = engine::Ref<engine::UiSelectable>(promptYes);
    ui->returnMainMenuPrompt = engine::Ref<MenuScreen>(prompt);

    engine::SceneObject& dimmerObject = engine::SceneObject::Create("ModalDimmer");
    dimmer = &dimmerObject.AddComponent<engine::UiCanvasGroup>();
    dimmer->alpha = 0.0f;
    ui->modalDimmer = engine::Ref<engine::UiCanvasGroup>(dimmer);

    manager->ui = engine::Ref<UIManager>(ui);
    manager->profileID = 1;
    Frames(1, Step);
    manager->gameState = GameState::PLAYING;
    ui->uiState = UIState::PLAYING;
    input->AllowPause();
    log.Clear();
  }

  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    TitleMenusTest::TearDown();
  }

  MenuScreen& Page(const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& own = object.AddComponent<engine::UiCanvasGroup>();
    own.alpha = 0.0f;
    object.SetActive(false);
    auto& page = object.AddComponent<MenuScreen>();
    page.content = engine::Ref<engine::UiCanvasGroup>(&Group(object, "Content"));
    return page;
  }

  // Pauses as the pause button does, and lets the pause menu appear.
  void PauseAndSettle() {
    manager->StartRoutine(manager->PauseGameToggle());
    ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
    // The pause button's own guard, on real time.
    ASSERT_TRUE(RunUntil([&] { return input->pauseAllowed; }));
  }

  void OpenPrompt() {
    PauseAndSettle();
    quitButton->OnSubmit(data);
    ASSERT_TRUE(Reach(MainMenuState::EXIT_PROMPT));
  }

  // The menu state reached, and the page fades begun beside the change run out.
  bool Reach(MainMenuState state) {
    const bool reached = RunUntilMenu(state);
    Frames(40, Step);
    return reached;
  }

  static bool Shows(const MenuScreen& page) {
    const engine::UiCanvasGroup* own = page.screenCanvasGroup();
    return own->Object().OwnActive() && own->alpha >= 1.0f;
  }

  MenuScreen* pausePage = nullptr;
  PauseMenuButton* continueButton = nullptr;
  PauseMenuButton* quitButton = nullptr;
  MenuScreen* prompt = nullptr;
  MenuButton* promptYes = nullptr;
  engine::UiCanvasGroup* dimmer = nullptr;
};

TEST_F(PauseMenuTest, PausingRunsTheFirstStepBeforeTheStateChangesSoTheDimmerEndsAtItsAlpha) {
  ui->SetState(UIState::PAUSED);
  // The first step has already run inside SetState: the dimmer has begun, unpausing is barred.
  EXPECT_TRUE(ui->ignoreUnpause);
  EXPECT_TRUE(dimmer->Object().OwnActive());
  EXPECT_EQ(ui->uiState, UIState::PAUSED);
  ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
  EXPECT_FLOAT_EQ(dimmer->alpha, UIManager::MENU_MODAL_DIMMER_ALPHA);
  EXPECT_TRUE(Shows(*pausePage));
  EXPECT_FALSE(ui->ignoreUnpause);
  EXPECT_TRUE(input->acceptingInput);
}

TEST_F(PauseMenuTest, EveryWaitOfThePauseMenuCompletesWithTheGameClockStopped) {
  manager->StartRoutine(manager->PauseGameToggle());
  Frames(1, Step);
  ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
  ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
  ui->UIShowReturnMenuPrompt();
  ASSERT_TRUE(Reach(MainMenuState::EXIT_PROMPT));
  EXPECT_TRUE(Shows(*prompt));
  EXPECT_FALSE(Shows(*pausePage));
  // Back through the cancel action of the prompt's entries.
  EXPECT_TRUE(CancelActions::Perform(GlobalEnums::CancelAction::GoToPauseMenu, CancelActions::Control::Selectable));
  ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
  EXPECT_TRUE(Shows(*pausePage));
  EXPECT_FALSE(Shows(*prompt));
  // Coming back from a page of the pause menu leaves the dimmer as it was.
  EXPECT_FLOAT_EQ(dimmer->alpha, UIManager::MENU_MODAL_DIMMER_ALPHA);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PauseMenuTest, TheResumeButtonIsIgnoredWhileThePauseMenuAppears) {
  manager->StartRoutine(manager->PauseGameToggle());
  ASSERT_TRUE(ui->ignoreUnpause);
  // Even with the pause button free, a press now does not unpause.
  input->AllowPause();
  continueButton->OnSubmit(data);
  Frames(3, Step);
  EXPECT_EQ(manager->gameState, GameState::PAUSED);
  ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
  ASSERT_TRUE(RunUntil([&] { return input->pauseAllowed; }));
  continueButton->OnSubmit(data);
  // The toggle waits one frame.
  EXPECT_EQ(manager->gameState, GameState::PAUSED);
  ASSERT_TRUE(RunUntil([&] { return manager->gameState == GameState::PLAYING; }, 5));
  EXPECT_EQ(ui->uiState, UIState::PLAYING);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(dimmer->alpha, 0.0f);
  EXPECT_FALSE(dimmer->Object().OwnActive());
  EXPECT_FALSE(Shows(*pausePage));
}

// The resume toggle waits a frame on the UI manager's own object: that object switched off
// before then takes the toggle with it.
TEST_F(PauseMenuTest, TheResumeToggleRunsOnTheUIManagersObject) {
  PauseAndSettle();
  ui->TogglePauseGame();
  ASSERT_TRUE(ui->togglePauseCo.IsRunning());
  ui->Object().SetActive(false);
  EXPECT_FALSE(ui->togglePauseCo.IsRunning());
  Frames(3, Step);
  EXPECT_EQ(manager->gameState, GameState::PAUSED);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

  ui->Object().SetActive(true);
  ui->TogglePauseGame();
  ASSERT_TRUE(RunUntil([&] { return manager->gameState == GameState::PLAYING; }, 5));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The toggle outlives nothing it reads: a game manager destroyed before the next frame leaves
// it with nothing to do.
TEST_F(PauseMenuTest, AResumeToggleWhoseGameManagerIsGoneDoesNothing) {
  PauseAndSettle();
  ui->TogglePauseGame();
  engine::DestroyNow(*manager);
  manager = nullptr;
  Frames(3, Step);
  EXPECT_FALSE(ui->togglePauseCo.IsRunning());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "nothing resumed the game";
}

TEST_F(PauseMenuTest, CancelOnTheContinueEntryResumesAndQuitOpensThePrompt) {
  PauseAndSettle();
  quitButton->OnSubmit(data);
  ASSERT_TRUE(Reach(MainMenuState::EXIT_PROMPT));
  EXPECT_TRUE(Shows(*prompt));
  ui->UILeaveExitToMenuPrompt();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Shows(*prompt));
  // Leaving the prompt while paused takes the pause menu's "clear" away.
  EXPECT_FALSE(ui->pauseMenuAnimator->GetBool("clear"));
  ui->UIGoToPauseMenu();
  ASSERT_TRUE(Reach(MainMenuState::PAUSE_MENU));
  continueButton->OnCancel(data);
  ASSERT_TRUE(RunUntil([&] { return manager->gameState == GameState::PLAYING; }, 5));
}

TEST_F(PauseMenuTest, ClearTogglesThePauseAnimatorsBool) {
  ui->UIClearPauseMenu();
  EXPECT_TRUE(ui->pauseMenuAnimator->GetBool("clear"));
  ui->UnClearPauseMenu();
  EXPECT_FALSE(ui->pauseMenuAnimator->GetBool("clear"));
}

TEST_F(PauseMenuTest, OpeningThePromptFromAnotherPageLogsAndShowsItOverWhatIsThere) {
  ui->menuState = MainMenuState::MAIN_MENU;
  ui->UIShowReturnMenuPrompt();
  ASSERT_TRUE(Reach(MainMenuState::EXIT_PROMPT));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Switching between these menus is not implemented."));
  EXPECT_TRUE(Shows(*prompt));
}

TEST_F(PauseMenuTest, DisablePauseBlocksTheReturn) {
  OpenPrompt();
  manager->playerData->disablePause = true;
  log.Clear();
  ui->UIReturnToMainMenu();
  // Over at once: no menu change, no save asked for.
  EXPECT_FALSE(ui->IsAnimatingMenus());
  Frames(60, Step);
  EXPECT_TRUE(Shows(*prompt));
  EXPECT_TRUE(input->acceptingInput);
  EXPECT_EQ(manager->gameState, GameState::PAUSED);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Save game slot not valid"));
}

struct FailedSaveCase {
  const char* name;
  bool savingAllowed;
  bool promptStays;
};

class PauseMenuFailedSaveTest : public PauseMenuTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(PauseMenuFailedSaveTest, AFailedSaveCancelsTheReturnOnlyWhenSavingIsAllowed) {
  OpenPrompt();
  slotPlatform->savingAllowed = GetParam().savingAllowed;
  // No slot to save into: the save fails.
  manager->profileID = -1;
  // As the confirming entry's own press does.
  events->SetSelected(nullptr);
  ui->UIReturnToMainMenu();
  EXPECT_FALSE(input->acceptingInput);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "Save game slot not valid: -1"));
  Frames(40, Step);
  if (GetParam().promptStays) {
    EXPECT_TRUE(Shows(*prompt));
    EXPECT_TRUE(input->acceptingInput);
    EXPECT_EQ(Selected(), &promptYes->Object());
  } else {
    EXPECT_FALSE(Shows(*prompt));
    EXPECT_FLOAT_EQ(prompt->screenCanvasGroup()->alpha, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseMenuFailedSaveTest,
                         ::testing::Values(FailedSaveCase{"SavingAllowed", true, true},
                                           FailedSaveCase{"SavingNotAllowed", false, false}),
                         [](const ::testing::TestParamInfo<FailedSaveCase>& info) { return info.param.name; });

}  // namespace
