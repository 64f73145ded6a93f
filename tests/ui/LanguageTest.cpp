/*
 * Drives the language system from stored files to displayed text: codes, discovery, restoring the
 * last choice, switching, lookup and sheet parsing. Most tests write settings and sheets as
 * resources, then discover or switch, and read back texts, logged errors, received messages or the
 * stored code. Language and the project settings are reached through static calls that keep what
 * they loaded, so files must be written or removed before the first call that reads them. The log
 * is shared within a test and is cleared wherever earlier steps would blur a comparison.
 */
#include "ui/localisation/Localization/Language.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "persistence/GlobalEnums.Persistence.h"
#include "persistence/Platform.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/SetTextGameText.h"
#include "ui/localisation/Localization/LanguageCode.h"
#include "ui/localisation/Localization/LocalizationProjectSettings.h"
#include "ui/localisation/Localization/LocalizationProjectSettingsDefault.h"
#include "ui/localisation/Localization/LocalizationSettings.h"
#include "ui/localisation/Localization/StringExtensions.h"

namespace localisationtest {

using engine::LogLevel;
using engine::SystemLanguageId;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;
using Tolvane::Localization::LanguageCodeFromText;
using Tolvane::Localization::LanguageCodeText;
using Tolvane::Localization::LocalizationSettings;
using Tolvane::Localization::StringExtensions;
using Strings = std::vector<std::string>;

// Notes every "ChangedLanguage" message its object receives.
class LanguageProbe : public engine::Component {
 public:
  // A list and not a flag, so a message delivered twice fails the comparison with a single code.
  std::vector<LanguageCode> received;
  void ChangedLanguage(LanguageCode code) { received.push_back(code); }
};

// Notes the name of its object in a shared list when the message arrives.
class OrderProbe : public engine::Component {
 public:
  // Stays null until a test hands over its list, so messages that arrive before then are ignored.
  std::vector<std::string>* heard = nullptr;
  void ChangedLanguage(LanguageCode) {
    if (heard != nullptr) heard->push_back(Object().name);
  }
};

}  // namespace localisationtest

// The message is sent by name, so the method is registered here under the name the probe is to
// answer to.
REFLECT_TYPE_NAMED(localisationtest::LanguageProbe, engine::Component, "LocalisationTest.LanguageProbe") {
  REFLECT_METHOD(ChangedLanguage);
}
REFLECT_TYPE_NAMED(localisationtest::OrderProbe, engine::Component, "LocalisationTest.OrderProbe") {
  REFLECT_METHOD(ChangedLanguage);
}

