// Checks the record's field table, which is a save-slot format: group sizes, order inside
// each group and a sample of names, types and new-game values from every group.

#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Instance.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Finds the record's description in the registry by its C++ type. The position helpers below both
// start from this one description, so an index returned by IndexOf can be used directly on a list
// returned by RecordFields.
const engine::TypeInfo& PlayerDataType() {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  EXPECT_NE(type, nullptr);
  return *type;
}

// Instance fields in declaration order (static members and properties left out).
std::vector<const engine::Field*> RecordFields() {
  // Holds pointers to the type's own field descriptions, so the list is usable only as long as
  // those descriptions live. Position matters here: a static member counted among the fields would
  // push the ones after it one place down and break the index checks in the tests below.
  std::vector<const engine::Field*> fields;
  for (const engine::Field& f : PlayerDataType().Fields()) {
    if (!f.IsStatic() && !f.IsProperty()) fields.push_back(&f);
  }
  return fields;
}

// Walks the list from the front and gives the position of the first field with that name, or -1
// when there is none. The first match matters: NamesAreUnique relies on it to notice a second
// field of the same name. The list is built again on each call, so an index is a plain number that
// stays valid between calls.
int IndexOf(std::string_view name) {
  const auto fields = RecordFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

// One run of neighbouring fields. Both ends are included, so last stands at first + count - 1:
// "firstGeo" to "geo" with count 2 are two adjacent fields, with nothing between them.
struct Group {
  const char* first;
  const char* last;
  int count;
};

// Sizes counted by hand, group by group, in declaration order.
const std::vector<Group>& Groups() {
  // Entry order matters as much as the numbers, because the test adds the counts up to find where
  // the next group begins. Sums show how a size is made up. The charm group is 40 * 4 + 3 = 163:
  // four fields a charm and three extra broken flags. The journal group is 171 * 3 + 7 + 1 = 521.
  // The boss group is 5 + 2 + 45 = 52: five doors, bossStatueTargetLevel and
  // currentBossStatueCompletionKey, then the statues. A field added to the record needs its
  // group's count raised here.
  static const std::vector<Group> groups = {
      {"version", "permadeathMode", 7},
      {"health", "blockerHits", 12},
      {"firstGeo", "geo", 2},
      {"maxMP", "focusMP_amount", 10},
      {"atBench", "hazardRespawnFacingRight", 8},
      {"shadeScene", "geoPool", 13},
      {"nailDamage", "dreamGateY", 25},
      {"hasDash", "hasXunFlower", 20},
      {"ghostCoins", "gotLurkerKey", 24},
      {"gMap_doorX", "gMap_doorSceneHeight", 8},
      {"guardiansDefeated", "maskToBreak", 8},
      {"elderbug", "elderbugFirstCall", 20},
      {"metQuirrel", "quirrelEpilogueCompleted", 18},
      {"metRelicDealer", "marmConvoNailsmith", 8},
      {"cornifer", "corn_abyssLeft", 30},
      {"metIselda", "brettaLeftTown", 11},
      {"slyRescued", "slyConvoNailHoned", 19},
      {"jijiDoorUnlocked", "jinnEggsSold", 11},
      {"vuzu", "shamanQuake2Convo", 18},
      {"metMiner", "ruzoreDenEncounter", 11},
      {"metMoth", "dreamMothConvo1", 16},
      {"bankerAccountPurchased", "cultistTransformed", 18},
      {"metNailsmith", "oroConvoSly", 22},
      {"hunterRoared", "tukDungEgg", 20},
      {"metEmilitia", "bigCatShadeConvo", 18},
      {"tisoEncounteredTown", "maskmakerKingsBrand", 14},
      {"dungDefenderConvo1", "queenConvo_zavir2", 21},
      {"gotKingFragment", "openedSlyShop", 14},
      {"metStag", "nextScene", 12},
      {"littleFoolMet", "colosseumGoldCompleted", 9},
      {"openedTown", "dreamReturnScene", 13},
      {"charmSlots", "overcharmed", 8},
      {"gotCharm_1", "newCharm_40", 40 * 4 + 3},
      {"fragileHealth_unbreakable", "royalCharmState", 4},
      {"hasJournal", "lastJournalItem", 2},
      // 171 entries of three fields, the seven counters after Dummy and openedPalaceGrounds.
      {"killedDummy", "newDataVoidIdol_3", 171 * 3 + 7 + 1},
      {"grubsCollected", "galienPinned", 46},
      {"currentInvPane", "currentArea", 12},
      {"visitedRidozevir", "visitedMines10", 20},
      {"scenesVisited", "scenesEncounteredDreamPlantC", 8},
      // The private scene-to-map cache that follows mapAbyss is not in the table.
      {"hasMap", "mapAbyss", 17},
      {"hasPin", "placedMarkers_w", 25},
      {"environmentType", "previousDarkness", 3},
      {"openedTramLower", "unchainedVantryOstrel", 105},
      {"flamesCollected", "pooedFragileStrength", 40},
      {"completionPercentage", "bossReturnEntryGate", 10},
      {"bossDoorStateTier1", "statueStateMantisLordsExtra", 5 + 2 + 45},
      {"godseekerUnlocked", "ordealAchieved", 30},
  };
  return groups;
}

// Lays the groups end to end and checks that both ends of each one land where the sizes say. Two
// fields swapped in the middle of a group leave its ends in place and pass here; the samples and
// the pattern tests further down cover part of that.
TEST(PlayerDataLayoutTest, GroupsFollowEachOtherWithTheirSizes) {
  const auto fields = RecordFields();
  int expectedFirst = 0;
  int total = 0;
  // The expected start comes from the counts alone and is not corrected from the real index. So
  // version to permadeathMode take 0 to 6, health is expected at 7, blockerHits at 7 + 12 - 1 = 18
  // and firstGeo at 19. If a field goes missing, the last name of its group is the first to fail
  // and the groups after it fail too, so read the earliest failure first.
  for (const Group& g : Groups()) {
    SCOPED_TRACE(g.first);
    EXPECT_EQ(IndexOf(g.first), expectedFirst);
    EXPECT_EQ(IndexOf(g.last), expectedFirst + g.count - 1);
    expectedFirst += g.count;
    total += g.count;
  }
  // The fixed total guards the table above against an edit that changes a count unnoticed.
  // Comparing it with the field list then shows that nothing follows ordealAchieved, which the
  // group checks alone could not tell.
  EXPECT_EQ(total, 1526);
  EXPECT_EQ(static_cast<int>(fields.size()), total);
}

// IndexOf returns the first match, so a repeated name gives itself away at its second place: with
// the same name at 3 and 8, the lookup for i = 8 returns 3 and the check fails. Unique names
// matter because the other tests reach fields by name.
TEST(PlayerDataLayoutTest, NamesAreUnique) {
  const auto fields = RecordFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(IndexOf(fields[i]->Name()), static_cast<int>(i)) << fields[i]->Name();
  }
}

