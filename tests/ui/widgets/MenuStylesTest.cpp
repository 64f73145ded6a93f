// The title's menu styles: the stored choice, unlocks, the title logo and the pack previews.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/platform/App.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiText.h"
#include "persistence/GameConfig.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/widgets/CancelActions.h"
#include "ui/widgets/ContentPackDetailsUI.h"
#include "ui/widgets/MenuStyleSetting.h"
#include "ui/widgets/MenuStyleTitle.h"
#include "ui/widgets/MenuStyleUnlock.h"
#include "ui/widgets/MenuStyleUnlockAction.h"
#include "ui/widgets/MenuStyles.h"

namespace {

using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// Drives the title's menu styles through whole frames and reads back what a player would notice:
// which style object is on, the black overlay, the sound levels and the logo. State passes through
// two stores: the local one holds lastVersion and the pending unlockedMenuStyle, the roaming one
// holds menuStyle and a record for an unlocked key. MakeStyles fills a style set while its root is
// off, then switches it on, and the tests run frames before they look, because a switch changes
// CurrentStyle at once but the shown object later. The current language is static state, so the
// teardown puts it back.
constexpr const char* Version = "1.2.0.0";

class MenuStylesTest : public uitest::MenuWidgetsTest {
 protected:
  void TearDown() override {
    // The language outlives the test object, so without this line the French set by the logo tests
    // would still be current in the next test of the same process.
    Language::_currentLanguage = LanguageCode::N;
    MenuWidgetsTest::TearDown();
  }

  // Read here for lastVersion and unlockedMenuStyle, the key waiting for the next load of the
  // title.
  static ISharedData& Local() { return Platform::Current()->LocalSharedData(); }
  // Read here for menuStyle and for the unlock records, which hold 1 under the unlock key itself.
  static ISharedData& Roaming() { return Platform::Current()->RoamingSharedData(); }

  // Three styles, each with one sound at 0.8, a black sprite and a logo; set up as the title
  // scene hands them over, and started.
  MenuStyles& MakeStyles(std::vector<MenuStyles::StyleSettingsPlatform> platforms = {},
                         const std::vector<std::string>& unlockKeys = {"", "", ""}) {
    engine::SceneObject& root = engine::SceneObject::Create("MenuStyles");
    // Off while the fields are filled, so the first steps of the component find the styles, the
    // default and the platform list complete once the root goes on.
    root.SetActive(false);
    auto& menuStyles = root.AddComponent<MenuStyles>();
    // The number of styles follows the number of unlock keys, so a caller that passes other keys
    // still passes three to get the indices 0 to 2.
    for (size_t i = 0; i < unlockKeys.size(); ++i) {
      engine::SceneObject& object = engine::SceneObject::Create("Style" + std::to_string(i));
      object.Transform().SetParent(&root.Transform(), false);
      auto& sound = object.AddComponent<engine::SoundSource>();
      // The full level the fade checks measure against: a style that has finished fading in must
      // be back at exactly this value.
      sound.volume = 0.8f;
      MenuStyles::MenuStyle style;
      style.displayName = "Style " + std::to_string(i);
      style.styleObject = engine::Ref<engine::SceneObject>(&object);
      // Equal to the list index, so style 1 asks the title for sprite set 1.
      style.titleIndex = static_cast<int>(i);
      style.unlockKey = unlockKeys[i];
      menuStyles.styles.push_back(style);
    }
    engine::SceneObject& black = engine::SceneObject::Create("Black");
    black.Transform().SetParent(&root.Transform(), false);
    auto& blackSprite = black.AddComponent<engine::SpriteDraw>();
    // Starts opaque, so a later alpha of 0 proves that the start of the styles cleared it.
    blackSprite.color.a = 1.0f;
    menuStyles.blackSolid = engine::Ref<engine::SpriteDraw>(&blackSprite);
    menuStyles.StyleDefault = MenuStyles::StyleSettings{0, Version};
    menuStyles.StylePlatforms = std::move(platforms);
    root.SetActive(true);
    return menuStyles;
  }