namespace localisationtest {
namespace {

TEST(LanguageCodeTest, NumbersAndTextFormsAreTheStoredOnes) {
  // The anchors pin known codes to fixed numbers, which stored data relies on: inserting a code in
  // the middle would shift those after it and fail here.
  const std::vector<std::pair<std::string, int>> anchors = {
      {"N", 0},     {"AA", 1},    {"DE", 37},  {"EN", 44},  {"ES", 57},  {"FR", 82},     {"IT", 105},
      {"JA", 109},  {"KO", 117},  {"PT", 147}, {"RU", 154}, {"ZH", 199}, {"ZH_TW", 200}, {"ZU", 204}};
  for (const auto& [text, number] : anchors) {
    SCOPED_TRACE(text);
    const auto code = LanguageCodeFromText(text);
    // Stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(static_cast<int>(*code), number);
    EXPECT_EQ(LanguageCodeText(*code), text);
  }
  // The anchors cover a few codes, this loop the whole range: each number needs a text that leads
  // back to it. A gap gives an empty text, and two codes sharing one text cannot both come back as
  // themselves.
  for (int i = 0; i < Tolvane::Localization::LanguageCodeCount; ++i) {
    const std::string_view text = LanguageCodeText(LanguageCode(i));
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_EQ(LanguageCodeFromText(text), LanguageCode(i)) << text;
  }
  // 205 is one past ZU at 204; a number out of range gives an empty text.
  EXPECT_TRUE(LanguageCodeText(LanguageCode(205)).empty());
  EXPECT_FALSE(LanguageCodeFromText("en").has_value()) << "the exact form is upper case";
}

TEST(LanguageCodeTest, TheGamesLanguagesCarryTheNumbersOfTheirCodes) {
  const std::vector<std::pair<GlobalEnums::SupportedLanguages, std::string>> games = {
      {GlobalEnums::SupportedLanguages::EN, "EN"}, {GlobalEnums::SupportedLanguages::FR, "FR"},
      {GlobalEnums::SupportedLanguages::DE, "DE"}, {GlobalEnums::SupportedLanguages::ZH, "ZH"},
      {GlobalEnums::SupportedLanguages::ZH_TW, "ZH_TW"}, {GlobalEnums::SupportedLanguages::ES, "ES"},
      {GlobalEnums::SupportedLanguages::KO, "KO"}, {GlobalEnums::SupportedLanguages::JA, "JA"},
      {GlobalEnums::SupportedLanguages::IT, "IT"}, {GlobalEnums::SupportedLanguages::PT, "PT"},
      {GlobalEnums::SupportedLanguages::RU, "RU"}};
  for (const auto& [language, text] : games) {
    // The two enums are separate types, so they are compared as integers. Equal numbers are what
    // lets a stored value such as 109 mean JA in both.
    EXPECT_EQ(static_cast<int>(language), static_cast<int>(*LanguageCodeFromText(text))) << text;
  }
}

TEST(StringExtensionsTest, UnescapeXmlReplacesTheFiveInOrder) {
  // An entity needs its semicolon: "a &amp b" comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain text", "plain text"},
      {"&apos;&quot;&gt;&lt;&amp;", "'\"><&"},
      // "&amp;" goes last, so what it uncovers stays escaped.
      {"&amp;lt;", "&lt;"},
      {"&amp;amp;", "&amp;"},
      {"a &amp b", "a &amp b"},
      {"&lt;br&gt;", "<br>"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StringExtensions::UnescapeXml(in), out) << in;
}

class LanguageCoreTest : public LocalisationTest {};

TEST_F(LanguageCoreTest, GetLanguageEnumUpperCasesAndFallsBackToEnglish) {
  struct Case {
    std::string name;
    LanguageCode code;
    // Holds the exact error expected, or nothing when the name must be accepted without one.
    std::optional<std::string> error;
  };
  // The name is upper-cased before the lookup, so the error shows "[KLINGON]" for "klingon". An
  // unknown or empty name still gives a usable code, EN.
  const std::vector<Case> cases = {
      {"en", LanguageCode::EN, std::nullopt},
      {"zh_tw", LanguageCode::ZH_TW, std::nullopt},
      {"Ja", LanguageCode::JA, std::nullopt},
      {"", LanguageCode::EN, "ERORR: There is no language: []"},
      {"klingon", LanguageCode::EN, "ERORR: There is no language: [KLINGON]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log lasts through the loop, so without this the error of one row would count against the
    // next.
    log.Clear();
    EXPECT_EQ(LocalizationSettings::GetLanguageEnum(c.name), c.code);
    if (c.error) {
      EXPECT_EQ(log.Texts(LogLevel::Error), Strings{*c.error});
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
}

TEST_F(LanguageCoreTest, SystemLanguagesMapToCodes) {
  // Chinese splits by script into ZH and ZH_TW. A language without a code, such as Hindi, and bare
  // numbers such as 44 and -1 give N and not a default language.
  const std::vector<std::pair<SystemLanguageId, LanguageCode>> cases = {
      {SystemLanguageId::Afrikaans, LanguageCode::AF},   {SystemLanguageId::Basque, LanguageCode::EU},
      {SystemLanguageId::English, LanguageCode::EN},     {SystemLanguageId::Hebrew, LanguageCode::HE},
      {SystemLanguageId::Japanese, LanguageCode::JA},    {SystemLanguageId::SerboCroatian, LanguageCode::SH},
      {SystemLanguageId::Vietnamese, LanguageCode::VI},  {SystemLanguageId::ChineseSimplified, LanguageCode::ZH},
      {SystemLanguageId::ChineseTraditional, LanguageCode::ZH_TW}, {SystemLanguageId::Unknown, LanguageCode::N},
      {SystemLanguageId::Hindi, LanguageCode::N},        {SystemLanguageId(44), LanguageCode::N},
      {SystemLanguageId(-1), LanguageCode::N}};
  for (const auto& [system, code] : cases) {
    EXPECT_EQ(Language::LanguageNameToCode(system), code) << static_cast<int>(system);
  }
}

TEST_F(LanguageCoreTest, DiscoveryListsCodesWhoseFirstSheetExistsInCodeOrder) {
  WriteSettings({"UI", "MainMenu"});
  // Written as JA, EN, FR but expected as EN, FR, JA, since the list follows the code numbers 44,
  // 82 and 109.
  for (const char* code : {"JA", "EN", "FR"}) WriteSheet(code, "UI", {{"K", code}});
  WriteSheet("DE", "MainMenu", {{"K", "de"}});  // only a later sheet: not available
  EXPECT_EQ(Language::GetLanguages(), (Strings{"EN", "FR", "JA"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Discovered supported languages: EN, FR, JA"));
  // Once per run: a sheet added later is not seen.
  WriteSheet("DE", "UI", {{"K", "de"}});
  EXPECT_EQ(Language::GetLanguages(), (Strings{"EN", "FR", "JA"}));
}

TEST_F(LanguageCoreTest, NoSheetTitlesMeansNoLanguage) {
  // Availability is judged by the first sheet title. With no title there is nothing to look for,
  // so the English file below does not count.
  WriteSettings({});
  WriteSheet("EN", "UI", {{"K", "v"}});
  EXPECT_TRUE(Language::GetLanguages().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "None available"));
}

TEST_F(LanguageCoreTest, MissingSettingsIsOneErrorAndNoLanguage) {
  WriteSheet("EN", "UI", {{"K", "v"}});
  // No settings were written, so the sheet above cannot make English available.
  EXPECT_TRUE(Language::GetLanguages().empty());
  EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"Could not load the localisation settings at path: Languages/LocalizationSettings"});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "None available"));
  // Drops the error about the settings, so the next comparison covers only what the switch logs.
  log.Clear();
  // Nothing is current and no language is available to fall back on, so the switch fails with two
  // errors and N stays current.
  EXPECT_FALSE(Language::SwitchLanguage(LanguageCode::EN));
  EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{"Could not switch from language N to EN",
                                                 "Please verify that you have the file: Resources/Languages/EN"}));
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::N);
}