// One expected field. The type is the name used by the reflection layer, so a float is "Single"
// and a list carries its element type, as in "List<Int32>".
struct Sample {
  const char* name;
  const char* type;
  engine::Variant value;  // new-game value; None for records (checked elsewhere)
};

// A few fields of every group, in declaration order.
TEST(PlayerDataLayoutTest, SampleOfNamesTypesAndNewGameValues) {
  using engine::Variant;
  using engine::Vec3;
  // Keep new rows in declaration order, since the loop below requires rising positions. Numbers
  // are written in the field's own type, for instance 0.0f for a "Single" and 0 for an "Int32".
  const std::vector<Sample> samples = {
      {"version", "String", Variant("1.5.12620")},
      {"profileID", "Int32", Variant(0)},
      {"playTime", "Single", Variant(0.0f)},
      {"openingCreditsPlayed", "Boolean", Variant(false)},
      {"health", "Int32", Variant(5)},
      {"duvoHealthBlue", "Int32", Variant(0)},
      {"maxHealthCap", "Int32", Variant(9)},
      {"blockerHits", "Int32", Variant(4)},
      {"firstGeo", "Boolean", Variant(false)},
      {"geo", "Int32", Variant(0)},
      {"maxMP", "Int32", Variant(99)},
      {"MPReserveCap", "Int32", Variant(99)},
      {"focusMP_amount", "Int32", Variant(33)},
      {"respawnScene", "String", Variant("Tutorial_01")},
      {"mapZone", "GlobalEnums.MapZone", Variant(GlobalEnums::MapZone::KINGS_PASS)},
      {"respawnMarkerName", "String", Variant("Death Respawn Marker")},
      {"hazardRespawnLocation", "Vector3", Variant(Vec3(0, 0, 0))},
      {"shadeScene", "String", Variant("None")},
      {"shadeMapZone", "String", Variant("")},
      {"shadePositionX", "Single", Variant(-999.0f)},
      {"shadePositionY", "Single", Variant(-999.0f)},
      {"shadeMapPos", "Vector3", Variant(Vec3(0, 0, 0))},
      {"nailDamage", "Int32", Variant(5)},
      {"dreamGateScene", "String", Variant("")},
      {"dreamGateY", "Single", Variant(0.0f)},
      {"hasKingsBrand", "Boolean", Variant(false)},
      {"soldTrinket4", "Int32", Variant(0)},
      {"gMap_doorMapZone", "String", Variant("")},
      {"maskToBreak", "Int32", Variant(0)},
      {"elderbugHistory", "Int32", Variant(0)},
      {"quirrelMines", "Int32", Variant(0)},
      {"corn_zodivoveMet2", "Boolean", Variant(false)},
      {"brettaState", "Int32", Variant(0)},
      {"jinnEggsSold", "Int32", Variant(0)},
      {"vuzuPrecept", "Int32", Variant(1)},
      {"ruzoreCityBridge_ready", "Boolean", Variant(false)},
      {"dreamReward5b", "Boolean", Variant(false)},
      {"bankerTheft", "Int32", Variant(0)},
      {"nailSmithUpgrades", "Int32", Variant(0)},
      {"tukEggPrice", "Int32", Variant(0)},
      {"mossCultist", "Int32", Variant(0)},
      {"queenConvo_zavir1", "Boolean", Variant(false)},
      {"xunFailedConvo2", "Boolean", Variant(true)},
      {"xunFlowerBrokeTimes", "Int32", Variant(0)},
      {"stagPosition", "Int32", Variant(-1)},
      {"nextScene", "String", Variant("")},
      {"colosseumGoldCompleted", "Boolean", Variant(false)},
      {"openedTown", "Boolean", Variant(true)},
      {"openedTownBuilding", "Boolean", Variant(false)},
      {"dreamReturnScene", "String", Variant("Dream_NailCollection")},
      {"charmSlots", "Int32", Variant(3)},
      {"equippedCharms", "List<Int32>", Variant::List({})},
      {"brokenCharm_24", "Boolean", Variant(false)},
      {"royalCharmState", "Int32", Variant(0)},
      {"lastJournalItem", "Int32", Variant(0)},
      {"journalEntriesTotal", "Int32", Variant(0)},
      {"lastNewJournalDataField", "String", Variant("")},
      {"killedCrawler", "Boolean", Variant(true)},
      {"killsCrawler", "Int32", Variant(0)},
      {"newDataCrawler", "Boolean", Variant(false)},
      {"killsBuzzer", "Int32", Variant(45)},
      {"killsZombieGuard", "Int32", Variant(6)},
      {"killsMantisHeavyFlyer", "Int32", Variant(16)},
      {"openedPalaceGrounds", "Boolean", Variant(false)},
      {"killsOblobble", "Int32", Variant(2)},
      {"killsFlameBearerLarge", "Int32", Variant(5)},
      {"killsVoidIdol_3", "Int32", Variant(1)},
      {"whiteDefenderDefeats", "Int32", Variant(0)},
      {"galienDefeated", "Int32", Variant(0)},
      {"XERO_encountered", "Boolean", Variant(false)},
      {"isFirstGame", "Boolean", Variant(true)},
      {"currentArea", "Int32", Variant(0)},
      {"visitedMines10", "Boolean", Variant(false)},
      {"scenesVisited", "List<String>", Variant::List({})},
      {"scenesEncounteredDreamPlantC", "List<String>", Variant::List({})},
      {"mapRidozevir", "Boolean", Variant(true)},
      {"mapCrossroads", "Boolean", Variant(false)},
      {"spareMarkers_r", "Int32", Variant(6)},
      {"spareMarkers_w", "Int32", Variant(6)},
      {"placedMarkers_y", "List<Vector3>", Variant::List({})},
      {"environmentTypeDefault", "Int32", Variant(0)},
      {"tramRestingGroundsPosition", "Int32", Variant(0)},
      {"cityLift2", "Boolean", Variant(true)},
      {"cityLift2_isUp", "Boolean", Variant(false)},
      {"gladeGhostsKilled", "Int32", Variant(0)},
      {"fountainGeo", "Int32", Variant(0)},
      {"flamesRequired", "Int32", Variant(3)},
      {"zavirChildLevel", "Int32", Variant(1)},
      {"divineEatenConvos", "Int32", Variant(0)},
      {"completionPercentage", "Single", Variant(0.0f)},
      {"mapKeyPref", "Int32", Variant(0)},
      {"playerStory", "List<String>", Variant::List({})},
      {"playerStoryOutput", "String", Variant("")},
      {"bossReturnEntryGate", "String", Variant("")},
      {"bossDoorStateTier3", "BossSequenceDoor.Completion", Variant()},
      {"bossStatueTargetLevel", "Int32", Variant(-1)},
      {"currentBossStatueCompletionKey", "String", Variant("")},
      {"statueStateCollector", "BossStatue.Completion", Variant()},
      {"currentBossSequence", "BossSequenceController.BossSequenceData", Variant()},
      {"unlockedNewBossStatue", "Boolean", Variant(true)},
      {"unlockedBossScenes", "List<String>", Variant::List({})},
      {"godseekerWaterwaysSeenState", "Int32", Variant(-1)},
      {"bossDoorEntranceTextSeen", "Int32", Variant(-1)},
      {"ordealAchieved", "Boolean", Variant(false)},
  };
  PlayerData record;
  const engine::Instance seen = engine::Instance::Of(record);
  // Starts below the first valid index so that version, at position 0, passes the greater-than
  // check.
  int previous = -1;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.name);
    const engine::BoundField field = seen.Field(s.name);
    // A missing name ends the test here, because the type and value checks below need a field that
    // was found.
    ASSERT_TRUE(field);
    EXPECT_EQ(field.TypeName(), s.type);
    // An empty Variant means that only name, type and position are checked. That is the case for
    // bossDoorStateTier3, statueStateCollector and currentBossSequence.
    if (!s.value.IsNone()) {
      EXPECT_EQ(field.Read(), s.value);
    }
    const int index = IndexOf(s.name);
    // Strictly greater, so a row listed twice fails just as a row out of order does.
    EXPECT_GT(index, previous);  // the samples are listed in declaration order
    previous = index;
  }
}

