/*
 * Drives the components that put localised texts, sprites and fonts on screen, using sheets
 * written to the test's own data folder. A typical test switches the language, builds an inactive
 * object, fills in its components' fields and activates it. Results are read at once where the
 * work happens on enabling, and after Frames(1) where it happens at start. The current language
 * and the log are shared between the components, so set-up fixes the first to English and empties
 * the second. Some components follow a language switch directly, while others wait for
 * GameManager::RefreshLocalization or an explicit call, and the tests keep these paths apart.
 */
#include "ui/localisation/AutoLocalizeTextUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/App.h"
#include "engine/reflect/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/ActivatePerLanguage.h"
#include "ui/localisation/ChangeFontByLanguage.h"
#include "ui/localisation/DisplayCurrentLanguage.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/localisation/LocalisationHelper.h"
#include "ui/localisation/LocaliseSprite.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/LogoLanguage.h"
#include "ui/localisation/PlatformSpecificLocalisation.h"
#include "ui/localisation/ReplaceTextLineBreaks.h"
#include "ui/localisation/SetTextGameText.h"
#include "ui/localisation/VibrationLocalisation.h"
#include "ui/menus/UIManager.h"

namespace localisationtest {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// The rectangle spans the whole texture, so PixelRect().width equals the width passed in. The logo
// test relies on that when it compares an image's size with its sprite.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int width, int height) {
  auto texture = engine::Texture::Create(width, height);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, float(width), float(height)), {0.5f, 0.5f}, 100.0f);
  sprite->name = name;
  return sprite;
}