  // Index of the style whose object is on, -1 for none.
  static int Shown(const MenuStyles& menuStyles) {
    int shown = -1;
    for (size_t i = 0; i < menuStyles.styles.size(); ++i) {
      // The first active object gives its index and a second one turns the result into -2, where
      // it stays. With objects 0 and 2 on, the value goes -1, 0, -2, so two styles shown together
      // can't pass for a valid index.
      if (menuStyles.styles[i].styleObject->OwnActive()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
  }

  static engine::SoundSource& Sound(const MenuStyles& menuStyles, int index) {
    // The index is not checked, and the style's object must carry a sound, as those from
    // MakeStyles do.
    return *menuStyles.styles[static_cast<size_t>(index)].styleObject->Get<engine::SoundSource>();
  }

  std::shared_ptr<engine::Sprite> MakeSprite() {
    if (!texture) texture = engine::Texture::Create(4, 4);
    // The list keeps a share of the sprite until the test object goes, so the raw pointers
    // compared in the logo cases stay valid.
    sprites.push_back(engine::Sprite::Create(texture, {0, 0, 4, 4}));
    return sprites.back();
  }

  std::shared_ptr<engine::Texture> texture;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(MenuStylesTest, AStoredStyleCountsOnlyUnderTheVersionItWasSavedWith) {
  struct Case {
    const char* name;
    const char* lastVersion;  // null: never saved
    int stored;
    bool platformEntry;
    int expected;
  };
  const Case cases[] = {
      {"same version", Version, 2, false, 2},
      {"older version", "1.1.0.0", 2, false, 0},
      {"never saved", nullptr, 2, false, 0},
      {"the platform's own default", nullptr, 2, true, 1},
      {"same version over the platform's default", Version, 2, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Local().DeleteAll();
    Roaming().DeleteAll();
    if (c.lastVersion != nullptr) Local().SetString("lastVersion", c.lastVersion);
    Roaming().SetInt("menuStyle", c.stored);
    std::vector<MenuStyles::StyleSettingsPlatform> platforms;
    // The entry names the platform the test runs on and style 1. The stored choice is 2 and the
    // general default 0, so the resulting number tells which of the three sources won.
    if (c.platformEntry) platforms.push_back({engine::App::Platform(), {1, Version}});
    MenuStyles& menuStyles = MakeStyles(platforms);
    Frames(3, Step);
    EXPECT_EQ(menuStyles.CurrentStyle(), c.expected);
    EXPECT_EQ(Shown(menuStyles), c.expected);
    // What is shown is saved under the current version.
    EXPECT_EQ(Local().GetString("lastVersion", ""), Version);
    // A rejected choice is overwritten too: in the "older version" case menuStyle goes in as 2 and
    // comes out as 0.
    EXPECT_EQ(Roaming().GetInt("menuStyle", -1), c.expected);
    // Destroyed at once, not at the end of a frame, so two style sets never run side by side when
    // the next round builds its own.
    engine::DestroyNow(menuStyles.Object());
  }
}

TEST_F(MenuStylesTest, AStoredIndexOutsideTheListIsReportedAndChangesNothing) {
  // The version has to match, or the stored index would be dropped for its age before its range
  // mattered.
  Local().SetString("lastVersion", Version);
  Roaming().SetInt("menuStyle", 7);
  MenuStyles& menuStyles = MakeStyles();
  Frames(3, Step);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Menu Style \"7\" is out of bounds."}));
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);
  // The 7 stays in the store: a refused index ends the load without the save that follows a normal
  // start.
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 7);

  // The lower end of the range. The count of 2 below includes the message from the start.
  menuStyles.SetStyle(-1, false, true);
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(MenuStylesTest, AnUnlockSwitchesTheTitleOnceAndIsConsumed) {
  // An unlock writes twice: the pending key that the title takes at its next load, and the lasting
  // record that makes later unlocks of the same key do nothing.
  MenuStyleUnlock::Unlock("steelSoulMenu");
  EXPECT_EQ(Local().GetString("unlockedMenuStyle", ""), "steelSoulMenu");
  EXPECT_EQ(Roaming().GetInt("steelSoulMenu", 0), 1);
  // Taken once: a second unlock of the same key records nothing.
  Local().DeleteKey("unlockedMenuStyle");
  MenuStyleUnlock::Unlock("steelSoulMenu");
  EXPECT_FALSE(Local().HasKey("unlockedMenuStyle"));
  MenuStyleUnlock::Unlock("");
  EXPECT_FALSE(Local().HasKey("unlockedMenuStyle"));

  // With the record still at 1 the next unlock would do nothing and the title would start on its
  // default. Back at 0, the key counts as new and becomes pending again.
  Roaming().SetInt("steelSoulMenu", 0);
  MenuStyleUnlock::Unlock("steelSoulMenu");
  MenuStyles& menuStyles = MakeStyles({}, {"", "", "steelSoulMenu"});
  Frames(3, Step);
  EXPECT_EQ(menuStyles.CurrentStyle(), 2);
  EXPECT_EQ(Shown(menuStyles), 2);
  EXPECT_FALSE(Local().HasKey("unlockedMenuStyle"));
  // The switch caused by an unlock is saved like a choice of the user, so the style survives the
  // next start without the pending key.
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 2);

