/*
 * Runs the StartManager boot flow against a platform whose states the tests switch, and checks
 * when the fetched Menu_Title scene may activate. The boot passes the language choice, then the
 * shared-data mount, then the preference load, so a test holds it at one gate by leaving that gate
 * closed. Results are read from the active scene, the log and the stored GameLangSet value.
 * Objects of the boot scene, the manager included, must be read before the title replaces it. A
 * second fixture adds language sheets on disk to follow a picked language into texts, fonts and
 * logos.
 */
#include "flow/StartManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiCanvasGroup.h"
#include "persistence/Stores/ISharedData.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/flow/GameManagerFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/localisation/ChangeFontByLanguage.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/LogoLanguage.h"

namespace flowtest {
namespace {

// The desktop platform with mount, preference and language-selection states the test sets,
// recording the scene-load states it is told.
class BootPlatform : public EngagementPlatform {
 public:
  // With these defaults the mount is no obstacle and the platform asks for a language, so an
  // untouched boot with a panel stops at the language choice.
  bool sharedDataMounted = true;
  bool showLanguageSelect = true;
  // Pairs of in progress and high priority in call order: front is the first report, back the
  // latest.
  std::vector<std::pair<bool, bool>> loadStates;
  bool IsSharedDataMounted() const override { return sharedDataMounted; }
  bool ShowLanguageSelect() const override { return showLanguageSelect; }
  void SetSceneLoadState(bool isInProgress, bool isHighPriority) override {
    loadStates.emplace_back(isInProgress, isHighPriority);
    // Still passed on, so recording does not replace what the base platform does with the state.
    EngagementPlatform::SetSceneLoadState(isInProgress, isHighPriority);
  }
};

class StartManagerTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    boot = &engine::SceneObject::Create("BootPlatform").AddComponent<BootPlatform>();
    // Tests read boot after the title has replaced the boot scene, for example its last load
    // state, so its object must survive the load.
    boot->Object().KeepAcrossLoads();
    boot->BecomeCurrent();
    engine::Scenes::Register("Menu_Title", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Title"); });
    EnterScene("Pre_Menu_Intro");
  }

  // Without the panels, languageSelect and languageConfirm stay unset. With them, both start
  // inactive, so a panel found active was opened by the manager.
  StartManager& MakeStartManager(bool withLanguagePanel) {
    engine::SceneObject& object = engine::SceneObject::Create("_StartManager");
    StartManager& start = object.AddComponent<StartManager>();
    if (withLanguagePanel) {
      engine::SceneObject& panel = engine::SceneObject::Create("LanguageSelect");
      panel.SetActive(false);
      start.languageSelect = engine::Ref<engine::UiCanvasGroup>(&panel.AddComponent<engine::UiCanvasGroup>());
      engine::SceneObject& confirm = engine::SceneObject::Create("LanguageConfirm");
      confirm.SetActive(false);
      start.languageConfirm = engine::Ref<engine::UiCanvasGroup>(&confirm.AddComponent<engine::UiCanvasGroup>());
    }
    return start;
  }

  static bool TitleActive() { return engine::Scenes::Active().Name() == "Menu_Title"; }