// Five languages with sheets: English, German, Japanese and both Chinese forms. Sheet texts are
// XML content, so a "<br>" is written escaped.
class LocalisedDisplayTest : public LocalisationTest {
 protected:
  // The settings and sheets are written before the switch, because SwitchLanguage needs them to
  // succeed.
  void SetUp() override {
    LocalisationTest::SetUp();
    // With the system language turned off as the default, the language of the machine running the
    // tests does not decide the outcome; the default code stays EN.
    WriteSettings({"UI", "MainMenu"}, false);
    for (const char* code : {"EN", "DE", "JA", "ZH", "ZH_TW", "RU"}) {
      const std::string tag = code;
      // WORD and DESKTOP_ONLY end in the language code, so a result such as "word DE" proves which
      // sheet was read. TYPED holds a backslash and an n as two characters, while MARKED holds a
      // "<br>" once the XML is parsed. In STREET the literal is split after \x9F because the
      // following "e" would otherwise be read as another hex digit.
      WriteSheet(code, "UI",
                 {{"TYPED", "one\\ntwo"},
                  {"MARKED", "one&lt;br&gt;two"},
                  {"WORD", "word " + tag},
                  {"DESKTOP_ONLY", "desktop " + tag},
                  {"STREET", "Stra\xC3\x9F" "e"}});
      // A sheet names only its own language: LANG_DE exists in the German sheet and nowhere else.
      // A lookup that mixed the new language's key with the old language's sheet would therefore
      // find nothing.
      WriteSheet(code, "MainMenu",
                 {{"LANG_" + tag, "name of " + tag}, {"GAME_CONTROLLER_VIBRATION", "Rumble&lt;br&gt;" + tag}});
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a language
    // that did not load.
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    // Several tests compare the log's exact contents or size, so whatever set-up logged must go
    // first.
    log.Clear();
  }

  // ASSERT_TRUE needs a function returning void, hence this helper. A failed switch ends only the
  // helper: the failure is recorded, but the calling test carries on in the language it had.
  static void Switch(LanguageCode code) { ASSERT_TRUE(Language::SwitchLanguage(code)); }

  // An inactive root in the active scene, so components are set before creation.
  static SceneObject& Inactive(const std::string& name) {
    return SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }
};

// Puts the same key through two components. AutoLocalizeTextUI turns a typed backslash-n into a
// line feed, while SetTextGameText leaves it as two characters; both turn "<br>" into a line feed.
TEST_F(LocalisedDisplayTest, TypedLineBreaksBreakInterfaceFieldsButNotLabels) {
  struct Case {
    std::string key;
    std::string field;
    std::string label;
  };
  // TYPED is the row where the two columns differ. NOPE is in no sheet, and both components then
  // show the key between "#!#" marks instead of an empty text.
  const std::vector<Case> cases = {
      {"TYPED", "one\ntwo", "one\\ntwo"},
      {"MARKED", "one\ntwo", "one\ntwo"},
      {"NOPE", "#!#NOPE#!#", "#!#NOPE#!#"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.key);
    SceneObject& fieldObject = Inactive("Field " + row.key);
    auto& field = fieldObject.AddComponent<engine::UiText>();
    auto& autoText = fieldObject.AddComponent<AutoLocalizeTextUI>();
    autoText.textField = engine::Ref<engine::UiText>(&field);
    autoText.sheetTitle = "UI";
    autoText.textKey = row.key;
    SceneObject& labelObject = Inactive("Label " + row.key);
    auto& label = labelObject.AddComponent<engine::TextLabel>();
    auto& gameText = labelObject.AddComponent<SetTextGameText>();
    gameText.sheetName = "UI";
    gameText.convName = row.key;

    // Both objects are activated together, but the field is checked before a frame runs and the
    // label after one. Moving Frames(1) up would no longer show that the field is filled on
    // enabling.
    fieldObject.SetActive(true);
    labelObject.SetActive(true);
    EXPECT_EQ(field.text, row.field) << "the field is filled as soon as it is enabled";
    Frames(1);
    EXPECT_EQ(label.text, row.label) << "the label is filled at start";
  }
}

// Follows one field through EN, DE and JA to separate three triggers: the switch itself, which
// does nothing here, the manager's refresh, and enabling the component.
TEST_F(LocalisedDisplayTest, AutoTextAlignsAndFollowsTheRefreshOnlyWhileEnabled) {
  // The manager is created before the field is enabled, and its RefreshLocalization is the signal
  // the field reacts to below.
  SceneObject& managerObject = SceneObject::Create("_GameManager");
  GameManager& manager = managerObject.AddComponent<GameManager>();
  SceneObject& fieldObject = Inactive("Field");
  auto& field = fieldObject.AddComponent<engine::UiText>();
  auto& aligner = fieldObject.AddComponent<FixVerticalAlign>();
  aligner.text = engine::Ref<engine::UiText>(&field);
  aligner.hasText = true;
  auto& autoText = fieldObject.AddComponent<AutoLocalizeTextUI>();
  autoText.textField = engine::Ref<engine::UiText>(&field);
  autoText.sheetTitle = "UI";
  autoText.textKey = "WORD";
  fieldObject.SetActive(true);
  EXPECT_EQ(field.text, "word EN\n") << "aligned: the aligner closes the text with a line feed";

  Switch(LanguageCode::DE);
  EXPECT_EQ(field.text, "word EN\n") << "a switch alone does not reach this component";
  manager.RefreshLocalization();
  EXPECT_EQ(field.text, "word DE\n");

  // The switch to JA and the refresh both happen while the component is disabled, so "word DE"
  // must survive them. Enabling it then gives "word JA" without a further refresh.
  autoText.SetEnabled(false);
  Switch(LanguageCode::JA);
  manager.RefreshLocalization();
  EXPECT_EQ(field.text, "word DE\n") << "unsubscribed while disabled";
  autoText.SetEnabled(true);
  EXPECT_EQ(field.text, "word JA\n") << "refreshed at every enabling";
}

// Unlike AutoLocalizeTextUI, this component needs no GameManager. The Russian text is expected
// right after the switch with no frame in between, so the update has to happen inside the switch.
TEST_F(LocalisedDisplayTest, GameTextFollowsEveryLanguageSwitch) {
  SceneObject& labelObject = Make("Label");
  auto& label = labelObject.AddComponent<engine::TextLabel>();
  auto& gameText = labelObject.AddComponent<SetTextGameText>();
  gameText.sheetName = "UI";
  gameText.convName = "WORD";
  Frames(1);
  EXPECT_EQ(label.text, "word EN");
  Switch(LanguageCode::RU);
  EXPECT_EQ(label.text, "word RU");
}

// PlatformSpecificLocalisation overwrites the keys held by the text components on its object. That
// must happen before they fetch their texts, whichever order the components were added in.
TEST_F(LocalisedDisplayTest, PlatformKeysAreWrittenBeforeTheFirstTextFetch) {
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  // The Android entry is skipped on Linux, and of the two Linux entries the earlier one applies.
  // Both text components therefore end with DESKTOP_ONLY and not MARKED.
  const std::vector<PlatformSpecificLocalisation::PlatformKey> keys = {
      {engine::PlatformId::Android, "UI", "WORD"},
      {engine::PlatformId::LinuxPlayer, "UI", "DESKTOP_ONLY"},
      {engine::PlatformId::LinuxPlayer, "UI", "MARKED"},
  };
  // The component is added before both text components in one pass and after them in the other. If
  // the result depended on the order of adding, one pass would still show "word EN".
  for (bool platformFirst : {true, false}) {
    SCOPED_TRACE(platformFirst ? "platform component first" : "platform component last");
    SceneObject& object = Inactive("Prompt");
    auto& field = object.AddComponent<engine::UiText>();
    auto& label = object.AddComponent<engine::TextLabel>();
    PlatformSpecificLocalisation* platform = nullptr;
    if (platformFirst) platform = &object.AddComponent<PlatformSpecificLocalisation>();
    auto& autoText = object.AddComponent<AutoLocalizeTextUI>();
    autoText.textField = engine::Ref<engine::UiText>(&field);
    autoText.sheetTitle = "UI";
    autoText.textKey = "WORD";
    auto& gameText = object.AddComponent<SetTextGameText>();
    gameText.sheetName = "UI";
    gameText.convName = "WORD";
    if (!platformFirst) platform = &object.AddComponent<PlatformSpecificLocalisation>();
    // The keys are assigned while the object is still inactive, as activation is what applies
    // them.
    platform->platformKeys = keys;

    object.SetActive(true);
    EXPECT_EQ(autoText.textKey, "DESKTOP_ONLY") << "the first key of the running platform wins";
    EXPECT_EQ(field.text, "desktop EN");
    EXPECT_EQ(gameText.convName, "DESKTOP_ONLY");
    Frames(1);
    EXPECT_EQ(label.text, "desktop EN");
  }

  // No entry in the list names Windows, so the authored key WORD has to stay and the field shows
  // "word EN".
  engine::App::SetPlatform(engine::PlatformId::WindowsPlayer);
  SceneObject& other = Inactive("Elsewhere");
  auto& field = other.AddComponent<engine::UiText>();
  other.AddComponent<PlatformSpecificLocalisation>().platformKeys = keys;
  auto& autoText = other.AddComponent<AutoLocalizeTextUI>();
  autoText.textField = engine::Ref<engine::UiText>(&field);
  autoText.sheetTitle = "UI";
  autoText.textKey = "WORD";
  other.SetActive(true);
  EXPECT_EQ(field.text, "word EN") << "no key for this platform: nothing changes";
}

// One LogoLanguage feeds a sprite renderer and an interface image, and both must receive the same
// sprite.
TEST_F(LocalisedDisplayTest, LogoFallsBackToEnglishWhereNoChineseFormIsSet) {
  const auto english = MakeSprite("english", 40, 20);
  const auto simplified = MakeSprite("simplified", 60, 30);
  const auto traditional = MakeSprite("traditional", 80, 40);
  struct Case {
    LanguageCode language;
    bool simplifiedSet;
    bool traditionalSet;
    std::shared_ptr<engine::Sprite> expected;
  };
  // The two Chinese forms do not stand in for each other: ZH_TW with only the simplified sprite
  // set gives the English one, and so does ZH with only the traditional one. Japanese gets English
  // even when both are set.
  const std::vector<Case> cases = {
      {LanguageCode::ZH_TW, true, false, english},
      {LanguageCode::ZH_TW, true, true, traditional},
      {LanguageCode::ZH, true, true, simplified},
      {LanguageCode::ZH, false, true, english},
      {LanguageCode::JA, true, true, english},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(Tolvane::Localization::LanguageCodeText(row.language)) +
                 (row.simplifiedSet ? " simplified" : "") + (row.traditionalSet ? " traditional" : ""));
    Switch(row.language);
    SceneObject& object = Inactive("Logo");
    auto& renderer = object.AddComponent<engine::SpriteDraw>();
    auto& rect = object.AddComponent<engine::UiRect>();
    auto& image = object.AddComponent<engine::UiImage>();
    auto& logo = object.AddComponent<LogoLanguage>();
    logo.spriteRenderer = engine::Ref<engine::SpriteDraw>(&renderer);
    logo.uiImage = engine::Ref<engine::UiImage>(&image);
    logo.englishSprite = english;
    if (row.simplifiedSet) logo.chineseSprite = simplified;
    if (row.traditionalSet) logo.chineseTraditionalSprite = traditional;
    object.SetActive(true);
    EXPECT_EQ(renderer.sprite.Get(), row.expected.get());
    EXPECT_EQ(image.sprite.Get(), row.expected.get());
    // The three sprites have different widths, 40, 60 and 80, so the width alone tells which
    // sprite sized the rectangle.
    EXPECT_EQ(rect.Rect().width, row.expected->PixelRect().width) << "the image takes the sprite's native size";
  }
}