  // The user picks another style; the consumed unlock does not pull the title back.
  menuStyles.SetStyle(1, false, true);
  // Loads from the stores again. The pending key is gone by now, so the saved 1 decides and style
  // 2 does not return.
  menuStyles.LoadStyle(false, false);
  Frames(2, Step);
  EXPECT_EQ(Shown(menuStyles), 1);

  // An unknown key is consumed and ignored.
  Local().SetString("unlockedMenuStyle", "noSuchStyle");
  menuStyles.LoadStyle(false, false);
  Frames(2, Step);
  EXPECT_FALSE(Local().HasKey("unlockedMenuStyle"));
  EXPECT_EQ(Shown(menuStyles), 1);
  // Each switch asks for the camera hub, which this title has not; nothing else is reported.
  for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
    EXPECT_EQ(text, "Couldn't find GameCameras, make sure one exists in the scene.");
  }
}

TEST_F(MenuStylesTest, AvailabilityFollowsTheEnabledFlagTheUnlockRecordAndTheConfiguration) {
  GameConfig config;
  // The manager refers to a configuration that lives on this function's stack, so the reference is
  // cleared at the end, before the object goes.
  manager->gameConfig = engine::Ref<GameConfig>(&config);
  struct Case {
    bool enabled;
    const char* unlockKey;
    int record;
    bool unlockAll;
    bool available;
  };
  // The switched-off flag beats everything: "locked" with record 1 and unlockAll set is still
  // unavailable. For an enabled style either the record or unlockAll is enough, as the two rows
  // with one of them set show.
  const Case cases[] = {
      {true, "", 0, false, true},          {false, "", 0, false, false},       {true, "locked", 0, false, false},
      {true, "locked", 1, false, true},    {true, "locked", 0, true, true},    {false, "locked", 1, true, false},
      {false, "locked", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unlockKey) + (c.enabled ? " enabled" : " disabled") + (c.unlockAll ? " all" : ""));
    config.unlockAllMenuStyles = c.unlockAll;
    Roaming().SetInt("locked", c.record);
    MenuStyles::MenuStyle style;
    style.enabled = c.enabled;
    style.unlockKey = c.unlockKey;
    EXPECT_EQ(style.IsAvailable(), c.available);
  }
  manager->gameConfig = {};
}

TEST_F(MenuStylesTest, AnAchievementUnlocksItsStyleAtTheTitleAndRecordsItsKeyEvenWhenEmpty) {
  // Pushed before the styles exist, so the unlock is already waiting when they start.
  Platform::Current()->PushAchievementUnlock("ACH_STYLE_A");
  engine::SceneObject& root = engine::SceneObject::Create("MenuStyles");
  root.SetActive(false);
  auto& menuStyles = root.AddComponent<MenuStyles>();
  MenuStyles::MenuStyle plain;
  MenuStyles::MenuStyle earned;
  earned.displayName = "Style_A";
  earned.unlockKey = "styleAMenu";
  // The pushed achievement is second in the list, so one match anywhere is enough, and the log
  // names the key that matched.
  earned.achievementKeys = {"ACH_OTHER", "ACH_STYLE_A"};
  // A switched-off style without a key is unlocked the same way, record and all.
  MenuStyles::MenuStyle keyless;
  keyless.enabled = false;
  keyless.displayName = "Style_B";
  keyless.achievementKeys = {"ACH_STYLE_A"};
  // The list holds copies. The checks below therefore read menuStyles.styles, as the local objects
  // never see the unlock.
  menuStyles.styles = {plain, earned, keyless};
  ASSERT_FALSE(Roaming().HasKey(""));
  root.SetActive(true);
  Frames(2, Step);
  EXPECT_TRUE(menuStyles.styles[1].IsAvailable());
  EXPECT_EQ(Roaming().GetInt("styleAMenu", 0), 1);
  // The unlock has to set this flag itself, since a switched-off style stays unavailable whatever
  // its record says.
  EXPECT_TRUE(menuStyles.styles[2].enabled);
  EXPECT_TRUE(menuStyles.styles[2].IsAvailable());
  EXPECT_EQ(Roaming().GetInt("", 0), 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Unlocked menu style: Style_A with achievement: ACH_STYLE_A",
                                      "Unlocked menu style: Style_B with achievement: ACH_STYLE_A"}));
}