// Walks the charm block field by field with one running position, so a missing, extra or swapped
// field shows up at the charm where it happens. Most charms take four places and charms 23 to 25
// take five. Counting from gotCharm_1 as 0, charm 23 starts at 22 * 4 = 88 and charm 26 at 25 * 4
// + 3 = 103.
TEST(PlayerDataLayoutTest, CharmsFourFieldsEachWithBrokenFlagsFor23To25) {
  // Notch costs of charms 1 to 40.
  const int costs[40] = {1, 1, 1, 2, 2, 2, 3, 2, 3, 1, 3, 1, 3, 1, 2, 2, 1, 2, 3, 2,
                         4, 2, 2, 2, 3, 1, 4, 2, 4, 1, 2, 3, 2, 4, 3, 5, 1, 3, 2, 2};
  const auto fields = RecordFields();
  PlayerData record;
  const engine::Instance seen = engine::Instance::Of(record);
  // The block's start is looked up rather than written as a number, so fields added before the
  // charms don't disturb this test. The check on the next line matters because -1 would be used as
  // an index.
  int at = IndexOf("gotCharm_1");
  ASSERT_GE(at, 0);
  for (int charm = 1; charm <= 40; ++charm) {
    SCOPED_TRACE(charm);
    const std::string n = std::to_string(charm);
    std::vector<std::string> expected = {"gotCharm_" + n, "equippedCharm_" + n};
    // The broken flag goes between equipped and cost, so the order of these pushes is part of the
    // expected layout.
    if (charm >= 23 && charm <= 25) expected.push_back("brokenCharm_" + n);
    expected.push_back("charmCost_" + n);
    expected.push_back("newCharm_" + n);
    for (const std::string& name : expected) {
      // Stops before reading past the end of the list if the record has fewer fields than the
      // pattern needs.
      ASSERT_LT(at, static_cast<int>(fields.size()));
      EXPECT_EQ(fields[at]->Name(), name);
      ++at;
    }
    // Charms count from 1 and the cost array from 0, hence the minus one: charm 40 reads
    // costs[39], which is 2. Get gives an optional, so an empty result would not equal the
    // expected number and fails as well.
    EXPECT_EQ(seen.Field("charmCost_" + n).Get<int>(), costs[charm - 1]);
    // Charms 1 to 36 start with the new mark set, while 37 to 40 start without it.
    EXPECT_EQ(seen.Field("newCharm_" + n).Get<bool>(), charm <= 36);
    EXPECT_EQ(seen.Field("gotCharm_" + n).Get<bool>(), false);
    EXPECT_EQ(seen.Field("equippedCharm_" + n).Get<bool>(), false);
  }
  // After charm 40 the position has moved 40 * 4 + 3 = 163 places and stands on the first field of
  // the next group, which shows that the block has no extra field at its end.
  EXPECT_EQ(fields[at]->Name(), "fragileHealth_unbreakable");
  // The charms on either side of the 23 to 25 range must have no broken flag; looking up an
  // unknown name gives a field that tests false.
  EXPECT_FALSE(seen.Field("brokenCharm_22"));
  EXPECT_FALSE(seen.Field("brokenCharm_26"));
}

