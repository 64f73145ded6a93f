/*
 * Tests the data assets that tie achievements and trophies to localised texts: the Xbox
 * achievement database, its localisation data, and the PS4 trophy records. The database takes
 * internal ids such as HUNTER_1, builds sheet keys from them and writes those into the
 * localisation data's string entries; that data then fills in the text for each linked locale by
 * switching the game language. Entries sit in public vectors with a lookup beside them, so a test
 * that edits a vector directly calls OnValidate or UpdateLookup before relying on lookups. Many
 * results are checked through the log, which is cleared between steps.
 */
#include "services/XboxAchievementDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/scene/Assets.h"
#include "services/PS4TrophyLocalisation.h"
#include "services/TrophyConfig.h"
#include "services/XboxLocalisationUtility.h"
#include "services/XboxLocalizationData.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using engine::LogLevel;
using GlobalEnums::SupportedLanguages;
using MyGame::Editor::TrophyExport::PS4TrophyLocalisation;
using MyGame::Editor::TrophyExport::TrophyConfig;
using MyGame::Editor::TrophyExport::TrophyEntry;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;
using Tolvane::Localization::LocalisedString;
using Tolvane::Localization::Platform::AchievementEntry;
using Tolvane::Localization::Platform::LocalizedStringEntry;
using Tolvane::Localization::Platform::LocalizedValue;
using Tolvane::Localization::Platform::XboxAchievementDatabase;
using Tolvane::Localization::Platform::XboxLocalisationUtility;
using Tolvane::Localization::Platform::XboxLocalizationData;

// Achievement texts in English and French; German has no sheets, so the game cannot switch to it.
class PlatformDataAssetsTest : public localisationtest::LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    // Settings and sheets are written before the language switch, which needs them to find the
    // texts. The log is cleared at the end so that tests can count messages from zero.
    WriteSettings({"Achievements"});
    WriteSheet("EN", "Achievements", {{"HUNTER_1_TITLE", "Hunter"}, {"HUNTER_1_TEXT", "Hunt well"}});
    WriteSheet("FR", "Achievements", {{"HUNTER_1_TITLE", "Chasseur"}, {"HUNTER_1_TEXT", "Chassez bien"}});
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    localisation.name = "Localisation_A";
    log.Clear();
  }

  static LocalizedStringEntry StringEntry(const std::string& id, LocalisedString text = {}) {
    LocalizedStringEntry entry;
    entry.id = id;
    entry.localisedString = std::move(text);
    return entry;
  }

  // Held by value in the fixture; tests that need the link give the database a plain pointer to
  // it.
  XboxLocalizationData localisation;
};