  BootPlatform* boot = nullptr;
};

TEST_F(StartManagerTest, TitleWaitsForMountThenPreferencesAndNeverActivatesEarly) {
  // Unloaded preferences read as no language chosen: this platform does not ask for one.
  boot->showLanguageSelect = false;
  boot->sharedDataMounted = false;
  boot->preferencesLoaded = false;
  MakeStartManager(true);
  Frames(10, 0.1);
  EXPECT_FALSE(TitleActive()) << "the fetched title is held";
  ASSERT_FALSE(boot->loadStates.empty());
  EXPECT_EQ(boot->loadStates.front(), std::make_pair(true, false));
  EXPECT_FALSE(log.Contains("Waiting for PlayerPrefs load...")) << "the mount is awaited first";

  boot->sharedDataMounted = true;
  Frames(10, 0.1);
  EXPECT_FALSE(TitleActive());
  // The texts are counted because Contains could not tell one entry from ten, and the boot has
  // just had ten frames in which to wait.
  const std::vector<std::string> infos = log.Texts(engine::LogLevel::Info);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Waiting for PlayerPrefs load..."), 1)
      << "logged on the first waiting frame only";

  boot->preferencesLoaded = true;
  Frames(4, 0.1);
  EXPECT_TRUE(TitleActive());
  EXPECT_TRUE(log.Contains("Finished waiting for PlayerPrefs load."));
  EXPECT_FALSE(log.Contains("Didn't need to wait for PlayerPrefs load."));
  // The load is reported as in progress at both ends; the priority flag is what changed, from
  // false in the first report to true in the last.
  EXPECT_EQ(boot->loadStates.back(), std::make_pair(true, true));
  EXPECT_EQ(engine::World::FindByName("_StartManager"), nullptr) << "the title replaced the boot scene";
}

TEST_F(StartManagerTest, LoadedPreferencesNeedNoWait) {
  // A stored choice takes the boot past the language step although this platform asks for a
  // language.
  boot->LocalSharedData().SetInt("GameLangSet", 1);
  MakeStartManager(true);
  Frames(4, 0.1);
  EXPECT_TRUE(TitleActive());
  EXPECT_TRUE(log.Contains("Didn't need to wait for PlayerPrefs load."));
  EXPECT_FALSE(log.Contains("Waiting for PlayerPrefs load..."));
  EXPECT_FALSE(log.Contains("Finished waiting for PlayerPrefs load."));
}

TEST_F(StartManagerTest, StoredChoiceOrAPlatformThatDoesNotAskSkipsTheLanguagePanel) {
  struct Case {
    const char* name;
    bool stored;
    bool platformAsks;
  };
  // Each case removes one of the two conditions for showing the panel: the first has a choice
  // stored, the second has a platform that does not ask.
  for (const Case& c : {Case{"stored choice", true, true}, Case{"platform does not ask", false, false}}) {
    SCOPED_TRACE(c.name);
    // The first case ends in the title scene, so every case enters a boot scene of its own.
    EnterScene(std::string("Pre_Menu_Intro_") + c.name);
    boot->showLanguageSelect = c.platformAsks;
    if (c.stored) boot->LocalSharedData().SetInt("GameLangSet", 1);
    else boot->LocalSharedData().DeleteKey("GameLangSet");
    StartManager& start = MakeStartManager(true);
    boot->sharedDataMounted = false;  // holds the boot after the language step
    Frames(5, 0.1);
    EXPECT_FALSE(start.languageSelect->Object().OwnActive()) << "the panel is not shown";
    boot->sharedDataMounted = true;
    Frames(3, 0.1);
    EXPECT_TRUE(TitleActive());
  }
}

TEST_F(StartManagerTest, FirstStartWaitsForAConfirmedLanguageAndStoresIt) {
  StartManager& start = MakeStartManager(true);
  engine::UiCanvasGroup* panel = start.languageSelect.Get();
  Frames(1, 0.1);
  ASSERT_TRUE(panel->Object().OwnActive());
  // Three seconds, enough for the panel to fade in fully, and for a boot that did not wait to
  // reach the title.
  Frames(30, 0.1);
  EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
  EXPECT_FALSE(TitleActive()) << "no title before a language is confirmed";

  // Picked, then cancelled: the confirmation panel fades out and the boot keeps waiting.
  start.SetLanguage("EN");
  EXPECT_TRUE(start.languageConfirm->Object().OwnActive());
  start.CancelLanguage();
  Frames(5, 0.1);
  EXPECT_FALSE(start.languageConfirm->Object().OwnActive());
  EXPECT_FALSE(start.confirmedLanguage);
  EXPECT_FALSE(TitleActive());
  // Cancelling stores nothing, so CheckIsLanguageSet would still report that no language is set.
  EXPECT_FALSE(boot->LocalSharedData().HasKey("GameLangSet"));

  start.SetLanguage("EN");
  start.ConfirmLanguage();
  EXPECT_TRUE(start.confirmedLanguage);
  // The choice is stored inside ConfirmLanguage itself, before a frame runs and before the panel
  // has faded out.
  EXPECT_EQ(boot->LocalSharedData().GetInt("GameLangSet", 0), 1);
  EXPECT_TRUE(start.CheckIsLanguageSet());
  Frames(30, 0.1);
  EXPECT_TRUE(TitleActive()) << "the panel faded out and the boot went on";
}

TEST_F(StartManagerTest, LanguageSetNeedsLoadedPreferencesAndAValueAboveZero) {
  StartManager& start = MakeStartManager(false);
  EXPECT_FALSE(start.CheckIsLanguageSet());
  boot->LocalSharedData().SetInt("GameLangSet", 0);
  EXPECT_FALSE(start.CheckIsLanguageSet());
  // Two rather than one shows that the test is for a value above zero, not for exactly one.
  boot->LocalSharedData().SetInt("GameLangSet", 2);
  EXPECT_TRUE(start.CheckIsLanguageSet());
  // The stored value is still 2, so the false result comes from the unloaded preferences alone.
  boot->preferencesLoaded = false;
  EXPECT_FALSE(start.CheckIsLanguageSet());
}

TEST_F(StartManagerTest, ControllerPictureByPlatform) {
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(8, 8);
  // Each call makes a new sprite over the shared texture, so comparing pointers tells the Windows
  // picture from the Mac one.
  auto picture = [&texture] {
    return engine::Asset<engine::Sprite>(
        engine::Sprite::Create(engine::Asset<engine::Texture>(texture), engine::Rect{0, 0, 8, 8}));
  };
  StartManager& start = MakeStartManager(false);
  start.winController = picture();
  start.osxController = picture();
  struct Case {
    engine::PlatformId platform;
    const engine::Asset<engine::Sprite>* expected;  // null: none
  };
  // Linux shares the Windows picture, while Android and the Switch console get none.
  const Case cases[] = {{engine::PlatformId::MacEditor, &start.osxController},
                        {engine::PlatformId::MacPlayer, &start.osxController},
                        {engine::PlatformId::WindowsPlayer, &start.winController},
                        {engine::PlatformId::WindowsEditor, &start.winController},
                        {engine::PlatformId::LinuxPlayer, &start.winController},
                        {engine::PlatformId::LinuxEditor, &start.winController},
                        {engine::PlatformId::Android, nullptr},
                        {engine::PlatformId::SwitchConsole, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::PlatformName(c.platform)));
    const engine::Asset<engine::Sprite> chosen = start.GetControllerSpriteForPlatform(c.platform);
    if (c.expected == nullptr) {
      EXPECT_EQ(chosen.Get(), nullptr);
    } else {
      EXPECT_EQ(chosen.Get(), c.expected->Get());
    }
  }