// An entry is three neighbouring fields: killed, kills and newData, each followed by the entry's
// name. Two things interrupt that run of threes, the seven counters after Dummy and
// openedPalaceGrounds, so an entry's place can't be worked out by multiplying its number by three.
TEST(PlayerDataLayoutTest, JournalEntriesStandAsKilledKillsNewData) {
  // Dummy, then the counters, then the entries; openedPalaceGrounds sits between two entries.
  const std::vector<std::string> head = {"killedDummy",  "killsDummy",    "newDataDummy",           "seenJournalMsg",
                                         "seenHunterMsg", "fillJournal",  "journalEntriesCompleted", "journalNotesCompleted",
                                         "journalEntriesTotal", "lastNewJournalDataField", "killedCrawler"};
  const auto fields = RecordFields();
  const int start = IndexOf("killedDummy");
  ASSERT_GE(start, 0);
  // Checks eleven neighbours from killedDummy on: Dummy's three fields, the seven counters, and
  // then killedCrawler at offset 3 + 7 = 10, where the regular entries begin.
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(fields[start + i]->Name(), head[i]);

  const int palace = IndexOf("openedPalaceGrounds");
  // The lone flag stands between the last field of WhiteRoyal and the first of Oblobble. It is the
  // + 1 in the journal group's size, and it moves the entries after it one place further on.
  EXPECT_EQ(fields[palace - 1]->Name(), "newDataWhiteRoyal");
  EXPECT_EQ(fields[palace + 1]->Name(), "killedOblobble");

  struct Entry {
    const char* name;
    int kills;
  };
  // The numbers are the kills still needed in a new game. Crawler is left out because it starts as
  // already killed, which the check for a false killed flag at the end of the loop would reject.
  const std::vector<Entry> entries = {{"Buzzer", 45},       {"Hatchling", 30},     {"ZombieBarger", 35},
                                      {"BigBuzzer", 2},     {"MossmanShaker", 25}, {"MegaMossCharger", 1},
                                      {"JellyCrawler", 20}, {"MageOstrel", 2},     {"FlukeMother", 1},
                                      {"BabyCentipede", 35}, {"GrubMimic", 5},     {"Ruzore", 2},
                                      {"MantisHeavyFlyer", 16}, {"WhiteRoyal", 10}, {"Vuzu", 1},
                                      {"ColShield", 25},    {"FlameBearerMed", 4}, {"FatFluke", 8},
                                      {"VoidIdol_1", 1}};
  PlayerData record;
  const engine::Instance seen = engine::Instance::Of(record);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    // Finds the entry by name, then expects its other two fields in the next two places. Looking
    // up each start keeps the check independent of the two interruptions described above.
    const int killed = IndexOf(std::string("killed") + e.name);
    ASSERT_GE(killed, 0);
    EXPECT_EQ(fields[killed + 1]->Name(), std::string("kills") + e.name);
    EXPECT_EQ(fields[killed + 2]->Name(), std::string("newData") + e.name);
    EXPECT_EQ(seen.Field(std::string("kills") + e.name).Get<int>(), e.kills);
    EXPECT_EQ(seen.Field(std::string("killed") + e.name).Get<bool>(), false);
  }
}