// The logo changes on the manager's refresh, which is called after the switch. With setNativeSize
// off, only the sprite may change and not the rectangle.
TEST_F(LocalisedDisplayTest, LogoFollowsTheRefreshAndKeepsItsSizeWhenAskedTo) {
  SceneObject& managerObject = SceneObject::Create("_GameManager");
  GameManager& manager = managerObject.AddComponent<GameManager>();
  const auto english = MakeSprite("english", 40, 20);
  const auto simplified = MakeSprite("simplified", 60, 30);
  SceneObject& object = Inactive("Logo");
  auto& rect = object.AddComponent<engine::UiRect>();
  // 7 matches neither sprite's width, 40 or 60, so any resize to native size would show in the
  // last check.
  rect.SetSize({7.0f, 7.0f});
  auto& image = object.AddComponent<engine::UiImage>();
  auto& logo = object.AddComponent<LogoLanguage>();
  logo.uiImage = engine::Ref<engine::UiImage>(&image);
  logo.setNativeSize = false;
  logo.englishSprite = english;
  logo.chineseSprite = simplified;
  object.SetActive(true);
  EXPECT_EQ(image.sprite.Get(), english.get());

  Switch(LanguageCode::ZH);
  manager.RefreshLocalization();
  EXPECT_EQ(image.sprite.Get(), simplified.get());
  EXPECT_EQ(rect.Rect().width, 7.0f) << "native size is off";
}