TEST_F(MenuStylesTest, APermadeathGameAlsoUnlocksItsOwnStyle) {
  for (int permadeath : {0, 1}) {
    SCOPED_TRACE(permadeath);
    // A record left from the first round would turn the second round's unlock of endingMenu into a
    // no-op, and the check for 1 would pass on the old value.
    Local().DeleteAll();
    Roaming().DeleteAll();
    manager->playerData->SetInt("permadeathMode", permadeath);
    engine::SceneObject& object = engine::SceneObject::Create("Ending");
    // The component is already on an active object, but it acts in the next frame, so the key set
    // here is in time.
    object.AddComponent<MenuStyleUnlock>().unlockKey = "endingMenu";
    Frames(1, Step);
    EXPECT_EQ(Roaming().GetInt("endingMenu", 0), 1);
    EXPECT_EQ(Roaming().GetInt("steelSoulMenu", 0), permadeath);
    // Both keys get a record in a permadeath game, but there is one pending slot. It ends up with
    // steelSoulMenu, so that style is the one the title switches to.
    EXPECT_EQ(Local().GetString("unlockedMenuStyle", ""), permadeath == 1 ? "steelSoulMenu" : "endingMenu");
    engine::DestroyNow(object);
  }
}

TEST_F(MenuStylesTest, TheLogoFollowsTheLanguageAndThePlatformList) {
  engine::SceneObject& object = engine::SceneObject::Create("Title");
  auto& logo = object.AddComponent<engine::SpriteDraw>();
  auto& title = object.AddComponent<MenuStyleTitle>();
  title.Title = engine::Ref<engine::SpriteDraw>(&logo);
  const auto fallback = MakeSprite();
  title.DefaultTitleSprite.Default = fallback;
  MenuStyleTitle::TitleSpriteCollection dressed;
  // Lists the running platform, so this set may be used until the list is changed further down.
  dressed.PlatformWhitelist = {engine::App::Platform()};
  const auto dressedDefault = MakeSprite();
  const auto french = MakeSprite();
  const auto brazilian = MakeSprite();
  dressed.Default = dressedDefault;
  dressed.French = french;
  dressed.BrazilianPT = brazilian;
  title.TitleSprites = {dressed};

  struct Case {
    LanguageCode language;
    int index;
    engine::Sprite* expected;
  };
  // The language picks a sprite within the set, and both Portuguese codes share one. An index
  // outside the one-entry list, 5 or -1, leaves the set altogether: French at 5 gives the
  // fallback, not the French sprite.
  const Case cases[] = {
      {LanguageCode::DE, 0, dressedDefault.get()}, {LanguageCode::EN, 0, dressedDefault.get()},
      {LanguageCode::FR, 0, french.get()},         {LanguageCode::PT_BR, 0, brazilian.get()},
      {LanguageCode::PT, 0, brazilian.get()},      {LanguageCode::JA, 0, dressedDefault.get()},  // no sprite: default
      {LanguageCode::FR, 5, fallback.get()},       {LanguageCode::EN, -1, fallback.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.language)) + " at " + std::to_string(c.index));
    Language::_currentLanguage = c.language;
    // The language is read during this call, so it has to be set first.
    title.SetTitle(c.index);
    EXPECT_EQ(logo.sprite.Get(), c.expected);
  }

  // A set for other platforms only falls back to the default set.
  title.TitleSprites[0].PlatformWhitelist = {engine::App::Platform() == engine::PlatformId::Android
                                                 ? engine::PlatformId::XboxConsole
                                                 : engine::PlatformId::Android};
  Language::_currentLanguage = LanguageCode::FR;
  // Index 0 is valid and the set has a French sprite, so the platform list alone causes the
  // fallback.
  title.SetTitle(0);
  EXPECT_EQ(logo.sprite.Get(), fallback.get());
}