// Picks fields by type instead of by name, so a door or statue record added under any name changes
// the counts. They must agree with the 5 and the 45 in the boss group's size.
TEST(PlayerDataLayoutTest, RecordTypedFieldsAndTheirOrder) {
  int doors = 0;
  std::vector<std::string> statues;
  for (const engine::Field* f : RecordFields()) {
    if (f->TypeName() == "BossSequenceDoor.Completion") ++doors;
    if (f->TypeName() == "BossStatue.Completion") statues.emplace_back(f->Name());
  }
  EXPECT_EQ(doors, 5);
  // Stops the test on a wrong count, because the lines below index up to 44. The chosen places pin
  // the first and last statue and two in between.
  ASSERT_EQ(statues.size(), 45u);
  EXPECT_EQ(statues[0], "statueStateGruzMother");
  EXPECT_EQ(statues[19], "statueStateGodTamer");
  EXPECT_EQ(statues[37], "statueStateRadiance");
  EXPECT_EQ(statues[44], "statueStateMantisLordsExtra");
  // The list above holds only statues and so can't show what stands before them; this ties the
  // first one to the field just ahead of it.
  EXPECT_EQ(IndexOf("statueStateGruzMother"), IndexOf("currentBossStatueCompletionKey") + 1);
}

// Compares the whole list, so the test fails when a field loses its not-saved mark and also when
// another field gains one. The names are expected in declaration order.
TEST(PlayerDataLayoutTest, NotSavedFieldsAreMarked) {
  std::vector<std::string> notSaved;
  for (const engine::Field* f : RecordFields()) {
    if (!f->IsSerialised()) notSaved.emplace_back(f->Name());
  }
  EXPECT_EQ(notSaved, (std::vector<std::string>{"hazardRespawnLocation", "lastNewJournalDataField"}));
}