struct RestoreCase {
  std::string name;
  // Nothing here means that no code was ever stored, which is different from a stored code whose
  // language is gone.
  std::optional<std::string> saved;
  bool useSystemLanguage;
  SystemLanguageId system;
  // Written to the settings as it stands, so a case can use lower case or a name that is no
  // language.
  std::string defaultCode;
  std::string expected;
  // The whole list is compared, so an empty one demands that no error at all is logged.
  Strings errors;
};

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the raw bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

// LocalisationTest already brings in GoogleTest's Test base, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class RestoreOrderTest : public LocalisationTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreOrderTest, FirstMatchWins) {
  const RestoreCase& c = GetParam();
  WriteSettings({"UI"}, c.useSystemLanguage, c.defaultCode);
  for (const char* code : {"EN", "FR", "JA"}) WriteSheet(code, "UI", {{"K", code}});
  UseGameProjectSettings();
  // Stored only when the case has a value, after the game's project settings are in use and before
  // anything reads the selection.
  if (c.saved) Platform::Current()->LocalSharedData().SetString("D2I_lastLanguage", *c.saved);
  engine::App::SetSystemLanguage(c.system);
  (void)Language::GetLanguages();
  // Discovery ran on the line above, so what it logged is dropped and only messages from the
  // restore are compared.
  log.Clear();

  EXPECT_EQ(Language::RestoreLanguageSelection(), c.expected);
  EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
}