// The language is English from set-up. The first pair naming it decides whether the target is
// active, and defaultActivation applies only when no pair names it.
TEST_F(LocalisedDisplayTest, ActivatePerLanguageDecidesByTheFirstMatchingPair) {
  struct Case {
    const char* name;
    std::vector<ActivatePerLanguage::LangBoolPair> pairs;
    bool withAlt;
    bool defaultActivation;
    bool targetActive;
    bool altActive;
  };
  // In the first row the DE pair is passed over, then {EN, false} hides the target and the later
  // {EN, true} is ignored. The alternative object takes the opposite state only on a match;
  // without one it keeps the active state it was made with.
  const std::vector<Case> cases = {
      {"match hides, no alt", {{LanguageCode::DE, true}, {LanguageCode::EN, false}, {LanguageCode::EN, true}}, false, true,
       false, true},
      {"match shows, alt opposite", {{LanguageCode::EN, true}}, true, false, true, false},
      {"match hides, alt shown", {{LanguageCode::EN, false}}, true, true, false, true},
      {"no match, default off, alt left", {{LanguageCode::DE, false}}, true, false, false, true},
      {"no match, default on", {}, true, true, true, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    SceneObject& target = Make("Target");
    SceneObject& alt = Make("Alt");
    // The target starts in the opposite of the expected state, so a component that did nothing
    // would fail the row.
    target.SetActive(!row.targetActive);
    SceneObject& object = Make("Chooser");
    // The chooser is added to an active object, so its fields are set after creation. That works
    // because its choice is made at start, during the frame below.
    auto& chooser = object.AddComponent<ActivatePerLanguage>();
    chooser.target = engine::Ref<SceneObject>(&target);
    if (row.withAlt) chooser.alt = engine::Ref<SceneObject>(&alt);
    chooser.languages = row.pairs;
    chooser.defaultActivation = row.defaultActivation;
    Frames(1);
    EXPECT_EQ(target.OwnActive(), row.targetActive);
    EXPECT_EQ(alt.OwnActive(), row.altActive);
  }
}

// The list has pairs for German and Japanese. Japanese takes its own sprite, while English has no
// pair and must leave the authored sprite instead of clearing it.
TEST_F(LocalisedDisplayTest, LocaliseSpriteKeepsTheSpriteWithoutAPair) {
  const auto authored = MakeSprite("authored", 10, 10);
  const auto german = MakeSprite("german", 10, 10);
  const auto japanese = MakeSprite("japanese", 10, 10);
  for (LanguageCode language : {LanguageCode::JA, LanguageCode::EN}) {
    Switch(language);
    SceneObject& object = Make("Sign");
    auto& renderer = object.AddComponent<engine::SpriteDraw>();
    renderer.sprite = authored;
    auto& localise = object.AddComponent<LocaliseSprite>();
    localise.sprites = {{LanguageCode::DE, german}, {LanguageCode::JA, japanese}};
    Frames(1);
    EXPECT_EQ(renderer.sprite.Get(), language == LanguageCode::JA ? japanese.get() : authored.get());
  }
}

// Provides a title label with an authored font, material and size of 36. Only the Japanese font is
// set on the changer, so Russian and the other languages exercise the case of a language without
// its own font.
class ChangeFontTest : public LocalisedDisplayTest {
 protected:
  void SetUp() override {
    LocalisedDisplayTest::SetUp();
    authoredFont = engine::FontAsset::Create("Authored");
    japaneseFont = engine::FontAsset::Create("Japanese");
    authoredMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    authoredMaterial->name = "Authored Material";
  }

  // The label gets its font, size and material before activation, because these are the values the
  // changer remembers and returns to. The label member is pointed at the new title, so after
  // several calls it refers to the latest one.
  ChangeFontByLanguage& MakeTitle(ChangeFontByLanguage::FontScaleLangTypes type) {
    SceneObject& object = Inactive("Title");
    label = &object.AddComponent<engine::TextLabel>();
    label->font = authoredFont;
    label->fontSize = 36.0f;
    label->SetSharedMaterial(authoredMaterial);
    auto& changer = object.AddComponent<ChangeFontByLanguage>();
    changer.fontJA = japaneseFont;
    changer.fontScaleLangType = type;
    object.SetActive(true);
    return changer;
  }

  std::shared_ptr<engine::FontAsset> authoredFont;
  std::shared_ptr<engine::FontAsset> japaneseFont;
  std::shared_ptr<engine::Material> authoredMaterial;
  // Not owned: the label belongs to its scene object. It is null until MakeTitle or the test sets
  // it.
  engine::TextLabel* label = nullptr;
};

// Size and font are chosen independently. Having no Japanese size for this type leaves 36, but the
// Japanese font is still applied.
TEST_F(ChangeFontTest, JapaneseSubAreaKeepsItsSizeButTakesTheJapaneseFont) {
  Switch(LanguageCode::JA);
  MakeTitle(ChangeFontByLanguage::FontScaleLangTypes::SubAreaName);
  EXPECT_FLOAT_EQ(label->fontSize, 36.0f) << "sub-area names have no Japanese size";
  EXPECT_EQ(label->font.Get(), japaneseFont.get());
}

// Checks sizes a changer has without any being set in the test, both on the label and through
// GetFontScale.
TEST_F(ChangeFontTest, SizesOfTheDefaultTable) {
  struct Case {
    ChangeFontByLanguage::FontScaleLangTypes type;
    LanguageCode language;
    float size;
  };
  using T = ChangeFontByLanguage::FontScaleLangTypes;
  // Rows expecting 36 are those without a size for that type and language, where the authored size
  // stays: WideMap has one for ZH_TW (3.14) but none for RU, and the type None has none for JA.
  const std::vector<Case> cases = {
      {T::AreaName, LanguageCode::RU, 2.8f},     {T::AreaName, LanguageCode::JA, 4.5f},
      {T::SubAreaName, LanguageCode::RU, 3.9f},  {T::WideMap, LanguageCode::ZH_TW, 3.14f},
      {T::WideMap, LanguageCode::RU, 36.0f},     {T::CreditsTitle, LanguageCode::RU, 5.5f},
      {T::ExcerptAuthor, LanguageCode::ZH, 4.5f}, {T::None, LanguageCode::JA, 36.0f},
      {T::AreaName, LanguageCode::DE, 36.0f},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(Tolvane::Localization::LanguageCodeText(row.language)) + " type " +
                 std::to_string(static_cast<int>(row.type)));
    Switch(row.language);
    ChangeFontByLanguage& changer = MakeTitle(row.type);
    EXPECT_FLOAT_EQ(label->fontSize, row.size);
    // GetFontScale takes the language code as text and also falls back to the authored size, so it
    // must agree with the label in the rows of 36 too.
    EXPECT_FLOAT_EQ(changer.GetFontScale(Tolvane::Localization::LanguageCodeText(row.language)), row.size);
  }
}