TEST(PlayerDataLayoutTest, NestedRecordsFieldsInOrder) {
  // Turns a type into "name:type" strings, so one comparison covers names, types and order
  // together. It looks types up by registered name and, unlike RecordFields, filters nothing out,
  // so a static or a property listed for one of these types would appear in the result.
  auto names = [](const char* type) {
    std::vector<std::string> out;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    EXPECT_NE(info, nullptr) << type;
    // An unregistered type has already been reported above; the empty list returned then makes the
    // caller's comparison fail too, without reading through a null pointer.
    if (info != nullptr) {
      for (const engine::Field& f : info->Fields()) out.emplace_back(std::string(f.Name()) + ":" + std::string(f.TypeName()));
    }
    return out;
  };
  EXPECT_EQ(names("BossSequenceDoor.Completion"),
            (std::vector<std::string>{"canUnlock:Boolean", "unlocked:Boolean", "completed:Boolean", "allBindings:Boolean",
                                      "noHits:Boolean", "boundNail:Boolean", "boundShell:Boolean", "boundCharms:Boolean",
                                      "boundSoul:Boolean", "viewedBossSceneCompletions:List<String>"}));
  EXPECT_EQ(names("BossStatue.Completion"),
            (std::vector<std::string>{"hasBeenSeen:Boolean", "isUnlocked:Boolean", "completedTier1:Boolean",
                                      "completedTier2:Boolean", "completedTier3:Boolean", "seenTier3Unlock:Boolean",
                                      "usingAltVersion:Boolean"}));
  EXPECT_EQ(names("BossSequenceController.BossSequenceData"),
            (std::vector<std::string>{"bindings:BossSequenceController.ChallengeBindings", "timer:Single",
                                      "ostrelDamaged:Boolean", "playerData:String",
                                      "previousCompletion:BossSequenceDoor.Completion",
                                      "previousEquippedCharms:List<Int32>", "wasOvercharmed:Boolean",
                                      "bossSequenceName:String"}));
}