// The order is the saved code, then the system language if that is turned on, then the default.
// Saved "DE" has no sheet, so it logs an error and Japanese gives "JA"; with the system language
// off, the default "FR" is used instead. The first two steps check that the language is available,
// but the default does not: "de" returns "DE" although no German sheet exists, and "Klingon"
// becomes "EN" through the fallback for unknown names.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreOrderTest,
    ::testing::Values(
        RestoreCase{"SavedAvailable", "FR", true, SystemLanguageId::Japanese, "EN", "FR", {}},
        RestoreCase{"SavedGoneFallsToSystem", "DE", true, SystemLanguageId::Japanese, "EN", "JA",
                    {"Loaded saved language code 'DE' is not an available language"}},
        RestoreCase{"SavedGoneSystemOffFallsToDefault", "DE", false, SystemLanguageId::Japanese, "FR", "FR",
                    {"Loaded saved language code 'DE' is not an available language"}},
        RestoreCase{"NothingSavedSystemOff", std::nullopt, false, SystemLanguageId::Japanese, "FR", "FR", {}},
        RestoreCase{"SystemUnavailable", std::nullopt, true, SystemLanguageId::Korean, "EN", "EN",
                    {"System language code 'KO' is not an available language"}},
        RestoreCase{"SystemUnknown", std::nullopt, true, SystemLanguageId::Unknown, "EN", "EN",
                    {"System language code 'N' is not an available language"}},
        RestoreCase{"DefaultNamesNothing", std::nullopt, false, SystemLanguageId::English, "Klingon", "EN",
                    {"ERORR: There is no language: [KLINGON]"}},
        RestoreCase{"DefaultNeedNotBeAvailable", std::nullopt, false, SystemLanguageId::English, "de", "DE", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageCoreTest, RestoreLogsEachStep) {
  WriteSettings({"UI"}, true, "EN");
  WriteSheet("EN", "UI", {{"K", "v"}});
  UseGameProjectSettings();
  Platform::Current()->LocalSharedData().SetString("D2I_lastLanguage", "DE");
  engine::App::SetSystemLanguage(SystemLanguageId::English);
  (void)Language::GetLanguages();
  // Removes the discovery message, since the list below must match all Info lines exactly.
  log.Clear();
  // Unlike RestoreLanguageSelection, which returns a code, this also switches to it, so the
  // rejected "DE" in the shared data is replaced by "EN".
  Language::LoadLanguage();
  // The saved code is logged when it is read, before it is checked, so "DE" appears here although
  // it is then rejected. The rejection is an error and so is not in this list.
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (Strings{"Loaded saved language code 'DE'", "Loaded system language 'English'",
                     "Loaded system language code 'EN'", "Restored language code 'EN'"}));
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
  EXPECT_EQ(Platform::Current()->LocalSharedData().GetString("D2I_lastLanguage", ""), "EN");
}

// English and French each have both sheets and German has none, so DE serves as the unavailable
// code.
class SwitchTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    WriteSettings({"UI", "MainMenu"});
    WriteSheet("EN", "UI", {{"HELLO", "Hello"}});
    WriteSheet("EN", "MainMenu", {{"START", "Start"}});
    WriteSheet("FR", "UI", {{"HELLO", "Bonjour"}});
    WriteSheet("FR", "MainMenu", {{"START", "Commencer"}});
    UseGameProjectSettings();
  }
};

TEST_F(SwitchTest, UnavailableCodeWhileOneIsCurrentKeepsItAndItsSheets) {
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::FR));
  log.Clear();
  // A failed switch must not unload first: FR stays current, both French sheets still answer and
  // the stored code is untouched.
  EXPECT_FALSE(Language::SwitchLanguage(LanguageCode::DE));
  EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"Could not switch from language FR to DE"});
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::FR);
  EXPECT_EQ(Language::Get("HELLO", "UI"), "Bonjour");
  EXPECT_EQ(Language::Get("START", "MainMenu"), "Commencer");
  EXPECT_EQ(Platform::Current()->LocalSharedData().GetString("D2I_lastLanguage", ""), "FR");
}