  // On Android the picture is cleared when the boot starts.
  engine::SpriteDraw& draw = engine::SceneObject::Create("Controller").AddComponent<engine::SpriteDraw>();
  draw.sprite = picture();
  start.controllerImage = engine::Ref<engine::SpriteDraw>(&draw);
  // Set before the manager's first frame, so the boot start sees Android and not the machine the
  // test runs on.
  start.platform = engine::PlatformId::Android;
  boot->LocalSharedData().SetInt("GameLangSet", 1);
  boot->sharedDataMounted = false;  // keeps the boot scene
  Frames(1, 0.1);
  EXPECT_EQ(draw.sprite.Get(), nullptr);
}

TEST_F(StartManagerTest, SwitchToMenuSceneLetsOnlyItsOwnHeldLoadGo) {
  StartManager& start = MakeStartManager(false);
  start.verboseMode = true;
  // No frame has run, so loadop is still empty here: the call logs its line and must cope without
  // a load to release.
  start.SwitchToMenuScene();
  EXPECT_TRUE(log.Contains("Switching Scenes"));
  start.loadop = engine::Scenes::LoadAsync("Menu_Title");
  // Holds the load as the boot does; the second call has to set this flag back to true for the
  // scene to activate.
  start.loadop->allowActivation = false;
  start.SwitchToMenuScene();
  EXPECT_TRUE(start.loadop->allowActivation);
}