// The Japanese size and font are asserted first, so that going back to 36 and the authored font is
// a real change and not the starting state.
TEST_F(ChangeFontTest, BackToEnglishRestoresSizeAndFont) {
  Switch(LanguageCode::JA);
  ChangeFontByLanguage& changer = MakeTitle(ChangeFontByLanguage::FontScaleLangTypes::AreaName);
  ASSERT_FLOAT_EQ(label->fontSize, 4.5f);
  ASSERT_EQ(label->font.Get(), japaneseFont.get());

  Switch(LanguageCode::EN);
  changer.SetFont();
  EXPECT_FLOAT_EQ(label->fontSize, 36.0f);
  EXPECT_EQ(label->font.Get(), authoredFont.get());
}

// Russian has a size for area names but no font here. The size becomes 2.8 while the font and
// material go back to the authored ones.
TEST_F(ChangeFontTest, ALanguageWithoutItsFontGetsTheDefaultFontAndMaterialBack) {
  Switch(LanguageCode::JA);
  ChangeFontByLanguage& changer = MakeTitle(ChangeFontByLanguage::FontScaleLangTypes::AreaName);
  auto japaneseMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  // Puts a different material on the label by hand, so the last check can pass only if SetFont
  // puts the authored one back.
  label->SetSharedMaterial(japaneseMaterial);
  Switch(LanguageCode::RU);
  changer.SetFont();
  EXPECT_FLOAT_EQ(label->fontSize, 2.8f);
  EXPECT_EQ(label->font.Get(), authoredFont.get());
  EXPECT_EQ(label->SharedMaterial().Get(), authoredMaterial.get());
}

