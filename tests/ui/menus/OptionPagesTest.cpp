/*
 * Checks the moves between the option pages: which page leaves the screen, what is highlighted,
 * which settings are stored, and how a new game is held back for calibration. In the table-driven
 * page tests a row puts its starting page up, calls the UI manager and waits for the target state.
 * The rows of a table share one fixture, so what a row leaves on screen, in the store or in the
 * log reaches the next unless it is reset. The last tests check how rows are linked for up and
 * down navigation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "persistence/GameConfig.h"
#include "tests/ui/menus/OptionPagesFixture.h"
#include "ui/menus/GameMenuOptions.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/VideoMenuOptions.h"
#include "ui/widgets/MenuOptionHorizontal.h"
#include "ui/widgets/PauseMenuButton.h"

using engine::LogLevel;
using GlobalEnums::GameState;
using GlobalEnums::MainMenuState;
using GlobalEnums::UIState;

namespace {

using OptionPagesTest = uitest::OptionPagesTest;
using Entry = std::function<void(UIManager&)>;

TEST_F(OptionPagesTest, IntoTheOptionsRootFromEachState) {
  struct Row {
    MainMenuState from;
    bool hidden;
  };
  // Rows marked false are starting pages that the change leaves standing: from EXTRAS_MENU the
  // options root opens and takes the highlight while the extras page stays on screen.
  const Row rows[] = {{MainMenuState::GAMEPAD_MENU, true},      {MainMenuState::AUDIO_MENU, true},
                      {MainMenuState::VIDEO_MENU, true},        {MainMenuState::GAME_OPTIONS_MENU, true},
                      {MainMenuState::PAUSE_MENU, true},        {MainMenuState::KEYBOARD_MENU, true},
                      {MainMenuState::MAIN_MENU, true},         {MainMenuState::EXTRAS_MENU, false},
                      {MainMenuState::BRIGHTNESS_MENU, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.from));
    ShowNow(row.from);
    // The previous row ended with the root's first button selected. Without clearing it, the
    // selection check at the end of this row would pass even if the change highlighted nothing.
    events->SetSelected(nullptr);
    ui->UIGoToOptionsMenu();
    // Checked before another frame runs, so input has to be shut off inside the call itself and
    // not by a later step of the routine.
    EXPECT_FALSE(input->acceptingInput) << "no input while the pages change";
    ASSERT_TRUE(RunUntilMenu(MainMenuState::OPTIONS_MENU));
    EXPECT_EQ(OnScreen(row.from), !row.hidden);
    EXPECT_TRUE(OnScreen(MainMenuState::OPTIONS_MENU));
    EXPECT_TRUE(input->acceptingInput);
    EXPECT_EQ(Selected(), FirstOf(MainMenuState::OPTIONS_MENU));
  }
}

TEST_F(OptionPagesTest, LeavingTheRootReturnsToThePauseMenuOnlyWhilePaused) {
  struct Row {
    UIState uiState;
    MainMenuState to;
  };
  // The way back is chosen by uiState. The PLAYING row shows that a game in play but not paused
  // leads to the main menu, just as the title does.
  const Row rows[] = {{UIState::PAUSED, MainMenuState::PAUSE_MENU},
                      {UIState::MAIN_MENU_HOME, MainMenuState::MAIN_MENU},
                      {UIState::PLAYING, MainMenuState::MAIN_MENU}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.uiState));
    ShowNow(MainMenuState::OPTIONS_MENU);
    ui->uiState = row.uiState;
    ui->UILeaveOptionsMenu();
    ASSERT_TRUE(RunUntilMenu(row.to));
    EXPECT_FALSE(OnScreen(MainMenuState::OPTIONS_MENU));
    EXPECT_TRUE(OnScreen(row.to));
  }
}

TEST_F(OptionPagesTest, ThePauseMenusOptionsEntryOpensTheRoot) {
  auto& options = Child<PauseMenuButton>(pages[MainMenuState::PAUSE_MENU]->Object(), "OptionsEntry");
  options.pauseButtonType = PauseMenuButton::PauseButtonType::Options;
  ShowNow(MainMenuState::PAUSE_MENU);
  // The entry was added after the frame that SetUp runs, so it gets a frame of its own before it
  // is pressed.
  Frames(1, Step);
  ui->uiState = UIState::PAUSED;
  options.OnSubmit(data);
  ASSERT_TRUE(RunUntilMenu(MainMenuState::OPTIONS_MENU));
  EXPECT_FALSE(OnScreen(MainMenuState::PAUSE_MENU));
  EXPECT_EQ(Played("Submit"), 1);
}

TEST_F(OptionPagesTest, TheVideoPageAfterTheResolutionPrompt) {
  struct Row {
    bool rollbackRes;
    bool promptGoneAtOnce;
  };
  // With a rollback the prompt disappears and the selection is cleared inside the call. Without
  // one both outlast the call, and the prompt is gone only by the time the video state is reached.
  for (const Row& row : {Row{true, true}, Row{false, false}}) {
    SCOPED_TRACE(row.rollbackRes);
    ShowNow(MainMenuState::RESOLUTION_PROMPT);
    events->SetSelected(FirstOf(MainMenuState::RESOLUTION_PROMPT));
    ui->UIGoToVideoMenu(row.rollbackRes);
    // The routine's first step has run inside the call.
    EXPECT_EQ(OnScreen(MainMenuState::RESOLUTION_PROMPT), !row.promptGoneAtOnce);
    EXPECT_EQ(Selected() == nullptr, row.rollbackRes) << "the rollback clears the selection";
    if (row.rollbackRes) {
      EXPECT_TRUE(pages[MainMenuState::VIDEO_MENU]->Object().OwnActive());
      // Two more frames would catch a selection that comes back too early, between the clearing
      // and the video page's own highlight.
      Frames(2, Step);
      EXPECT_EQ(Selected(), nullptr) << "nothing is selected until the video page highlights its default";
    }
    ASSERT_TRUE(RunUntilMenu(MainMenuState::VIDEO_MENU));
    EXPECT_FALSE(OnScreen(MainMenuState::RESOLUTION_PROMPT));
    EXPECT_TRUE(OnScreen(MainMenuState::VIDEO_MENU));
    if (row.rollbackRes) {
      EXPECT_EQ(Selected(), FirstOf(MainMenuState::VIDEO_MENU));
    }
    // The next row then starts with the video page fully shown, whatever alpha the change had
    // reached.
    ShowNow(MainMenuState::VIDEO_MENU);
  }
}

TEST_F(OptionPagesTest, TheResolutionPromptComesOnlyFromTheVideoPage) {
  struct Row {
    MainMenuState from;
    bool fromHidden;
    bool error;
  };
  // Coming from the audio page the error is logged, yet the prompt still opens and its state is
  // reached, with the audio page left on screen.
  const Row rows[] = {{MainMenuState::VIDEO_MENU, true, false}, {MainMenuState::AUDIO_MENU, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.from));
    // Store and log carry over between rows, so both are emptied; otherwise a key or an error from
    // one row could decide the checks of the next.
    Store().DeleteAll();
    log.Clear();
    ShowNow(row.from);
    ui->UIShowResolutionPrompt(true);
    ASSERT_TRUE(RunUntilMenu(MainMenuState::RESOLUTION_PROMPT));
    EXPECT_TRUE(OnScreen(MainMenuState::RESOLUTION_PROMPT));
    EXPECT_EQ(OnScreen(row.from), !row.fromHidden);
    EXPECT_EQ(log.Contains(LogLevel::Error, "Switching between these menus is not implemented."), row.error);
    EXPECT_FALSE(Store().HasKey("VidVSync")) << "the video settings wait until the resolution holds";
    EXPECT_FALSE(Store().HasKey("MasterVolume"));
    EXPECT_TRUE(input->acceptingInput);
  }
}

TEST_F(OptionPagesTest, CalibrationPagesByWhereTheyAreEnteredFrom) {
  struct Row {
    const char* entry;
    MainMenuState from;
    MainMenuState to;
    bool fromHidden;
  };
  // EXTRAS_MENU again stands for a starting page that is not hidden: the calibration page opens
  // all the same while the extras page stays up.
  const Row rows[] = {
      {"overscan", MainMenuState::SAVE_PROFILES, MainMenuState::OVERSCAN_MENU, true},
      {"overscan", MainMenuState::PLAY_MODE_MENU, MainMenuState::OVERSCAN_MENU, true},
      {"overscan", MainMenuState::VIDEO_MENU, MainMenuState::OVERSCAN_MENU, true},
      {"overscan", MainMenuState::EXTRAS_MENU, MainMenuState::OVERSCAN_MENU, false},
      {"brightness", MainMenuState::SAVE_PROFILES, MainMenuState::BRIGHTNESS_MENU, true},
      {"brightness", MainMenuState::VIDEO_MENU, MainMenuState::BRIGHTNESS_MENU, true},
      {"brightness", MainMenuState::OVERSCAN_MENU, MainMenuState::BRIGHTNESS_MENU, true},
      {"brightness", MainMenuState::PLAY_MODE_MENU, MainMenuState::BRIGHTNESS_MENU, true},
      {"brightness", MainMenuState::EXTRAS_MENU, MainMenuState::BRIGHTNESS_MENU, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.entry << " from " << static_cast<int>(row.from));
    ShowNow(row.from);
    // The entry is a C string, so it is turned into a std::string to compare characters; == on two
    // char pointers would compare addresses.
    if (std::string(row.entry) == "overscan") {
      ui->UIGoToOverscanMenu();
    } else {
      ui->UIGoToBrightnessMenu();
    }
    ASSERT_TRUE(RunUntilMenu(row.to));
    EXPECT_TRUE(OnScreen(row.to));
    EXPECT_EQ(OnScreen(row.from), !row.fromHidden);
    ShowNow(row.to);
    // Switches the target page off again for the next row. After overscan from SAVE_PROFILES, for
    // example, the row from PLAY_MODE_MENU must make the overscan page appear anew and not find it
    // still active.
    pages[row.to]->Object().SetActive(false);
  }
}

// Each page writes its own group when it is left and no other; the root, the overscan page and
// the prompts write nothing.
TEST_F(OptionPagesTest, TheGroupEachPageWritesWhenLeft) {
  // The pages are left through differently named methods, some with an argument, so each row
  // carries its own call. An empty set in written means that none of the marker keys may appear.
  struct Row {
    MainMenuState from;
    Entry leave;
    MainMenuState to;
    std::set<std::string> written;
  };
  // One key stands for each settings group, and the group counts as written when its key exists.
  // Two pages can share a group: GameBackers appears for both the gamepad and the game options
  // page. For GAMEPAD_MENU the loop expects GameBackers to be present and the other six keys to be
  // absent.
  const std::vector<std::string> markers = {"GameBackers", "NativeInput", "KeyJump_V2",   "MasterVolume",
                                            "VidVSync",    "VidBrightValue", "VidOSValue"};
  const std::vector<Row> rows = {
      {MainMenuState::GAMEPAD_MENU, [](UIManager& m) { m.ApplyControllerMenuSettings(); },
       MainMenuState::OPTIONS_MENU, {"GameBackers"}},
      {MainMenuState::ADVANCED_GAMEPAD_MENU, [](UIManager& m) { m.ApplyAdvancedControllerMenuSettings(); },
       MainMenuState::GAMEPAD_MENU, {"NativeInput"}},
      {MainMenuState::KEYBOARD_MENU, [](UIManager& m) { m.ApplyKeyboardMenuSettings(); },
       MainMenuState::OPTIONS_MENU, {"KeyJump_V2"}},
      {MainMenuState::AUDIO_MENU, [](UIManager& m) { m.ApplyAudioMenuSettings(); }, MainMenuState::OPTIONS_MENU,
       {"MasterVolume"}},
      {MainMenuState::VIDEO_MENU, [](UIManager& m) { m.ApplyVideoMenuSettings(); }, MainMenuState::OPTIONS_MENU,
       {"VidVSync"}},
      {MainMenuState::ADVANCED_VIDEO_MENU, [](UIManager& m) { m.ApplyAdvancedVideoMenuSettings(); },
       MainMenuState::VIDEO_MENU, {"VidVSync"}},
      {MainMenuState::GAME_OPTIONS_MENU, [](UIManager& m) { m.ApplyGameMenuSettings(); },
       MainMenuState::OPTIONS_MENU, {"GameBackers"}},
      {MainMenuState::BRIGHTNESS_MENU, [](UIManager& m) { m.ApplyBrightnessSettings(); }, MainMenuState::VIDEO_MENU,
       {"VidBrightValue"}},
      {MainMenuState::OVERSCAN_MENU, [](UIManager& m) { m.UIGoToBrightnessMenu(); }, MainMenuState::BRIGHTNESS_MENU,
       {}},
      {MainMenuState::OPTIONS_MENU, [](UIManager& m) { m.UILeaveOptionsMenu(); }, MainMenuState::MAIN_MENU, {}},
      {MainMenuState::RESOLUTION_PROMPT, [](UIManager& m) { m.UIGoToVideoMenu(false); }, MainMenuState::VIDEO_MENU,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.from));
    // Without this, GameBackers from the first row would still be stored when the second row
    // expects only NativeInput.
    Store().DeleteAll();
    ShowNow(row.from);
    row.leave(*ui);
    ASSERT_TRUE(RunUntilMenu(row.to));
    for (const std::string& key : markers) {
      // The comparison works both ways: a missing key of the page's own group fails, and so does a
      // stray key of another group.
      EXPECT_EQ(Store().HasKey(key), row.written.count(key) == 1) << key;
    }
  }
}

TEST_F(OptionPagesTest, ApplyingOverscanIsOnlyLogged) {
  ShowNow(MainMenuState::OVERSCAN_MENU);
  ui->ApplyOverscanSettings(true);
  // Five frames give a page change started by mistake time to show itself in the state or the
  // animation flag.
  Frames(5, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "This function is now deprecated"));
  EXPECT_EQ(ui->menuState, MainMenuState::OVERSCAN_MENU);
  EXPECT_FALSE(ui->IsAnimatingMenus());
  EXPECT_FALSE(Store().HasKey("VidOSValue"));
}

// Walks through a whole first start: profiles, overscan page, brightness page, then the game. The
// mode is given once to StartNewGame, and UIStartNewGameContinue takes no arguments, so the choice
// has to be held across both pages. Here true and false come out as permadeathMode 1 and bossRush
// false.
TEST_F(OptionPagesTest, TheFirstNewGameCalibratesTheScreenAndKeepsItsMode) {
  slotPlatform->spaceAnswer = true;
  // Zero marks a calibration as outstanding. It undoes the fixture's starting condition, in which
  // both pages count as confirmed, and so makes StartNewGame turn aside to them.
  Settings().overscanAdjusted = 0;
  Settings().brightnessAdjusted = 0;
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  manager->profileID = 2;
  ui->StartNewGame(true, false);
  ASSERT_TRUE(RunUntilMenu(MainMenuState::OVERSCAN_MENU));
  EXPECT_FALSE(OnScreen(MainMenuState::SAVE_PROFILES));
  EXPECT_TRUE(slotPlatform->newGamesPrepared.empty()) << "the start waits for the calibration";

  // The overscan page's done button in the first-start flow.
  ui->SaveOverscanSettings();
  ui->UIGoToBrightnessMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::BRIGHTNESS_MENU));
  // The overscan page is already recorded as done here, before the brightness page is answered,
  // while the game itself still waits.
  EXPECT_EQ(Store().GetInt("VidOSSet", 0), 1);
  EXPECT_TRUE(slotPlatform->newGamesPrepared.empty());

  // The brightness page's done button.
  ui->SaveBrightnessSettings();
  ui->UIStartNewGameContinue();
  // Only now may the platform be asked to prepare a game, so the wait is on that list and not on a
  // menu state.
  ASSERT_TRUE(RunUntil([&] { return !slotPlatform->newGamesPrepared.empty(); }, 40));
  EXPECT_EQ(Store().GetInt("VidBrightSet", 0), 1);
  EXPECT_EQ(manager->playerData->permadeathMode, 1) << "the mode chosen before the calibration";
  EXPECT_FALSE(ui->bossRush);
}

TEST_F(OptionPagesTest, ANewGameStopsAtTheFirstPageNotYetCalibrated) {
  struct Row {
    int overscan;
    int brightness;
    MainMenuState page;
  };
  // Overscan comes before brightness: 0 and 0 stops at the overscan page, and so does 0 and 1,
  // while 1 and 0 goes straight to the brightness page.
  const Row rows[] = {{0, 0, MainMenuState::OVERSCAN_MENU},
                      {0, 1, MainMenuState::OVERSCAN_MENU},
                      {1, 0, MainMenuState::BRIGHTNESS_MENU}};
  slotPlatform->spaceAnswer = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.overscan << row.brightness);
    ShowNow(MainMenuState::PLAY_MODE_MENU);
    Settings().overscanAdjusted = row.overscan;
    Settings().brightnessAdjusted = row.brightness;
    ui->StartNewGame(false, true);
    ASSERT_TRUE(RunUntilMenu(row.page));
    EXPECT_FALSE(OnScreen(MainMenuState::PLAY_MODE_MENU));
    // The mode is taken over while the start is still waiting; boss rush comes from the second
    // argument.
    EXPECT_TRUE(ui->bossRush);
    EXPECT_TRUE(slotPlatform->newGamesPrepared.empty());
  }
}

// ---- Navigation of the game options and video pages ----

class PageNavigationTest : public uitest::OptionPagesTest {
 protected:
  // Gives a row a parent object of its own by default, because these pages hide a row by switching
  // its parent off, and rows under a shared parent would vanish together. Navigation is explicit,
  // so the tests set the up and down links themselves.
  MenuSelectable& Row(const char* name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& holder = engine::SceneObject::Create(std::string(name) + "Parent");
    auto& row = Child<MenuSelectable>(parent != nullptr ? *parent : holder, name);
    row.navigation = engine::UiNavigation::Explicit();
    return row;
  }
};

TEST_F(PageNavigationTest, TheLanguageRowIsGreyedInAGame) {
  struct Case {
    GameState gameState;
    bool nativeDialog;
    bool languageUsable;
    bool achievementsShown;
  };
  // Two independent conditions are combined. The game state decides whether the language row is
  // usable, and the native dialog decides whether the achievements row is shown. PAUSED with the
  // dialog gives a greyed language row and no achievements row, while MAIN_MENU with it keeps the
  // language row usable.
  const Case cases[] = {{GameState::MAIN_MENU, false, true, true},
                        {GameState::PLAYING, false, false, true},
                        {GameState::PAUSED, true, false, false},
                        {GameState::MAIN_MENU, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.gameState) << c.nativeDialog);
    MenuSelectable& language = Row("Language");
    MenuSelectable& backer = Row("Backer");
    MenuSelectable& achievements = Row("Achievements");
    MenuSelectable& apply = Row("Apply");
    // Apply leads down to language, language down to backer, and backer up to language. When
    // language is greyed its two neighbours have to be joined: backer's up becomes apply, and
    // apply's down becomes backer.
    language.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(&backer);
    backer.navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&language);
    backer.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(&achievements);
    apply.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(&language);
    engine::SceneObject& note = engine::SceneObject::Create("LanguageNote");
    note.SetActive(false);
    auto& options = engine::SceneObject::Create("GameOptions").AddComponent<GameMenuOptions>();
    options.gameOptionsMenuScreen = engine::Ref<MenuScreen>(pages[MainMenuState::GAME_OPTIONS_MENU]);
    options.languageOption = engine::Ref<MenuSelectable>(&language);
    options.backerOption = engine::Ref<MenuSelectable>(&backer);
    options.nativeAchievementsOption = engine::Ref<MenuSelectable>(&achievements);
    options.applyButton = engine::Ref<MenuSelectable>(&apply);
    options.languageOptionDescription = engine::Ref<engine::SceneObject>(&note);
    // ConfigureMenu reaches the options through this field, so it has to point at this case's
    // component before the call; the previous component refers to other rows.
    ui->gameMenuOptions = engine::Ref<GameMenuOptions>(&options);
    slotPlatform->nativeAchievementsDialog = c.nativeDialog;
    manager->gameState = c.gameState;

    ui->ConfigureMenu();
    EXPECT_EQ(language.interactable, c.languageUsable);
    // Greying clears the row's interactable flag and leaves its parent active, whereas the
    // achievements row is hidden by switching its parent off.
    EXPECT_TRUE(language.Transform().Parent()->Object().OwnActive()) << "the greyed row stays in place";
    EXPECT_EQ(note.OwnActive(), !c.languageUsable);
    EXPECT_EQ(achievements.Transform().Parent()->Object().OwnActive(), c.achievementsShown);
    // The page is shared by all cases while the rows are new in each, so a match proves that the
    // highlight was assigned during this case.
    const MenuSelectable* first = c.languageUsable ? &language : &backer;
    EXPECT_EQ(pages[MainMenuState::GAME_OPTIONS_MENU]->defaultHighlight.Get(), first);
    if (c.languageUsable) {
      EXPECT_EQ(backer.FindSelectableOnUp(), &language);
    } else {
      EXPECT_EQ(backer.FindSelectableOnUp(), &apply) << "up from the backer row skips the language row";
      EXPECT_EQ(apply.FindSelectableOnDown(), &backer);
    }
    // This holds in the cases with the native dialog too: the achievements row is hidden there,
    // but the link to it stays.
    EXPECT_EQ(backer.FindSelectableOnDown(), &achievements) << "other directions are kept";
  }
}

TEST_F(PageNavigationTest, TheGameOptionsNavigationFollowsTheGameOnEnableWhenAsked) {
  MenuSelectable& language = Row("Language");
  engine::SceneObject& object = engine::SceneObject::Create("GameOptions");
  // The object stays inactive while the component is added and linked, so the language row and the
  // game state are in place before the first enable.
  object.SetActive(false);
  auto& options = object.AddComponent<GameMenuOptions>();
  options.languageOption = engine::Ref<MenuSelectable>(&language);
  manager->gameState = GameState::PLAYING;
  object.SetActive(true);
  EXPECT_TRUE(language.interactable) << "no reconfiguration unless asked";
  object.SetActive(false);
  // The flag takes effect when the object is enabled, so the object has to go off and on again
  // before the language row is greyed.
  options.reconfigureOnEnable = true;
  object.SetActive(true);
  EXPECT_FALSE(language.interactable);
}

TEST_F(PageNavigationTest, TheFrameCapRowJoinsTheVideoPageWhereConfigured) {
  auto config = std::make_unique<GameConfig>();
  manager->gameConfig = engine::Ref<GameConfig>(config.get());
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    // The manager already refers to this config object, so changing the flag in place is enough
    // for each pass.
    config->enableTFRSetting = enabled;
    MenuSelectable& vsync = Row("VSync");
    MenuSelectable& scale = Row("ScreenScale");
    MenuSelectable& frameCap = Row("FrameCap");
    MenuSelectable& reset = Row("Reset");
    // The parent starts switched off, so the enabled pass proves that ConfigureNavigation shows
    // the row, and the other pass that it leaves the row hidden.
    frameCap.Transform().Parent()->Object().SetActive(false);
    // Without the frame cap, vsync and scale lead to each other. With it the row is spliced in
    // between, so down from vsync and up from scale both land on the frame cap.
    vsync.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(&scale);
    vsync.navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&reset);
    scale.navigation.selectOnUp = engine::Ref<engine::UiSelectable>(&vsync);
    auto& options = engine::SceneObject::Create("VideoOptions").AddComponent<VideoMenuOptions>();
    options.vsyncOption = engine::Ref<MenuSelectable>(&vsync);
    options.screenScaleOption = engine::Ref<MenuSelectable>(&scale);
    options.frameCapOption = engine::Ref<MenuSelectable>(&frameCap);
    options.ConfigureNavigation();
    EXPECT_EQ(frameCap.Transform().Parent()->Object().OwnActive(), enabled);
    EXPECT_EQ(vsync.navigation.selectOnDown.Get(), enabled ? &frameCap : &scale);
    EXPECT_EQ(scale.navigation.selectOnUp.Get(), enabled ? &frameCap : &vsync);
    EXPECT_EQ(vsync.navigation.selectOnUp.Get(), &reset) << "other directions are kept";
  }
}

}  // namespace