TEST_F(SwitchTest, UnavailableCodeAtStartLandsOnTheFirstAvailableAndStoresIt) {
  // Nothing is current yet, so the switch lands on EN, which comes before FR in code order. It
  // still returns false, because the language asked for was not loaded.
  EXPECT_FALSE(Language::SwitchLanguage(LanguageCode::DE));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Strings{"Could not switch from language N to DE", "Switched to EN instead"}));
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
  EXPECT_EQ(Language::Get("HELLO", "UI"), "Hello");
  EXPECT_EQ(Platform::Current()->LocalSharedData().GetString("D2I_lastLanguage", ""), "EN");
}

TEST_F(SwitchTest, SwitchByNameReplacesTheSheetsWhole) {
  // Names are accepted in any case, as "en" shows.
  ASSERT_TRUE(Language::SwitchLanguage("en"));
  // Rewritten before the switch to French, which reads the files at that moment. The new sheet has
  // no START, so a START found afterwards could only come from English.
  WriteSheet("FR", "MainMenu", {{"OTHER", "Autre"}});
  ASSERT_TRUE(Language::SwitchLanguage(std::string_view("FR")));
  EXPECT_EQ(Language::Get("HELLO", "UI"), "Bonjour");
  EXPECT_FALSE(Language::Has("START", "MainMenu")) << "nothing of the earlier language stays";
  EXPECT_EQ(Language::Get("OTHER", "MainMenu"), "Autre");
}

TEST_F(SwitchTest, EveryActiveRootHearsChangedLanguageWithTheNewCode) {
  engine::SceneObject& shown = Make("Shown");
  auto& deep = Make("Child");
  deep.Transform().SetParent(&shown.Transform());
  // One probe sits on the child and one on the root, to show that the message goes down the
  // hierarchy and reaches each once.
  auto& probeDeep = deep.AddComponent<LanguageProbe>();
  auto& probeRoot = shown.AddComponent<LanguageProbe>();
  engine::SceneObject& hidden = Make("Hidden");
  auto& probeHidden = hidden.AddComponent<LanguageProbe>();
  // Switched off after the probe is added, so the probe exists and could record a message if one
  // were sent.
  hidden.SetActive(false);

  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::FR));
  EXPECT_EQ(probeRoot.received, std::vector<LanguageCode>{LanguageCode::FR});
  EXPECT_EQ(probeDeep.received, std::vector<LanguageCode>{LanguageCode::FR});
  EXPECT_TRUE(probeHidden.received.empty());
  // The fallback switch at start-up also tells everyone.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The menu canvas and the camera hub live in the set kept across loads; their texts follow a
// switch as the scenes' do, and the scenes hear it first.
TEST_F(SwitchTest, RootsKeptAcrossLoadsHearChangedLanguageAfterTheScenes) {
  // English has to be current before the label is set up, so that the text has something to change
  // from.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  engine::SceneObject& kept = Make("Kept");
  auto& label = kept.AddComponent<engine::TextLabel>();
  auto& gameText = kept.AddComponent<SetTextGameText>();
  gameText.sheetName = "UI";
  gameText.convName = "HELLO";
  auto& keptProbe = kept.AddComponent<OrderProbe>();
  // Moves the root into the persistent scene. It is created before "In scene", so the order heard
  // below cannot simply be the order of creation.
  kept.KeepAcrossLoads();
  engine::SceneObject& keptHidden = Make("Kept hidden");
  auto& hiddenProbe = keptHidden.AddComponent<OrderProbe>();
  keptHidden.KeepAcrossLoads();
  keptHidden.SetActive(false);
  engine::SceneObject& inScene = Make("In scene");
  auto& sceneProbe = inScene.AddComponent<OrderProbe>();
  ASSERT_EQ(kept.Scene(), &engine::World::PersistentScene());
  // Gives SetTextGameText a frame to fill the label for the first time.
  Frames(1);
  ASSERT_EQ(label.text, "Hello");

  std::vector<std::string> heard;
  keptProbe.heard = &heard;
  hiddenProbe.heard = &heard;
  sceneProbe.heard = &heard;
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::FR));
  // No frame has run since the switch, so the text is renewed by the message itself.
  EXPECT_EQ(label.text, "Bonjour");
  EXPECT_EQ(heard, (Strings{"In scene", "Kept"})) << "the scenes first, then the kept set; inactive roots hear nothing";
}

class LookupTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    // The order matters: "UI" is first and so answers lookups that name no sheet. "Map Zones" also
    // tests a title with a space.
    WriteSettings({"UI", "Prices", "Map Zones"});
    WriteSheet("EN", "UI", {{"B", "bee"}, {"A", "ay"}, {"C", "see"}});
    WriteSheet("EN", "Map Zones", {{"CITY", "City"}});
    // No "Prices" file: that sheet is loaded and empty.
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    // The tests compare the full error list or a count of zero, so they start from an empty log.
    log.Clear();
  }
};

TEST_F(LookupTest, GetForms) {
  EXPECT_EQ(Language::Get("A"), "ay") << "the first sheet is the default";
  EXPECT_EQ(Language::Get("CITY", "Map Zones"), "City");
  // CITY exists only in "Map Zones". Without a sheet name only the first sheet is searched, and a
  // missing key comes back wrapped in marks so that it shows up on screen.
  EXPECT_EQ(Language::Get("CITY"), "#!#CITY#!#");
  EXPECT_EQ(Language::Get("ANY", "Prices"), "#!#ANY#!#");
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing key is not logged";
  // An unknown sheet is treated differently from a missing key: the result is empty and an error
  // is logged. It comes last so that the count above is still zero.
  EXPECT_EQ(Language::Get("A", "Nope"), "");
  EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"The sheet with title \"Nope\" does not exist!"});
}