TEST_F(MenuStylesTest, ASwitchFadesThroughBlackAndHandsTheSoundsOver) {
  MenuStyles& menuStyles = MakeStyles();
  Frames(3, Step);
  ASSERT_EQ(Shown(menuStyles), 0);
  EXPECT_EQ(menuStyles.blackSolid->color.a, 0.0f);  // the first style came up without a fade

  // With a fade and without saving. The other tests mostly pass the opposite pair.
  menuStyles.SetStyle(1, true, false);
  Frames(1, Step);  // the switch waits a frame first
  // Five frames of 0.02 s are 0.1 s, the middle of the fade to black. The old object must still be
  // on here, because the objects change places behind the black.
  Frames(5, Step);
  EXPECT_GT(menuStyles.blackSolid->color.a, 0.0f);
  EXPECT_LT(menuStyles.blackSolid->color.a, 1.0f);
  EXPECT_LT(Sound(menuStyles, 0).volume, 0.8f);
  EXPECT_EQ(Shown(menuStyles), 0);
  // Another 0.8 s covers the rest of the way to black, the exchange and the way back.
  Frames(40, Step);
  EXPECT_EQ(Shown(menuStyles), 1);
  EXPECT_EQ(menuStyles.blackSolid->color.a, 0.0f);
  EXPECT_EQ(Sound(menuStyles, 0).volume, 0.0f);
  EXPECT_FLOAT_EQ(Sound(menuStyles, 1).volume, 0.8f);
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 0);  // not saved

  // Starting a game fades the style's sounds out.
  menuStyles.StopAudio();
  // StopAudio starts a fade and returns, so after 0.1 s the level lies between 0 and 0.8, and it
  // reaches 0 within the next 0.4 s.
  Frames(5, Step);
  EXPECT_GT(Sound(menuStyles, 1).volume, 0.0f);
  EXPECT_LT(Sound(menuStyles, 1).volume, 0.8f);
  Frames(20, Step);
  EXPECT_EQ(Sound(menuStyles, 1).volume, 0.0f);
}

TEST_F(MenuStylesTest, PackPreviewsComeBackToTheUsersOwnStyleOnCancel) {
  MenuStyles& menuStyles = MakeStyles();
  Frames(3, Step);
  menuStyles.SetStyle(1, false, true);
  Frames(2, Step);
  engine::SceneObject& screen = engine::SceneObject::Create("ContentPack");
  auto& details = screen.AddComponent<ContentPackDetailsUI>();
  details.details.resize(2);
  // The previews use styles 2 and 0 while the user's own is 1, so a style left behind by a preview
  // can't be mistaken for the restored one.
  details.details[0].menuStyleIndex = 2;
  details.details[1].menuStyleIndex = 0;
  ASSERT_EQ(ContentPackDetailsUI::Instance(), &details);

  // Nothing to undo before a preview.
  details.UndoMenuStyle();
  EXPECT_EQ(menuStyles.CurrentStyle(), 1);

  details.ShowPackDetails(0);
  EXPECT_EQ(menuStyles.CurrentStyle(), 2);
  // A second preview on top of the first must not replace the remembered style, or the cancel
  // would return to 2.
  details.ShowPackDetails(1);
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 1);  // previews are not saved
  details.ShowPackDetails(9);                       // no such pack: the preview stays
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);

  // The cancel is given no reference to the pack page. It goes back over both previews in one
  // step, to the 1 from before the first.
  CancelActions::Perform(GlobalEnums::CancelAction::GoToExtrasMenu, CancelActions::Control::Selectable);
  EXPECT_EQ(menuStyles.CurrentStyle(), 1);
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 1);
  // CurrentStyle is already 1, but the object follows after some frames.
  Frames(30, Step);
  EXPECT_EQ(Shown(menuStyles), 1);

  // A second cancel has no preview to undo.
  menuStyles.SetStyle(2, false, true);
  details.UndoMenuStyle();
  EXPECT_EQ(menuStyles.CurrentStyle(), 2);
}