// With onlyOnStart the changer acts once, here in English. Disabling and enabling it in Japanese
// must leave the size at 36.
TEST_F(ChangeFontTest, OnlyOnStartIgnoresLaterEnablings) {
  SceneObject& object = Inactive("Title");
  label = &object.AddComponent<engine::TextLabel>();
  label->fontSize = 36.0f;
  auto& changer = object.AddComponent<ChangeFontByLanguage>();
  changer.fontJA = japaneseFont;
  changer.onlyOnStart = true;
  changer.fontScaleLangType = ChangeFontByLanguage::FontScaleLangTypes::AreaName;
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(label->font.Get(), nullptr) << "English, and the label had no font to remember";

  Switch(LanguageCode::JA);
  object.SetActive(false);
  object.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(label->fontSize, 36.0f);
  // The flag limits only the automatic runs: a direct call still applies the Japanese size of 4.5.
  changer.SetFont();
  EXPECT_FLOAT_EQ(label->fontSize, 4.5f);
}

// The object is active, so the changer is created before the label exists. It does not look again
// later, and SetFont must cope with having no label.
TEST_F(ChangeFontTest, NothingHappensWithoutALabel) {
  Switch(LanguageCode::JA);
  SceneObject& object = Make("Bare");
  auto& changer = object.AddComponent<ChangeFontByLanguage>();
  object.AddComponent<engine::TextLabel>();
  changer.SetFont();
  EXPECT_EQ(object.Get<engine::TextLabel>()->font.Get(), nullptr) << "a label added after creation is never used";
}