TEST_F(LookupTest, HasAndSheetQueries) {
  EXPECT_TRUE(Language::Has("A"));
  EXPECT_FALSE(Language::Has("CITY"));
  EXPECT_TRUE(Language::Has("CITY", "Map Zones"));
  // Has answers false for an unknown sheet without logging, unlike Get; the count at the end of
  // the test confirms it.
  EXPECT_FALSE(Language::Has("A", "Nope"));
  EXPECT_TRUE(Language::HasSheet("Prices"));
  EXPECT_FALSE(Language::HasSheet("Nope"));
  EXPECT_EQ(Language::GetSheets(), (Strings{"UI", "Prices", "Map Zones"}));
  // Keys keep the order in which the sheet lists them and are not sorted.
  EXPECT_EQ(Language::GetKeys("UI"), (Strings{"B", "A", "C"}));
  EXPECT_TRUE(Language::GetKeys("Nope").empty());
  // This asks about files, while HasSheet asks about titles, so "Prices" is a known sheet without
  // a file.
  EXPECT_TRUE(Language::HasLanguageFile("EN", "Map Zones"));
  EXPECT_FALSE(Language::HasLanguageFile("EN", "Prices"));
  // The folder comes from the current language, here EN.
  EXPECT_EQ(Language::AssetPath("logo"), "Languages/Assets/EN/logo");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct ParseCase {
  std::string name;
  // The plain document; the test enciphers it before storing it.
  std::string xml;
  std::string key;
  std::string expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class SheetParseTest : public LocalisationTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(SheetParseTest, EntryReadsAs) {
  const ParseCase& c = GetParam();
  WriteSettings({"UI"});
  // The raw form stores the text as given, so it is enciphered here. This way a case controls the
  // whole document and not just keys and values.
  WriteRawSheet("EN", "UI", Encipher(c.xml));
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Checked first so that a key that was not found shows the document, instead of failing later on
  // the marked text that Get returns.
  ASSERT_TRUE(Language::Has(c.key, "UI")) << c.xml;
  EXPECT_EQ(Language::Get(c.key, "UI"), c.expected);
}

// Text is unescaped twice: for "&amp;lt;" the XML reader gives "&lt;" and the sheet's own pass
// gives "<". The CDATA case shows the second pass alone, as the reader leaves "&amp;" there
// untouched. The first attribute is the key whatever it is called, so id="A" wins over name="B",
// and an entry without attributes gets the empty key. An entity declared by the document is not
// expanded and stays in the text as "&boom;".
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetParseTest,
    ::testing::Values(
        ParseCase{"DoubleEscapedLessThan", "<r><entry name=\"K\">  &amp;lt;  </entry></r>", "K", "<"},
        ParseCase{"LaterDuplicateWins", "<r><entry name=\"K\">first</entry><entry name=\"K\">second</entry></r>", "K",
                  "second"},
        ParseCase{"FirstAttributeWhateverItsName", "<r><entry id=\"A\" name=\"B\">x</entry></r>", "A", "x"},
        ParseCase{"AnyDepth", "<r><group><sub><entry k=\"D\">deep</entry></sub></group></r>", "D", "deep"},
        ParseCase{"ChildElementsJoinTheirText", "<r><entry k=\"C\">one <b>two</b> three</entry></r>", "C",
                  "one two three"},
        ParseCase{"SurroundingWhiteSpaceTrimmed", "<r><entry k=\"W\">\n\t  two words \r\n</entry></r>", "W",
                  "two words"},
        ParseCase{"IdeographicSpaceTrimmed", "<r><entry k=\"J\">\u3000\u65e5\u672c\u3000</entry></r>", "J",
                  "\u65e5\u672c"},
        ParseCase{"LineBreakTagKept", "<r><entry k=\"L\">a&lt;br&gt;b</entry></r>", "L", "a<br>b"},
        ParseCase{"CharacterReference", "<r><entry k=\"R\">&#65;&#x42;</entry></r>", "R", "AB"},
        ParseCase{"CData", "<r><entry k=\"X\"><![CDATA[1 &amp; 2]]></entry></r>", "X", "1 & 2"},
        ParseCase{"NoEntityOfTheDocumentIsExpanded",
                  "<!DOCTYPE r [<!ENTITY boom \"BOOM\">]><r><entry k=\"E\">a&boom;b</entry></r>", "E", "a&boom;b"},
        ParseCase{"EntryWithoutAttributeHasTheEmptyKey", "<r><entry>bare</entry></r>", "", "bare"}),
    [](const auto& info) { return info.param.name; });

struct CorruptCase {
  std::string name;
  // Written to the file unchanged, so a case can break any layer: Base64, cipher, UTF-8 or XML.
  std::string stored;
  // Only the start of the reason, because for XML the message goes on with details of the fault.
  std::string reason;
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptSheetTest : public LocalisationTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSheetTest, IsOneErrorAndAnEmptySheetAndTheSwitchCompletes) {
  const CorruptCase& c = GetParam();
  // The damaged sheet is the second one. The first decides whether the language is available, and
  // it also shows that one bad sheet does not stop the others.
  WriteSettings({"MainMenu", "UI"});
  WriteSheet("EN", "MainMenu", {{"START", "Start"}});
  WriteRawSheet("EN", "UI", c.stored);
  engine::SceneObject& root = Make("Listener");
  auto& probe = root.AddComponent<LanguageProbe>();

  EXPECT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  const Strings errors = log.Texts(LogLevel::Error);
  // Stops here unless there is exactly one error, since the next line reads the first element.
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(errors[0].rfind("Language sheet \"Languages/EN_UI\" could not be read: " + c.reason, 0), 0u) << errors[0];
  EXPECT_TRUE(Language::HasSheet("UI"));
  EXPECT_TRUE(Language::GetKeys("UI").empty());
  // The sheet counts as loaded and empty, so a lookup gives the marked key and not the empty
  // result of an unknown sheet.
  EXPECT_EQ(Language::Get("K", "UI"), "#!#K#!#");
  EXPECT_EQ(Language::Get("START", "MainMenu"), "Start") << "the other sheets still load";
  EXPECT_EQ(probe.received, std::vector<LanguageCode>{LanguageCode::EN});
}

// Each case fails one layer later than, or differently from, the one before. "AAAA" is valid
// Base64 but only three bytes, too few for a block. The plain text is a full 16 bytes that were
// never enciphered. C3 must be followed by a continuation byte and 28 is none; C0 AF is an
// overlong form of "/". The last document never closes its elements.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSheetTest,
    ::testing::Values(
        CorruptCase{"NotBase64", "this is not base64!", "its text is not Base64"},
        CorruptCase{"NotWholeBlocks", "AAAA", "it does not decipher"},
        CorruptCase{"WrongKeyOrPlainBytes", engine::Crypto::Base64Encode(engine::Crypto::Bytes("0123456789abcdef")),
                    "it does not decipher"},
        CorruptCase{"NotUtf8", Encipher("<r><entry k=\"K\">\xC3\x28</entry></r>"), "its deciphered text is not UTF-8"},
        CorruptCase{"Overlong", Encipher("<r><entry k=\"K\">\xC0\xAF</entry></r>"), "its deciphered text is not UTF-8"},
        CorruptCase{"NotWellFormed", Encipher("<r><entry k=\"K\">open"),
                    "its XML is not well-formed: "}),
    [](const auto& info) { return info.param.name; });