TEST_F(MenuStylesTest, TheUnlockActionUnlocksItsKeyAndFinishes) {
  engine::SceneObject& owner = engine::SceneObject::Create("Keeper");
  engine::Machine& machine = owner.AddComponent<engine::Machine>();
  engine::State& act = machine.AddState("Act");
  // The machine can leave Act through FINISHED alone, so reaching Done proves that the action
  // ended by itself.
  act.AddTransition("FINISHED", "Done");
  machine.AddState("Done");
  auto& action = act.Add<MenuStyleUnlockAction>();
  // Comes before the key is set, so the key can't be lost to the reset.
  action.Reset();
  action.unlockKey = engine::StringParam(std::string("styleBMenu"));
  Frames(2, Step);
  EXPECT_EQ(machine.ActiveStateName(), "Done");
  EXPECT_EQ(Roaming().GetInt("styleBMenu", 0), 1);
  EXPECT_EQ(Local().GetString("unlockedMenuStyle", ""), "styleBMenu");
}

TEST_F(MenuStylesTest, TheStyleRowOffersTheAvailableStylesAndSavesTheChoice) {
  // Style 1 needs lockedMenu, which has no record here, so the row has to leave it out.
  MenuStyles& menuStyles = MakeStyles({}, {"", "lockedMenu", ""});
  Frames(3, Step);
  menuStyles.SetStyle(2, false, true);
  engine::SceneObject& object = engine::SceneObject::Create("StyleRow");
  object.SetActive(false);
  auto& row = object.AddComponent<MenuStyleSetting>();
  row.optionText = engine::Ref<engine::UiText>(&object.AddComponent<engine::UiText>());
  object.SetActive(true);
  EXPECT_EQ(row.optionList, (std::vector<std::string>{"Style 0", "Style 2"}));
  // Maps a position in the row to a style index. Once a style is left out the two differ: position
  // 1 means style 2, which is why the selected index is 1 while style 2 is current.
  EXPECT_EQ(row.indexList, (std::vector<int>{0, 2}));
  EXPECT_EQ(row.selectedOptionIndex, 1);
  EXPECT_EQ(row.optionText->text, "Style 2");

  engine::UiAxisEventData right;
  right.moveDir = engine::UiMoveDirection::Right;
  // Position 1 is the last, so right wraps to position 0, and style 0 is applied and saved without
  // a submit.
  row.OnMove(right);
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);
  EXPECT_EQ(Roaming().GetInt("menuStyle", -1), 0);
  Frames(30, Step);
  EXPECT_EQ(Shown(menuStyles), 0);

  row.interactable = false;
  // An accepted move would go to position 1 and bring style 2 back.
  row.OnMove(right);
  EXPECT_EQ(menuStyles.CurrentStyle(), 0);
}

TEST_F(MenuStylesTest, TheTitleRoutinesRedrawTheLogoAndStopTheStylesSounds) {
  MenuStyles& menuStyles = MakeStyles();
  engine::SceneObject& object = engine::SceneObject::Create("Title");
  auto& logo = object.AddComponent<engine::SpriteDraw>();
  auto& title = object.AddComponent<MenuStyleTitle>();
  title.Title = engine::Ref<engine::SpriteDraw>(&logo);
  const auto english = MakeSprite();
  const auto french = MakeSprite();
  MenuStyleTitle::TitleSpriteCollection second;
  second.PlatformWhitelist = {engine::App::Platform()};
  second.Default = english;
  second.French = french;
  // The empty set fills index 0, so the sprites are found only if style 1 passes on its titleIndex
  // of 1.
  title.TitleSprites = {MenuStyleTitle::TitleSpriteCollection{}, second};
  // Set after the styles are switched on but before the first frame runs.
  menuStyles.title = engine::Ref<MenuStyleTitle>(&title);
  Language::_currentLanguage = LanguageCode::EN;
  Frames(3, Step);
  menuStyles.SetStyle(1, false, false);
  Frames(2, Step);
  EXPECT_EQ(logo.sprite.Get(), english.get());

  // Changing the language does not redraw the logo by itself; going to the main menu does.
  Language::_currentLanguage = LanguageCode::FR;
  ui->UIGoToMainMenu();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(logo.sprite.Get(), french.get());

  // Starting a game reaches the styles through the UI manager, and 30 frames, 0.6 s, are enough
  // for the sound of style 1 to fade from 0.8 to 0.
  ui->ContinueGame();
  Frames(30, Step);
  EXPECT_EQ(Sound(menuStyles, 1).volume, 0.0f);
}

}  // namespace