// Every field whose new-game value is not false, 0 or empty, found by walking the whole table:
// a stray value anywhere in the list shows up here.
TEST(PlayerDataLayoutTest, OnlyTheListedFieldsStartAwayFromNeutral) {
  PlayerData record;
  const engine::Instance seen = engine::Instance::Of(record);
  std::vector<std::string> trueBools;
  std::vector<std::string> ints;
  std::vector<std::string> floats;
  std::vector<std::string> texts;
  // Tries four value types on each field and notes what is not neutral. The results come out in
  // table order, which is why the expected lists below must be in that order too. Lists and nested
  // records are left to other tests: scenesMapped starts filled and statueStateRadiance starts as
  // seen, yet neither is expected here.
  for (const engine::BoundField& f : seen.Fields()) {
    const std::string name(f.Name());
    if (auto b = f.Get<bool>(); b && *b) trueBools.push_back(name);
    // Calling rfind with position 0 tests whether the name begins with the prefix. Charm costs are
    // skipped because the charm test checks all forty, and kill counts because the second loop
    // below handles them.
    if (auto i = f.Get<int>(); i && *i != 0 && name.rfind("charmCost_", 0) != 0 && name.rfind("kills", 0) != 0) {
      ints.push_back(name + "=" + std::to_string(*i));
    }
    // The cast only shortens the text, turning -999.0 into "-999". The test before it uses the
    // full value, so a stray 0.5 would still be listed, as "=0".
    if (auto x = f.Get<float>(); x && *x != 0.0f) floats.push_back(name + "=" + std::to_string(int(*x)));
    if (auto t = f.Get<std::string>(); t && !t->empty()) texts.push_back(name + "=" + *t);
  }
  // Built in table order: two flags from before the charms, then charms 1 to 36, then five flags
  // from after them, 43 names in all.
  std::vector<std::string> expectedTrue = {"xunFailedConvo2", "openedTown"};
  for (int charm = 1; charm <= 36; ++charm) expectedTrue.push_back("newCharm_" + std::to_string(charm));
  for (const char* name : {"killedCrawler", "isFirstGame", "mapRidozevir", "cityLift2", "unlockedNewBossStatue"}) {
    expectedTrue.push_back(name);
  }
  EXPECT_EQ(trueBools, expectedTrue);
  EXPECT_EQ(ints, (std::vector<std::string>{
                      "health=5", "maxHealth=5", "maxHealthBase=5", "maxHealthCap=9", "prevHealth=5", "blockerHits=4",
                      "maxMP=99", "MPReserveCap=99", "focusMP_amount=33", "nailDamage=5", "vuzuPrecept=1",
                      "stagPosition=-1", "charmSlots=3", "spareMarkers_r=6", "spareMarkers_b=6", "spareMarkers_y=6",
                      "spareMarkers_w=6", "flamesRequired=3", "zavirChildLevel=1", "bossStatueTargetLevel=-1",
                      "godseekerWaterwaysSeenState=-1", "bossDoorEntranceTextSeen=-1"}));
  EXPECT_EQ(floats, (std::vector<std::string>{"shadePositionX=-999", "shadePositionY=-999"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"version=1.5.12620", "respawnScene=Tutorial_01",
                                             "respawnMarkerName=Death Respawn Marker", "shadeScene=None",
                                             "dreamReturnScene=Dream_NailCollection"}));
  // Every journal entry but Dummy and Crawler starts with kills still needed.
  int entries = 0;
  for (const engine::BoundField& f : seen.Fields()) {
    const std::string name(f.Name());
    // "kills" does not match the killed fields, whose fifth letter differs, so an entry is counted
    // once.
    if (name.rfind("kills", 0) != 0) continue;
    ++entries;
    SCOPED_TRACE(name);
    // A counter that can't be read as an int becomes 0 through value_or and fails the greater-than
    // check, so a changed type is noticed as well.
    if (name == "killsDummy" || name == "killsCrawler") EXPECT_EQ(f.Get<int>(), 0);
    else EXPECT_GT(f.Get<int>().value_or(0), 0);
  }
  // The same 171 that the journal group's size is built from; adding an entry means changing both.
  EXPECT_EQ(entries, 171);
}

}  // namespace