TEST_F(ChangeFontTest, SizesReadFromDataWithNoneAsZero) {
  ChangeFontByLanguage::FontScaleLang record{4.5f, 2.8f, 4.5f, 4.5f, 4.5f};
  // A size of 0 or below reads as "no size", so RU and KO lose their defaults. JA takes the given
  // 3.25, and ZH, which the data does not mention, keeps 4.5.
  ASSERT_TRUE(engine::Json::Read(R"({"fontSizeJA": 3.25, "fontSizeRU": 0, "fontSizeKO": -1})", record));
  EXPECT_EQ(record.fontSizeJA, std::optional<float>(3.25f));
  EXPECT_EQ(record.fontSizeRU, std::nullopt);
  EXPECT_EQ(record.fontSizeKO, std::nullopt);
  EXPECT_EQ(record.fontSizeZH, std::optional<float>(4.5f)) << "left out: the default stays";
}

// Follows the whole path from a stored language to the screen: UIManager::LoadGameSettings reads
// it, switches the language, has the fonts set again and has the texts refreshed.
TEST_F(ChangeFontTest, StoredSettingsInAnotherLanguageSetEveryFont) {
  // The stored language lives in the platform's local data, so the platform must be up before
  // anything reads or writes it.
  UseGameProjectSettings();
  Switch(LanguageCode::EN);
  SceneObject::Create("_GameManager").AddComponent<GameManager>();
  auto& ui = SceneObject::Create("_UIManager").AddComponent<UIManager>();
  MakeTitle(ChangeFontByLanguage::FontScaleLangTypes::AreaName);
  SceneObject& fieldObject = Inactive("Field");
  auto& field = fieldObject.AddComponent<engine::UiText>();
  auto& autoText = fieldObject.AddComponent<AutoLocalizeTextUI>();
  autoText.textField = engine::Ref<engine::UiText>(&field);
  autoText.sheetTitle = "UI";
  autoText.textKey = "WORD";
  fieldObject.SetActive(true);
  Frames(1);

  // The same language loaded again: fonts are left as they are.
  label->fontSize = 12.0f;
  // 12 is neither the authored 36 nor a size from the table. It survives only if reloading the
  // same language does not run the font changers.
  ui.LoadGameSettings();
  EXPECT_FLOAT_EQ(label->fontSize, 12.0f);

  // Writes the stored language directly, so the running language is still English when
  // LoadGameSettings compares them.
  Platform::Current()->LocalSharedData().SetString("D2I_lastLanguage", "JA");
  ui.LoadGameSettings();
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::JA);
  EXPECT_EQ(label->font.Get(), japaneseFont.get());
  EXPECT_FLOAT_EQ(label->fontSize, 4.5f);
  EXPECT_EQ(field.text, "word JA") << "the game manager's refresh reached the texts";
}