TEST_F(LanguageCoreTest, BlankSheetAndTrailingLineBreakAreFine) {
  WriteSettings({"UI", "Empty"});
  // The line break comes after the Base64 text, as an editor might leave it, and must not count as
  // bad Base64.
  WriteRawSheet("EN", "UI", Encipher(Document({{"K", "v"}})) + "\r\n");
  // An empty file is a valid empty sheet, unlike one whose content cannot be read.
  WriteRawSheet("EN", "Empty", "");
  EXPECT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(Language::Get("K", "UI"), "v");
  EXPECT_TRUE(Language::HasSheet("Empty"));
}

TEST_F(LanguageCoreTest, MissingProjectSettingsServeTheDefault) {
  // Must come before the first Get, because whatever that loads is kept.
  RemoveResource("LocalizationProjectSettings.json");
  Tolvane::Localization::LocalizationProjectSettingsBase& first = Tolvane::Localization::LocalizationProjectSettings::Get();
  EXPECT_NE(dynamic_cast<Tolvane::Localization::LocalizationProjectSettingsDefault*>(&first), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            Strings{"Could not load Localisation Project settings asset at path: LocalizationProjectSettings"});
  // Compares addresses: the second call must return the same object, not another default.
  EXPECT_EQ(&Tolvane::Localization::LocalizationProjectSettings::Get(), &first) << "made once and kept";
  std::string saved;
  // The default settings always report a saved language, EN, so restoring works without any
  // storage.
  EXPECT_TRUE(Tolvane::Localization::LocalizationProjectSettings::TryGetSavedLanguageCode(saved));
  EXPECT_EQ(saved, "EN");
  EXPECT_EQ(Tolvane::Localization::LocalizationProjectSettings::GetSystemLanguage(), SystemLanguageId::English);
}

TEST_F(LanguageCoreTest, GameProjectSettingsWithoutAPlatform) {
  engine::App::SetSystemLanguage(SystemLanguageId::German);
  // A value that cannot come from storage shows that the output is set to "EN" even when the call
  // returns false.
  std::string saved = "XX";
  EXPECT_FALSE(Tolvane::Localization::LocalizationProjectSettings::TryGetSavedLanguageCode(saved));
  EXPECT_EQ(saved, "EN");
  EXPECT_EQ(Tolvane::Localization::LocalizationProjectSettings::GetSystemLanguage(), SystemLanguageId::German);
  // There is no platform to store the code on, so the call must do nothing and log no error.
  Tolvane::Localization::LocalizationProjectSettings::OnSwitchedLanguage(LanguageCode::FR);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LanguageCoreTest, ProjectSettingsNamingAnUnrelatedTypeAreRefused) {
  // Names a real type that is not a project settings type. It ends like a missing file, with the
  // same error and the default settings.
  WriteResource("LocalizationProjectSettings.json", R"({"type": "Tolvane.Localization.LocalizationSettings"})");
  auto& got = Tolvane::Localization::LocalizationProjectSettings::Get();
  EXPECT_NE(dynamic_cast<Tolvane::Localization::LocalizationProjectSettingsDefault*>(&got), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Could not load Localisation Project settings asset at path: LocalizationProjectSettings"));
}

}  // namespace
}  // namespace localisationtest
