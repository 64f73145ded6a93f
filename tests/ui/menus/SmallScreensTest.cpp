/*
 * Checks the smaller title-menu screens: the achievements page and its menu entry, the engagement
 * panels, the save note, the remote switches and the closing screens. The achievements tests write
 * language files into the test's data folder, build a two-entry list and follow an entry through
 * SetCell into a cell's icon, title and text; PreInit must run before the list has items. The menu
 * tests call UIGoToAchievementsMenu and watch the menu state. The remaining tests set up a
 * component, mostly run a number of fixed steps, and look at alpha, sounds, flags or text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "presentation/SimpleSpriteFade.h"
#include "persistence/AchievementsList.h"
#include "services/AchievementHandler.h"
#include "tests/ui/LocalisationFixture.h"
#include "tests/ui/menus/TitleMenusFixture.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/ClosingScreens.h"
#include "ui/menus/EngagementPanels.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/menus/MenuAchievement.h"
#include "ui/menus/MenuAchievementsList.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/MenuButton.h"

using GlobalEnums::MainMenuState;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

namespace {

// The title menus with an achievement list of one hidden and one normal entry, a cell, and
// the "Achievements" sheet in two languages.
class AchievementsPageTest : public uitest::TitleMenusTest {
 protected:
  // This must run before the fixture's own SetUp writes files: it sets `dataFolder` and creates
  // the folders, which an output stream would not create itself.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = TitleMenusTest::Config();
    dataFolder = PersistentFolder() + "/data";
    std::filesystem::create_directories(dataFolder + "/resources/Languages");
    config.dataFolder = dataFolder;
    return config;
  }

  void SetUp() override {
    TitleMenusTest::SetUp();
    Write("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    Write("Languages/LocalizationSettings.json",
          R"({"sheetTitles": ["Achievements"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    Sheet("EN", {{"SECRET_T", "Secret"}, {"SECRET_D", "Found it"}, {"HIDDEN_ACHIEVEMENT_TITLE", "Hidden"},
                 {"HIDDEN_ACHIEVEMENT", "Keep playing"}, {"HIDDEN_ACHIEVEMENT_ALT", "Keep going"},
                 {"PLAIN_T", "Plain"}, {"PLAIN_D", "Walk"}});
    // The German sheet has no HIDDEN_ACHIEVEMENT_ALT, since the alternative text is checked in
    // English alone.
    Sheet("DE", {{"SECRET_T", "Geheim"}, {"SECRET_D", "Gefunden"}, {"HIDDEN_ACHIEVEMENT_TITLE", "Verborgen"},
                 {"HIDDEN_ACHIEVEMENT", "Weiterspielen"}, {"PLAIN_T", "Schlicht"}, {"PLAIN_D", "Gehen"}});
    // The files must be on disk before this switch. English is chosen explicitly, so the expected
    // texts do not depend on the machine's language.
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));

    // Two separate sprites without a texture are enough, because the tests compare addresses and
    // not pictures.
    earned = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 1, 1});
    hidden = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 1, 1});
    std::vector<Achievement> entries(2);
    // Entry 0 is the hidden kind, while entry 1 keeps the default type and is treated as a normal
    // achievement. Both share one earned icon, so their texts tell them apart.
    entries[0].key = "SECRET";
    entries[0].type = GlobalEnums::AchievementType::Hidden;
    entries[0].earnedIcon = engine::Ref<engine::Sprite>(earned.get());
    entries[0].localizedTitle = "SECRET_T";
    entries[0].localizedText = "SECRET_D";
    entries[1].key = "PLAIN";
    entries[1].earnedIcon = engine::Ref<engine::Sprite>(earned.get());
    entries[1].localizedTitle = "PLAIN_T";
    entries[1].localizedText = "PLAIN_D";
    // The list is filled by the registered names of its type and field, not by assignment. The
    // type is checked for null, but the result of FindField is used at once, so the field name has
    // to match.
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("AchievementsList");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->FindField("achievements")->WriteFrom(&list, &entries));
    manager->achievementHandler->achievementsList = engine::Ref<AchievementsList>(&list);

    engine::SceneObject& listObject = engine::SceneObject::Create("AchievementsList");
    // The object is made inactive before it gets its component, so each test decides whether the
    // list is shown before or after PreInit.
    listObject.SetActive(false);
    achievementsList = &listObject.AddComponent<MenuAchievementsList>();
    engine::SceneObject& cellObject = engine::SceneObject::Create("Cell");
    // The cell stays inactive while its icon and texts are wired; ShowEntry activates it once they
    // are in place.
    cellObject.SetActive(false);
    cell = &cellObject.AddComponent<MenuAchievement>();
    cell->icon = engine::Ref<engine::UiImage>(&Child<engine::UiImage>(cellObject, "Icon"));
    cell->title = engine::Ref<engine::UiText>(&Child<engine::UiText>(cellObject, "Title"));
    cell->text = engine::Ref<engine::UiText>(&Child<engine::UiText>(cellObject, "Text"));
    cell->hiddenIcon = engine::Ref<engine::Sprite>(hidden.get());
    log.Clear();
  }

  void TearDown() override {
    // The platform is static state and one test changes it to the Switch console, so it is put
    // back for the tests that follow.
    engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
    TitleMenusTest::TearDown();
  }

  // Binary mode keeps the bytes as given, which matters for the enciphered sheets, and truncation
  // replaces an older file. The stream closes on return, so the file is complete for the next
  // reader.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream out(dataFolder + "/resources/" + relative, std::ios::binary | std::ios::trunc);
    out << text;
  }
  void Sheet(const std::string& code, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The file name joins the language code and the sheet title, which must match the
    // "Achievements" title in the language settings.
    Write("Languages/" + code + "_Achievements.txt", localisationtest::Encipher(localisationtest::Document(entries)));
  }

  // The cell showing entry `index` of the list.
  void ShowEntry(int index) {
    // Activation comes before filling, and the cell stays active afterwards; the language test
    // relies on this, as a disabled cell gets no updates.
    cell->Object().SetActive(true);
    achievementsList->SetCell(*cell, index);
  }

  engine::Color IconColor() const { return cell->icon->color; }
  const engine::Sprite* IconSprite() const { return cell->icon->sprite.Get(); }

  std::string dataFolder;
  std::shared_ptr<engine::Sprite> earned;
  std::shared_ptr<engine::Sprite> hidden;
  AchievementsList list;
  MenuAchievementsList* achievementsList = nullptr;
  MenuAchievement* cell = nullptr;
};

TEST_F(AchievementsPageTest, TheListLogsWhenShownBeforeTheStatesAreKnown) {
  achievementsList->Object().SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR: Can't load achievements if they haven't been fetched yet!"));
  EXPECT_EQ(achievementsList->GetItemCount(), 0);
  // Loading is tied to activation, so the list is hidden and shown again after PreInit. The log is
  // cleared in between to keep the first error out of the second check.
  achievementsList->Object().SetActive(false);
  achievementsList->PreInit();
  log.Clear();
  achievementsList->Object().SetActive(true);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "ERROR: Can't load achievements"));
  EXPECT_EQ(achievementsList->GetItemCount(), 2);
}

TEST_F(AchievementsPageTest, TheManagerPreparesTheListOnceTheStatesAreKnown) {
  ui->menuAchievementsList = engine::Ref<MenuAchievementsList>(achievementsList);
  // With the fetch still outstanding, preparation is put off and the optional stays empty until
  // the event is raised. The list object is inactive throughout, so this path does not depend on
  // showing the page.
  slotPlatform->achievementsFetched = false;
  ui->PreInitAchievementsList();
  EXPECT_FALSE(achievementsList->achievements().has_value());
  Platform::AchievementsFetched.Raise();
  EXPECT_EQ(achievementsList->GetItemCount(), 2);
}

TEST_F(AchievementsPageTest, AHiddenAchievementShowsThePlaceholderUntilEarned) {
  achievementsList->PreInit();
  ShowEntry(0);
  EXPECT_EQ(IconSprite(), hidden.get());
  EXPECT_FLOAT_EQ(IconColor().r, MenuAchievement::UnearnedGrey);
  EXPECT_FLOAT_EQ(IconColor().a, MenuAchievement::UnearnedGrey);
  EXPECT_EQ(cell->title->text, "Hidden");
  EXPECT_EQ(cell->text->text, "Keep playing");

  // The unlock is made on the platform, and Refresh then makes the cell read the state again: the
  // entry's own icon in full colour replaces the dimmed placeholder.
  slotPlatform->PushAchievementUnlock("SECRET");
  cell->Refresh();
  EXPECT_EQ(IconSprite(), earned.get());
  EXPECT_FLOAT_EQ(IconColor().r, 1.0f);
  EXPECT_FLOAT_EQ(IconColor().a, 1.0f);
  EXPECT_EQ(cell->title->text, "Secret");
  EXPECT_EQ(cell->text->text, "Found it");
}

TEST_F(AchievementsPageTest, AnUnearnedNormalAchievementIsItsOwnPictureGreyed) {
  achievementsList->PreInit();
  ShowEntry(1);
  // The icon is the earned one even though nothing is earned; the grey tint marks the difference,
  // and the real title and text are shown.
  EXPECT_EQ(IconSprite(), earned.get());
  EXPECT_FLOAT_EQ(IconColor().g, MenuAchievement::UnearnedGrey);
  EXPECT_EQ(cell->title->text, "Plain");
  EXPECT_EQ(cell->text->text, "Walk");
}

TEST_F(AchievementsPageTest, TheSwitchConsoleGetsTheOtherHiddenText) {
  // The platform is set before the cell is filled, so that the text comes from
  // HIDDEN_ACHIEVEMENT_ALT and not from HIDDEN_ACHIEVEMENT.
  engine::App::SetPlatform(engine::PlatformId::SwitchConsole);
  achievementsList->PreInit();
  ShowEntry(0);
  EXPECT_EQ(cell->text->text, "Keep going");
}

TEST_F(AchievementsPageTest, WithoutAnAchievementHandlerTheCellShowsTheUnearnedLook) {
  achievementsList->PreInit();
  // PreInit has already run with the handler in place, so the list has its entries and the handler
  // is missing only while the cell is filled.
  manager->achievementHandler.Reset();
  ShowEntry(0);
  EXPECT_EQ(IconSprite(), hidden.get());
  EXPECT_EQ(cell->title->text, "Hidden");
  EXPECT_EQ(cell->text->text, "Keep playing");
}

TEST_F(AchievementsPageTest, ALanguageChangeRewritesTheVisibleCells) {
  achievementsList->PreInit();
  ShowEntry(1);
  ASSERT_EQ(cell->title->text, "Plain");
  // The switch comes before RefreshLocalization, so that the visible cell is rewritten from the
  // German sheet.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::DE));
  manager->RefreshLocalization();
  EXPECT_EQ(cell->title->text, "Schlicht");
  EXPECT_EQ(cell->text->text, "Gehen");
  // A hidden cell is not subscribed once disabled.
  cell->Object().SetActive(false);
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  manager->RefreshLocalization();
  EXPECT_EQ(cell->title->text, "Schlicht");
}

// The main menu with its achievements entry and the achievements page.
class AchievementsMenuTest : public uitest::TitleMenusTest {
 protected:
  void SetUp() override {
    TitleMenusTest::SetUp();
    engine::SceneObject& mainObject = engine::SceneObject::Create("MainMenuScreen");
    ui->mainMenuScreen = engine::Ref<engine::UiCanvasGroup>(&mainObject.AddComponent<engine::UiCanvasGroup>());
    auto& options = mainObject.AddComponent<MainMenuOptions>();
    achievementsButton = &Child<MenuButton>(mainObject, "AchievementsButton");
    // A second button gives the main menu another entry, so the check on what is selected has a
    // real alternative.
    startButton = &Child<MenuButton>(mainObject, "StartButton");
    options.achievementsButton = engine::Ref<MenuButton>(achievementsButton);
    ui->mainMenuButtons = engine::Ref<MainMenuOptions>(&options);
    engine::SceneObject& pageObject = engine::SceneObject::Create("AchievementsScreen");
    pageGroup = &pageObject.AddComponent<engine::UiCanvasGroup>();
    pageGroup->alpha = 0.0f;
    pageObject.SetActive(false);
    ui->achievementsMenuScreen = engine::Ref<MenuScreen>(&pageObject.AddComponent<MenuScreen>());
    // One frame lets the new components start. State and log are set up after it, so nothing done
    // at start can disturb what the tests rely on.
    Frames(1, Step);
    ui->menuState = MainMenuState::MAIN_MENU;
    log.Clear();
  }

  MenuButton* achievementsButton = nullptr;
  MenuButton* startButton = nullptr;
  engine::UiCanvasGroup* pageGroup = nullptr;
};

TEST_F(AchievementsMenuTest, ANativeDialogKeepsTheMainMenuAndSelectsItsAchievementsEntry) {
  // With the platform's own dialog the in-game page is not needed: the menu state is still
  // MAIN_MENU once things settle, and the page object stays inactive.
  slotPlatform->nativeAchievementsDialog = true;
  ui->UIGoToAchievementsMenu();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ui->menuState, MainMenuState::MAIN_MENU);
  EXPECT_EQ(Selected(), &achievementsButton->Object());
  EXPECT_FALSE(pageGroup->Object().OwnActive());
}

TEST_F(AchievementsMenuTest, TheInGamePageReplacesTheMainMenu) {
  ui->UIGoToAchievementsMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::ACHIEVEMENTS_MENU));
  // Reaching the menu state does not by itself mean the fades are over, so more frames are run
  // before the alpha is checked.
  Frames(20, Step);
  EXPECT_TRUE(Showing(engine::Ref<engine::UiCanvasGroup>(pageGroup)));
  EXPECT_FLOAT_EQ(ui->mainMenuScreen->alpha, 0.0f);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Entering from this menu not implemented."));
}

TEST_F(AchievementsMenuTest, EnteringFromAnotherPageLogs) {
  // Coming from the extras page is reported as an error but does not stop the move:
  // ACHIEVEMENTS_MENU is still reached.
  ui->menuState = MainMenuState::EXTRAS_MENU;
  ui->UIGoToAchievementsMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::ACHIEVEMENTS_MENU));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Entering from this menu not implemented."));
}

// ---- Engagement panels and the closing screens ----

class SmallScreensTest : public uitest::TitleMenusTest {};

TEST_F(SmallScreensTest, TheEngagePromptSoundsOncePerChangeAndFadesWithTheState) {
  slotPlatform->engagement = Platform::EngagementStates::NotEngaged;
  engine::SceneObject& object = engine::SceneObject::Create("EngagePrompt");
  auto& group = object.AddComponent<engine::UiCanvasGroup>();
  // Alpha starts at 0, so the prompt has to fade in. The state it first sees does not count as a
  // change, and neither sound plays.
  group.alpha = 0.0f;
  auto& panel = object.AddComponent<EngagementPromptPanel>();
  panel.canvasGroup = engine::Ref<engine::UiCanvasGroup>(&group);
  panel.fadeRate = 2.0f;
  panel.flashAnimator = engine::Ref<engine::StateAnimator>(&Animator(object, "Flash"));
  Frames(40, Step);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(Played("Submit"), 0);
  EXPECT_EQ(Played("Cancel"), 0);

  slotPlatform->engagement = Platform::EngagementStates::Engaged;
  // Five frames are enough for the sound and the flash. The forty after them show that the sound
  // is not repeated while the state holds, and that the prompt has faded out.
  Frames(5, Step);
  EXPECT_EQ(Played("Submit"), 1);
  EXPECT_TRUE(panel.flashAnimator->GetBool("Flash"));
  Frames(40, Step);
  EXPECT_EQ(Played("Submit"), 1);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);

  slotPlatform->engagement = Platform::EngagementStates::NotEngaged;
  Frames(40, Step);
  EXPECT_EQ(Played("Cancel"), 1);
  EXPECT_EQ(Played("Submit"), 1);
}

TEST_F(SmallScreensTest, APlatformThatNeedNotDisplayTheUserShowsAnInvisiblePanel) {
  engine::SceneObject& object = engine::SceneObject::Create("UserPanel");
  auto& group = object.AddComponent<engine::UiCanvasGroup>();
  auto& name = Child<engine::UiText>(object, "Name");
  auto& panel = object.AddComponent<EngagedUserPanel>();
  panel.canvasGroup = engine::Ref<engine::UiCanvasGroup>(&group);
  panel.displayNameText = engine::Ref<engine::UiText>(&name);
  Frames(2, Step);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(name.Enabled());
  // Done at start: the panel switches itself off.
  EXPECT_FALSE(panel.Enabled());
}

TEST_F(SmallScreensTest, TheProgressNoteFollowsWhetherTheUserIsSaved) {
  for (const bool allowed : {true, false}) {
    slotPlatform->savingAllowed = allowed;
    engine::SceneObject& object = engine::SceneObject::Create("Note");
    object.SetActive(false);
    auto& group = object.AddComponent<engine::UiCanvasGroup>();
    // 0.5 is neither expected result, so both rounds prove that the panel wrote the alpha. No
    // frames are run, so it has to happen during activation, after the reference is wired.
    group.alpha = 0.5f;
    object.AddComponent<ProgressSaveMessagePanel>().canvasGroup = engine::Ref<engine::UiCanvasGroup>(&group);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha, allowed ? 1.0f : 0.0f) << allowed;
  }
}

TEST_F(SmallScreensTest, RemoteSwitchesTurnObjectsOffAndOn) {
  engine::SceneObject& object = engine::SceneObject::Create("Switched");
  auto& self = object.AddComponent<RemoteDisable>();
  engine::SceneObject& target = engine::SceneObject::Create("Child");
  auto& childSwitch = object.AddComponent<RemoteDisableChild>();
  childSwitch.child = engine::Ref<engine::SceneObject>(&target);
  // The child switch is tried first, because the other one turns off the object that carries them
  // both.
  childSwitch.RemoteDisableObject();
  EXPECT_FALSE(target.OwnActive());
  childSwitch.RemoteEnableObject();
  EXPECT_TRUE(target.OwnActive());
  self.RemoteDisableObject();
  EXPECT_FALSE(object.OwnActive());
}

TEST_F(SmallScreensTest, TheClosingPromptIgnoresPressesBeforeItsDelayAndTakesTheFirstOnly) {
  engine::SceneObject& object = engine::SceneObject::Create("BetaEnd");
  auto& prompt = object.AddComponent<BetaEndPrompt>();
  prompt.delayDuration = 1.0f;
  engine::SceneObject& fadeObject = engine::SceneObject::Create("BlackFade");
  auto& fade = fadeObject.AddComponent<SimpleSpriteFade>();
  fade.fadeDuration = 0.5f;
  prompt.blackFade = engine::Ref<SimpleSpriteFade>(&fade);
  Frames(1, Step);
  // Held through the delay: nothing happens until it has passed.
  engine::InputScript::Press(engine::Key::Return);
  Frames(40, Step);
  // `canEnd` is false before the delay has passed and also after a press has been taken, so
  // `fadingIn` is what tells the two apart.
  EXPECT_FALSE(prompt.canEnd);
  EXPECT_FALSE(fade.fadingIn);
  // With a delay of one second, the 41 frames so far were too few and 61 are enough. The key is
  // still down, and no new press is needed.
  Frames(20, Step);
  EXPECT_TRUE(fade.fadingIn);
  EXPECT_FALSE(prompt.canEnd);
  // Later presses find the prompt closed.
  engine::InputScript::Release(engine::Key::Return);
  // The frames between release and press let the prompt see the key up, so the second press is a
  // separate one.
  Frames(2, Step);
  engine::InputScript::Press(engine::Key::Return);
  Frames(2, Step);
  EXPECT_FALSE(prompt.canEnd);
  // Scripted input is static, so the key is let go to keep it from being down in the next test.
  engine::InputScript::Release(engine::Key::Return);
}

TEST_F(SmallScreensTest, TheCompletionScreenCountsCompletionBeforeShowingIt) {
  PlayerData& data = *manager->playerData;
  // 99 is there to be overwritten: without a fresh count, the screen would show "99%".
  data.completionPercentage = 99.0f;
  // 3725 seconds are 3600 + 2 * 60 + 5. Minutes and seconds are padded to two digits, while the
  // hour is not.
  data.playTime = 3725.0f;
  engine::SceneObject& object = engine::SceneObject::Create("Completion");
  auto& screen = object.AddComponent<GameCompletionScreen>();
  screen.percentageNumber = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "Percent"));
  screen.playTimeNumber = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "Time"));
  Frames(1, Step);
  // A fresh record counts to 0, whatever it held before.
  EXPECT_EQ(screen.percentageNumber->text, "0%");
  EXPECT_EQ(screen.playTimeNumber->text, "1h 02m 05s");
}

}  // namespace