TEST_F(PlatformDataAssetsTest, ExportPointsStringsAtTheGameKeysAndReportsMissingIds) {
  // Three situations: a string with an outdated key, one that already has the right key, and one
  // that belongs to an entry without an internal id.
  localisation.localizedStrings = {
      StringEntry("1_name", {"Achievements", "OLD_TITLE"}),
      StringEntry("1_unlocked", {"Achievements", "HUNTER_1_TEXT"}),
      StringEntry("9_name", {"Achievements", "KEEP_ME"}),
  };
  XboxAchievementDatabase database;
  AchievementEntry unnamed;
  unnamed.achievementId = "9";
  unnamed.achievementNameId = "9_name";
  unnamed.lockedDescriptionId = "9_missing";
  AchievementEntry hunter;
  hunter.internalAchievementID = "HUNTER_1";
  hunter.achievementId = "1";
  hunter.achievementNameId = "1_name";
  hunter.unlockedDescriptionId = "1_unlocked";
  hunter.lockedDescriptionId = "1_locked";
  database.achievements = {unnamed, hunter};

  // The link is still null here, so the call must return without touching entries or logging.
  database.ExportInternalIDToLocalisation();
  EXPECT_TRUE(log.Texts().empty()) << "without linked localisation data nothing happens";

  database.xboxLocalizationData = &localisation;
  database.ExportInternalIDToLocalisation();
  // The key is the internal id plus a suffix: HUNTER_1 gives HUNTER_1_TITLE for the name and
  // HUNTER_1_TEXT for a description.
  EXPECT_EQ(localisation.localizedStrings[0].localisedString, LocalisedString("Achievements", "HUNTER_1_TITLE"));
  EXPECT_EQ(localisation.localizedStrings[1].localisedString, LocalisedString("Achievements", "HUNTER_1_TEXT"));
  EXPECT_EQ(localisation.localizedStrings[2].localisedString, LocalisedString("Achievements", "KEEP_ME"))
      << "an entry without an internal id is skipped";
  EXPECT_EQ(log.Texts(LogLevel::Info),
            std::vector<std::string>{"1_name localised string changed from !!Achievements/OLD_TITLE!! to "
                                     "!!Achievements/HUNTER_1_TITLE!!"})
      << "an unchanged text is not reported";
  // "#1" is the zero-based place of the hunter entry in achievements. The entry before it also
  // names an id that does not exist, 9_missing, but it is skipped for its empty internal id and so
  // reports nothing.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"#1 : HUNTER_1 : Did not find 1_locked for HUNTER_1_TEXT in Localisation_A"});

  // Locked and unlocked descriptions both get the "_TEXT" key.
  localisation.localizedStrings.push_back(StringEntry("1_locked"));
  // The new entry was pushed straight into the vector, so the lookup has to take it in before the
  // export can find 1_locked.
  localisation.OnValidate();
  log.Clear();
  database.ExportInternalIDToLocalisation();
  EXPECT_EQ(localisation.localizedStrings[3].localisedString, LocalisedString("Achievements", "HUNTER_1_TEXT"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlatformDataAssetsTest, ImportWithoutAnIdMapSaysSo) {
  XboxAchievementDatabase database;
  // A missing map is reported, while an assigned but empty map simply has nothing to import and
  // stays silent.
  database.ImportInternalID();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Xbox id map not assigned"));
  log.Clear();
  AchievementIDMap map;
  database.xboxAchievementIDMap = &map;
  database.ImportInternalID();
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PlatformDataAssetsTest, MergeFromKeepsEmptyTextsButCopiesNumbersAndFlags) {
  AchievementEntry existing;
  existing.internalAchievementID = "HUNTER_1";
  existing.achievementId = "12";
  existing.stableGuid = "guid-a";
  existing.iconImageId = "icon-1";
  existing.displayOrder = 5;
  existing.gamerscore = 30;
  existing.isHidden = true;
  AchievementEntry incoming;
  incoming.stableGuid = "guid-b";
  incoming.iconImageId = "icon-2";
  incoming.achievementNameId = "12_name";
  incoming.displayOrder = 0;
  incoming.gamerscore = 0;
  incoming.baseAchievement = true;

  // Empty texts in the incoming entry count as "not given", but numbers and flags have no such
  // marker, so their defaults overwrite: order 5 becomes 0, score 30 becomes 0 and isHidden goes
  // from true to false. Callers must fill in those fields before merging.
  existing.MergeFrom(incoming);
  EXPECT_EQ(existing.achievementId, "12") << "an empty id keeps the existing one";
  EXPECT_EQ(existing.internalAchievementID, "HUNTER_1");
  EXPECT_EQ(existing.iconImageId, "icon-2");
  EXPECT_EQ(existing.achievementNameId, "12_name");
  EXPECT_EQ(existing.stableGuid, "guid-a") << "the guid is never copied";
  EXPECT_EQ(existing.displayOrder, 0) << "order 0 overwrites";
  EXPECT_EQ(existing.gamerscore, 0);
  EXPECT_FALSE(existing.isHidden);
  EXPECT_TRUE(existing.baseAchievement);
}

TEST_F(PlatformDataAssetsTest, TheDatabaseFindsOrAddsEntriesByGuid) {
  XboxAchievementDatabase database;
  database.name = "Database_A";
  AchievementEntry first;
  first.internalAchievementID = "HUNTER_1";
  first.stableGuid = "guid-a";
  AchievementEntry repeat = first;
  repeat.internalAchievementID = "HUNTER_2";
  // Both entries carry guid-a. They both stay in the list, yet a search by guid reaches only the
  // second one.
  database.achievements = {first, repeat};

  EXPECT_EQ(database.GetOrCreateEntryByGuid("guid-a").internalAchievementID, "HUNTER_2") << "the last of a guid wins";
  // The result refers into the achievements vector, as the address check below shows, so adding
  // another entry may reallocate the vector and leave it dangling.
  AchievementEntry& added = database.GetOrCreateEntryByGuid("guid-new");
  EXPECT_EQ(added.stableGuid, "guid-new");
  EXPECT_TRUE(added.internalAchievementID.empty());
  ASSERT_EQ(database.achievements.size(), 3u);
  EXPECT_EQ(&database.GetOrCreateEntryByGuid("guid-new"), &database.achievements[2]) << "found, not added twice";

  // The label counts from 1 although the index counts from 0. Index 3 is one past the three
  // entries, so it gives the plain fallback name and logs the single error counted below.
  EXPECT_EQ(database.GetElementName(0), "1: HUNTER_1 : guid-a");
  EXPECT_EQ(database.GetElementName(3), "Element 3");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(XboxAchievementDatabase::PrintLocalisedString("Achievements", "KEY"), "!!Achievements/KEY!!");
}

TEST_F(PlatformDataAssetsTest, UpdatingStringsFillsEveryLinkedLocaleAndRestoresTheLanguage) {
  // Starts in French, unlike the fixture's English, so that the check at the end can tell
  // restoring the earlier language from merely ending on a default.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::FR));
  localisation.languages = {{SupportedLanguages::EN, "en-US"}, {SupportedLanguages::DE, "de-DE"},
                            {SupportedLanguages::FR, "fr-FR"}};
  LocalizedStringEntry title = StringEntry("1_name", {"Achievements", "HUNTER_1_TITLE"});
  // An existing value for a linked locale is overwritten in place: "Old" becomes "Hunter" at index
  // 0, and fr-FR is appended after it, which makes two values and not three.
  title.values = {{"en-US", "Old"}};
  localisation.localizedStrings = {title, StringEntry("2_name")};
  log.Clear();

  localisation.UpdateLocalisedStrings();
  const std::vector<LocalizedValue>& values = localisation.localizedStrings[0].values;
  ASSERT_EQ(values.size(), 2u) << "the German link is skipped";
  EXPECT_EQ(values[0].locale, "en-US");
  EXPECT_EQ(values[0].text, "Hunter");
  EXPECT_EQ(values[1].locale, "fr-FR");
  EXPECT_EQ(values[1].text, "Chasseur");
  EXPECT_TRUE(localisation.localizedStrings[1].values.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to switch language to DE. Skipping."));
  int missing = 0;
  // Each comparison adds 0 or 1. The string without a key is reported in the English pass and
  // again in the French one; German never gets a pass because the switch fails, so the total is 2.
  for (const std::string& text : log.Texts(LogLevel::Error)) missing += text == "#1 Unable to update 2_name missing localised string";
  EXPECT_EQ(missing, 2) << "once per language switched to";
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::FR) << "the language of before the call";
}

TEST_F(PlatformDataAssetsTest, ARepeatedLanguageOrLocaleStopsTheUpdate) {
  // Each case repeats one half of a link while the other half differs, so language and locale are
  // shown to be checked separately. The "#1" in the messages is the zero-based index of the second
  // link.
  struct Case {
    const char* name;
    std::vector<XboxLocalizationData::LocaleLink> links;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"language", {{SupportedLanguages::EN, "en-US"}, {SupportedLanguages::EN, "en-GB"}},
       "#1 contains duplicated language code EN"},
      {"locale", {{SupportedLanguages::EN, "en-US"}, {SupportedLanguages::FR, "en-US"}},
       "#1 contains duplicated locale en-US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    localisation.languages = c.links;
    // Rebuilt for each case so that the values start out empty and any text written by the update
    // would show.
    localisation.localizedStrings = {StringEntry("1_name", {"Achievements", "HUNTER_1_TITLE"})};
    log.Clear();
    EXPECT_FALSE(localisation.AuditLanguages());
    // The update does its own audit and stops before writing, so a caller need not call
    // AuditLanguages first.
    localisation.UpdateLocalisedStrings();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Languages list contains errors, Please fix before trying again."));
    EXPECT_TRUE(localisation.localizedStrings[0].values.empty()) << "nothing changes";
  }
  localisation.languages = {{SupportedLanguages::EN, "en-US"}, {SupportedLanguages::FR, "fr-FR"}};
  EXPECT_TRUE(localisation.AuditLanguages());
}

TEST_F(PlatformDataAssetsTest, StringEntriesMergeByIdAndValuesByExactLocale) {
  // GetById creates the entry when the id is unknown. The reference points into the vector, so it
  // is used only before further entries are merged in.
  LocalizedStringEntry& created = localisation.GetById("1_name");
  EXPECT_EQ(created.id, "1_name");
  created.AddOrUpdate({"en-US", "Hunter"});
  // "en-US" and "EN-us" differ in case and so become two values. The third call matches the first
  // exactly and replaces its text, which leaves "Hunter 2" at index 0 and two values in all.
  created.AddOrUpdate({"EN-us", "Other case"});
  created.AddOrUpdate({"en-US", "Hunter 2"});
  ASSERT_EQ(localisation.localizedStrings.size(), 1u);
  ASSERT_EQ(localisation.localizedStrings[0].values.size(), 2u) << "locales compare exactly";
  EXPECT_EQ(localisation.localizedStrings[0].values[0].text, "Hunter 2");

  LocalizedStringEntry incoming = StringEntry("1_name", {"Achievements", "HUNTER_1_TITLE"});
  // Given in the opposite order on purpose: en-US is matched by locale and updates index 0, while
  // fr-FR is new and lands at index 2, behind the two values already there.
  incoming.values = {{"fr-FR", "Chasseur"}, {"en-US", "Hunter 3"}};
  localisation.MergeEntry(incoming);
  localisation.MergeEntry(StringEntry("2_name"));
  ASSERT_EQ(localisation.localizedStrings.size(), 2u);
  // Bound after both merges, since adding 2_name may reallocate the vector and would invalidate an
  // earlier reference.
  const LocalizedStringEntry& merged = localisation.localizedStrings[0];
  EXPECT_EQ(merged.localisedString, LocalisedString("Achievements", "HUNTER_1_TITLE"));
  ASSERT_EQ(merged.values.size(), 3u);
  EXPECT_EQ(merged.values[0].text, "Hunter 3");
  EXPECT_EQ(merged.values[2].locale, "fr-FR");
  LocalizedStringEntry* found = nullptr;
  ASSERT_TRUE(localisation.TryGetLocalizedStringEntry("2_name", found));
  EXPECT_EQ(found, &localisation.localizedStrings[1]);
  EXPECT_FALSE(localisation.TryGetLocalizedStringEntry("3_name", found));

  // Merging null changes nothing. Merging 2_name, whose localised string is empty, must not wipe
  // out the key already set.
  localisation.localizedStrings[0].MergeValues(static_cast<const LocalizedStringEntry*>(nullptr));
  localisation.localizedStrings[0].MergeValues(&localisation.localizedStrings[1]);
  EXPECT_EQ(localisation.localizedStrings[0].localisedString, LocalisedString("Achievements", "HUNTER_1_TITLE"))
      << "an empty string does not replace";

  // This label shows the zero-based index and the raw key, not the translated text. The indices 2
  // and -1 below lie outside their lists, so each gives the fallback name and logs one error.
  EXPECT_EQ(localisation.GetElementName(0), "0: !!Achievements/HUNTER_1_TITLE!! : 1_name");
  EXPECT_EQ(merged.GetElementName(2), "2: fr-FR : Chasseur");
  log.Clear();
  EXPECT_EQ(localisation.GetElementName(2), "Element 2");
  EXPECT_EQ(merged.GetElementName(-1), "Element -1");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The lookup keeps the place of an id that left the list; that place now holds another id, so
// the id has no entry: asking for it or merging it adds a new one at the end.
TEST_F(PlatformDataAssetsTest, AnIdThatLeftTheListGetsANewEntry) {
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "MergeEntry" : "GetById");
    XboxLocalizationData data;
    data.localizedStrings = {StringEntry("a"), StringEntry("b")};
    // Records a at place 0 and b at place 1. The erase then moves b to place 0, where the old
    // record for a still points, so a lookup that did not compare ids would hand out b's entry for
    // a and a merge would write "Again" into it.
    data.UpdateLookup();
    data.localizedStrings.erase(data.localizedStrings.begin());
    data.OnValidate();
    if (merge) {
      LocalizedStringEntry incoming = StringEntry("a");
      incoming.values = {{"en-US", "Again"}};
      data.MergeEntry(incoming);
    } else {
      data.GetById("a");
    }
    ASSERT_EQ(data.localizedStrings.size(), 2u);
    EXPECT_EQ(data.localizedStrings[0].id, "b") << "the entry in the old place is left alone";
    EXPECT_TRUE(data.localizedStrings[0].values.empty());
    EXPECT_EQ(data.localizedStrings[1].id, "a");
    EXPECT_EQ(data.localizedStrings[1].values.size(), merge ? 1u : 0u);
    LocalizedStringEntry* found = nullptr;
    // The new entry must also be recorded in the lookup, replacing the outdated place, or the id
    // would stay unfindable after being added.
    ASSERT_TRUE(data.TryGetLocalizedStringEntry("a", found));
    EXPECT_EQ(found, &data.localizedStrings[1]);
  }
}

TEST_F(PlatformDataAssetsTest, TheLocalisationDataLoadsFromItsAssetFile) {
  // The language is stored as a number in the file; 82 has to come back as SupportedLanguages::FR.
  WriteResource("../assets/Localisation_B.json", R"({"devDisplayLocale": "en-US",
      "localizedStrings": [{"localisedString": {"Sheet": "Achievements", "Key": "HUNTER_1_TITLE"}, "id": "1_name",
                            "values": [{"locale": "en-US", "text": "Hunter"}]}],
      "languages": [{"language": 82, "locale": "fr-FR"}]})");
  auto* loaded = engine::Assets::Load<XboxLocalizationData>("Localisation_B");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->devDisplayLocale, "en-US");
  ASSERT_EQ(loaded->languages.size(), 1u);
  EXPECT_EQ(loaded->languages[0].language, SupportedLanguages::FR);
  LocalizedStringEntry* entry = nullptr;
  // Works straight after loading, with no explicit UpdateLookup call by the user of the asset.
  ASSERT_TRUE(loaded->TryGetLocalizedStringEntry("1_name", entry));
  // Resolves to "Hunter" because the fixture switched to English; the entry itself holds only
  // sheet and key.
  EXPECT_EQ(entry->localisedString.ToString(), "Hunter");
  ASSERT_EQ(entry->values.size(), 1u);
}