// The vibration text comes from the component's default key and has its "<br>" turned into a line
// feed. The language name is the LANG_ text of the current language, set in brackets.
TEST_F(LocalisedDisplayTest, VibrationTextAndCurrentLanguageName) {
  SceneObject& rowObject = Inactive("Vibration");
  auto& field = rowObject.AddComponent<engine::UiText>();
  auto& vibration = rowObject.AddComponent<VibrationLocalisation>();
  SceneObject& nameObject = Inactive("Language");
  auto& name = nameObject.AddComponent<engine::UiText>();
  nameObject.AddComponent<DisplayCurrentLanguage>();
  rowObject.SetActive(true);
  nameObject.SetActive(true);
  EXPECT_EQ(field.text, "Rumble\nEN");
  EXPECT_EQ(name.text, "(name of EN)");

  Switch(LanguageCode::DE);
  // DisplayCurrentLanguage reads the name on enabling, so the object is turned off and on again to
  // pick up German.
  nameObject.SetActive(false);
  nameObject.SetActive(true);
  EXPECT_EQ(name.text, "(name of DE)");

  // A missing key here shows as "!!sheet/key!!", not in the "#!#" form that the sheet text
  // components show.
  vibration.vibrationLocalisation.Key = "NOPE";
  vibration.UpdateText();
  EXPECT_EQ(field.text, "!!MainMenu/NOPE!!");

  SceneObject& bare = Inactive("No field");
  auto& lonely = bare.AddComponent<VibrationLocalisation>();
  bare.SetActive(true);
  EXPECT_FALSE(lonely.Enabled()) << "without a text field it switches itself off";
}

// The sharp s becomes "ss" for Trajan and stays for Perpetua. Text that needs no replacement comes
// back unchanged and logs nothing.
TEST_F(LocalisedDisplayTest, ProcessedTextsReplaceOnlyWhatTheFontLacks) {
  using FontSource = LocalisationHelper::FontSource;
  EXPECT_EQ(LocalisationHelper::GetProcessed("Street", FontSource::Trajan), "Street");
  EXPECT_EQ(LocalisationHelper::GetProcessed("Stra\xC3\x9F" "e", FontSource::Perpetua), "Stra\xC3\x9F" "e");
  EXPECT_TRUE(log.Entries().empty()) << "nothing replaced, nothing logged";

  // Two letters are replaced but a single entry is logged, since the entry covers the whole
  // string. It quotes the text before and after in bold tags.
  EXPECT_EQ(LocalisationHelper::GetProcessed("Gro\xC3\x9F" "e Stra\xC3\x9F" "e", FontSource::Trajan), "Grosse Strasse");
  ASSERT_EQ(log.Entries().size(), 1u);
  const std::string line = log.Entries().front().text;
  EXPECT_EQ(line.rfind("LocalisationHelper processed string ", 0), 0u) << line;
  EXPECT_NE(line.find("\"<b>Gro\xC3\x9F" "e Stra\xC3\x9F" "e</b>\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"<b>Grosse Strasse</b>\""), std::string::npos) << line;
}

// The same replacement made from a state machine action. Source 0 turns the sharp s into "ss"; the
// second action shows that a "<br>" from the sheet also becomes a line feed.
TEST_F(LocalisedDisplayTest, ProcessedLanguageStringAction) {
  SceneObject& holder = Make("Holder");
  engine::Machine& machine = holder.AddComponent<engine::Machine>();
  ASSERT_TRUE(machine.LoadFromJson(R"({"name": "Texts", "variables": [
      {"type": "string", "name": "Out", "value": ""},
      {"type": "string", "name": "Plain", "value": ""}],
    "states": [{"name": "S", "actions": [
      {"type": "GetLanguageStringProcessed",
       "fields": {"sheetName": "UI", "convName": "STREET", "storeValue": {"var": "Out"}, "fontSource": 0}},
      {"type": "GetLanguageStringProcessed",
       "fields": {"sheetName": "UI", "convName": "MARKED", "storeValue": {"var": "Plain"}, "fontSource": 1}}]}]})"));
  Frames(1);
  EXPECT_EQ(machine.Variables().GetString("Out"), "Strasse");
  EXPECT_EQ(machine.Variables().GetString("Plain"), "one\ntwo");
}

// The label's own text is changed here without any sheet. The component logs the text before and
// after, and the exact comparison allows no other info entries.
TEST_F(LocalisedDisplayTest, LineBreakMarksOfAnAuthoredLabelAreReplacedAtStart) {
  SceneObject& object = Make("Authored");
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = "first<br>second";
  object.AddComponent<ReplaceTextLineBreaks>();
  Frames(1);
  EXPECT_EQ(label.text, "first\nsecond");
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"first<br>second", "first\nsecond"}));
}

}  // namespace
}  // namespace localisationtest