// English and Russian sheets in a data folder of the test's own.
class StartManagerLanguageTest : public StartManagerTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = StartManagerTest::Config();
    config.dataFolder = data.Path();
    return config;
  }

  void SetUp() override {
    // The files are written before the base set-up runs, so they are in place when the engine
    // starts with this data folder.
    data.Write("resources/LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    // With the system language turned off, the default is EN whatever language the test machine
    // uses.
    data.Write("resources/Languages/LocalizationSettings.json",
               R"({"sheetTitles": ["MainMenu"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    // Gives EN_MainMenu.txt and RU_MainMenu.txt, whose TITLE entries read "title EN" and "title
    // RU", so a text shows which sheet it came from.
    for (const char* code : {"EN", "RU"}) {
      data.Write("resources/Languages/" + std::string(code) + "_MainMenu.txt",
                 localisationtest::Encipher(localisationtest::Document({{"TITLE", "title " + std::string(code)}})));
    }
    StartManagerTest::SetUp();
  }

  testsupport::DataFolder data{"start-language"};
};

TEST_F(StartManagerLanguageTest, APickedLanguageReachesFontsTextsAndLogosOfTheBootScene) {
  ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
  StartManager& start = MakeStartManager(true);

  // Created inactive, so the text and logo components have their fields set before SetActive(true)
  // wakes them.
  engine::SceneObject& field = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Prompt", false);
  // Being a child of the manager makes this one of its own texts. The area title below has no such
  // parent, so its font change shows that the refresh reaches beyond the manager's children.
  field.Transform().SetParent(&start.Object().Transform());
  auto& text = field.AddComponent<engine::UiText>();
  auto& autoText = field.AddComponent<AutoLocalizeTextUI>();
  autoText.textField = engine::Ref<engine::UiText>(&text);
  autoText.sheetTitle = "MainMenu";
  autoText.textKey = "TITLE";
  auto& image = field.AddComponent<engine::UiImage>();
  auto& logo = field.AddComponent<LogoLanguage>();
  logo.uiImage = engine::Ref<engine::UiImage>(&image);
  logo.setNativeSize = false;
  auto english = engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0.0f, 0.0f, 4.0f, 4.0f));
  // The Russian logo is left unset on purpose of the last check, where the English sprite must
  // stay in use.
  logo.englishSprite = english;
  field.SetActive(true);

  engine::SceneObject& title = engine::SceneObject::Create("Area Title");
  auto& label = title.AddComponent<engine::TextLabel>();
  label.fontSize = 40.0f;
  auto& font = title.AddComponent<ChangeFontByLanguage>();
  auto russian = engine::FontAsset::Create("Russian");
  font.fontRU = russian;
  font.fontScaleLangType = ChangeFontByLanguage::FontScaleLangTypes::AreaName;
  Frames(1, 0.1);
  // Fixes the English starting point; without it the later check could not show that the text
  // changed.
  ASSERT_EQ(text.text, "title EN");

  // The checks follow with no frame and no ConfirmLanguage between, so picking a language must
  // apply it at once.
  start.SetLanguage("RU");
  EXPECT_EQ(text.text, "title RU") << "the boot flow refreshes its own localised texts";
  EXPECT_EQ(label.font.Get(), russian.get()) << "and every font component in the scene";
  // Down from the 40 set above, for the AreaName type in Russian.
  EXPECT_FLOAT_EQ(label.fontSize, 2.8f);
  EXPECT_EQ(image.sprite.Get(), english.get()) << "no Russian logo: the English one";
}

// A first start that asks for no language still reaches the title with one loaded: its texts
// are looked up as soon as the main menu shows.
TEST_F(StartManagerLanguageTest, AFirstStartWithoutTheLanguagePanelLoadsTheDefaultLanguage) {
  boot->LocalSharedData().DeleteKey("GameLangSet");
  // The platform still asks for a language here; it is the missing panel that lets the boot go on
  // without a choice.
  MakeStartManager(false);
  Frames(4, 0.1);
  EXPECT_TRUE(TitleActive());
  // EN comes from defaultLangCode in the settings file, as nothing was picked or stored.
  EXPECT_EQ(Tolvane::Localization::Language::CurrentLanguage(), Tolvane::Localization::LanguageCode::EN);
  EXPECT_EQ(Tolvane::Localization::Language::Get("TITLE", "MainMenu"), "title EN");
  // Checked after the lookup above, so a complaint raised by that Get would be caught as well.
  EXPECT_FALSE(log.Contains("The sheet with title \"MainMenu\" does not exist!"));
}

}  // namespace
}  // namespace flowtest