TEST_F(PlatformDataAssetsTest, TrophyRecordsAndNames) {
  struct IdCase {
    int id;
    const char* expected;
  };
  // Ids are padded with zeros to at least three digits: 7 gives "007" and 0 gives "000", while
  // 1234 is already longer and is kept whole.
  for (const IdCase& c : {IdCase{7, "007"}, IdCase{42, "042"}, IdCase{1234, "1234"}, IdCase{0, "000"}}) {
    const TrophyEntry entry(c.id, "Name_1", "Detail_1");
    EXPECT_EQ(entry.Id, c.expected) << c.id;
    EXPECT_EQ(entry.Name, "Name_1");
    EXPECT_EQ(entry.Detail, "Detail_1");
  }
  const TrophyConfig config;
  EXPECT_EQ(config.Version, "1.1");
  EXPECT_EQ(config.Platform, "ps4");
  EXPECT_EQ(config.Policy, "large");
  EXPECT_TRUE(config.TitleName.empty() && config.TitleDetail.empty() && config.Trophies.empty());

  PS4TrophyLocalisation trophies;
  EXPECT_EQ(trophies.sheet, "Achievements");
  trophies.trophyEntries = {{7, {"Achievements", "HUNTER_1_TITLE"}, {"Achievements", "HUNTER_1_TEXT"}}};
  // Unlike the Xbox labels, this one shows the translated title, so it depends on the current
  // language.
  EXPECT_EQ(trophies.GetElementName(0), "#0 - ID:7 - Hunter");
  EXPECT_EQ(trophies.GetElementName(1), "Element 1");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(PlatformDataAssetsTest, TheToolFoldersFollowTheDataFolder) {
  engine::App::SetDataFolder("/games/Game_A/Game_A_Data");
  // The first path lies inside the data folder, the second beside it: the last part, Game_A_Data,
  // is dropped before "Xbox/Online Config Backup" is added.
  EXPECT_EQ(XboxLocalisationUtility::MAIN_DIRECTORY(), "/games/Game_A/Game_A_Data/Data Assets/Localisation");
  EXPECT_EQ(XboxLocalisationUtility::XML_DIRECTORY(), "/games/Game_A/Xbox/Online Config Backup");
}

}  // namespace
