/*
 * Tests how VODualScreen picks the text key for an inventory item and fills the name, description
 * and second-line labels of a pane. The fixture installs two small text sheets and a pane before
 * each test, and the expected results depend on which keys those sheets hold. Two tests check key
 * selection alone, and the rest call the populate methods and read the labels back. Most tests are
 * tables of cases run in a loop. Where a case needs its own player state, the loop installs a new
 * PlayerData before applying it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::InvPane;
using engine::LogLevel;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The inventory's sheet, and a second one holding one key: lookups go through every sheet.
const Entries InventorySheet = {
    {"INV_NAME_HEARTPIECE_3", "Three Pieces"}, {"INV_NAME_HEARTPIECE_ALL", "Whole Mask"},
    {"INV_NAME_HEARTPIECE_NONE", "No Pieces"}, {"INV_NAME_QUILL", "Quill"},
    {"INV_NAME_MAPQUILL", "Charts and Quill"}, {"INV_DESC_MAPQUILL", "Rooms are drawn as they are found."},
    {"INV_NAME_NAIL1", "Old Nail"},           {"INV_NAME_NAIL2", "Sharp Nail"},
    {"INV_NAME_NAIL3", "Channelled Nail"},    {"INV_NAME_NAIL4", "Coiled Nail"},
    {"INV_NAME_NAIL5", "Pure Nail"},          {"INV_NAME_SOULORBS_ALL", "Full Vessels"},
    {"INV_NAME_SOULORBS_1", "One Fragment"},  {"INV_NAME_SOULORBS_2", "Two Fragments"},
    {"INV_NAME_SOULORBS_NONE", "No Fragments"}, {"INV_NAME_CHARM_5", "Fifth Charm"},
    {"INV_NAME_DREAMNAIL_A", "Dream Nail"},   {"INV_NAME_DREAMNAIL_B", "Awoken Dream Nail"},
    {"INV_NAME_TRINKET1", "Relic"},           {"INV_NAME_KINGSIDOL", "Idol"},
    {"INV_DESC_KINGSIDOL", "A small idol.&lt;br&gt;Worth a lot."},
    {"INV_NAME_FLOWER", "Flower"},            {"INV_NAME_FLOWER_BROKEN", "Ruined Flower"},
    {"INV_NAME_SPELL_FIREBALL1", "Flame Orb"}, {"INV_DESC_SPELL_FIREBALL1", "Throws flame."},
    {"INV_NAME_SPELL_FIREBALL2", "Great Flame Orb"}, {"INV_DESC_SPELL_FIREBALL2", "Throws more flame."},
    {"INV_NAME_SPELL_QUAKE1", "Dive"},        {"INV_NAME_SPELL_FOCUS", "Focus"},
    {"INV_NAME_DASH", "Cloak"},               {"INV_DESC_DASH", "Dash ahead."},
    {"INV_NAME_SHADOWDASH", "Shade Cloak"},   {"INV_NAME_SIMPLEKEY", "Plain Key"},
    {"INV_NAME_ROYAL_SEAL", "Seal"},          {"INV_NAME_TOOLS_GEAR", "Kit"},
    {"INV_NAME_CRACKEDMASK", "Cracked Mask"}, {"INV_DESC_CRACKEDMASK", "Broken."},
    // A key whose text is the key itself is never shown.
    {"INV_NAME_LANTERN", "INV_NAME_LANTERN"}, {"INV_DESC_LANTERN", "Lights the dark."},
};
// The White Key cases find their text only here, so they fail if a lookup stops at the first
// sheet.
const Entries UiSheet = {{"INV_NAME_WHITEKEY", "Elegant Key"}};

// Shared setup for the tests. The sheets are part of what is tested: adding a key such as
// INV_NAME_CHARM_6 or INV_NAME_SPELL_QUAKE2 would change which fallback a case exercises.
class InvDetailTest : public companiontest::CompanionSheetsTest {
 protected:
  void SetUp() override {
    CompanionSheetsTest::SetUp();
    ds = &Make("Companion").AddComponent<VODualScreen>();
    // Disabled before the frame below runs; the tests call the component's methods directly
    // instead.
    ds->SetEnabled(false);
    pd = &PlayerData::instance();
    UseSheets({{"Inventory", InventorySheet}, {"UI", UiSheet}});
    pane = companiontest::MakeInvPane(Make("Inv"));
    Frames(1);
  }

  // The three detail texts: name, description, second line.
  std::vector<std::string> Detail() const {
    // The order is fixed, since expected vectors are compared position by position. An empty
    // string stands for a label without text.
    return {pane.Text("Text Name").text, pane.Text("Text Desc").text, pane.Text("Text Desc Low").text};
  }

  VODualScreen* ds = nullptr;
  // Taken once in SetUp. Tests that install a new record must go through PlayerData::instance(),
  // because this pointer still refers to the earlier one.
  PlayerData* pd = nullptr;
  InvPane pane;
};

// Which component a case puts on its scene object. With Nothing, InvItemKey has only the object
// itself and the player data to go by.
enum class Shows { Nothing, Display, Nail, Vessel, Relic };

TEST_F(InvDetailTest, ItemKeysFollowTheGamesVariants) {
  struct Case {
    std::string object;
    Shows component;
    // Read only for Shows::Display; the other cases leave it empty.
    std::string displayBool;
    std::function<void(PlayerData&)> state;
    std::string key;
  };
  const auto none = [](PlayerData&) {};
  // Several rows depend on a key being absent. The sheets have no HEARTPIECE_2, and two heart
  // pieces are expected to give HEARTPIECE_ALL. There is no CHARM_6 either, so gotCharm_6 on
  // "Kings Idol" ends at the object's name, KINGSIDOL, while gotCharm_5 gives CHARM_5. Seven
  // vessel fragments give SOULORBS_2, so the count is capped, not wrapped: 7 modulo 3 would be 1.
  // "Mystery" matches nothing and gives an empty key.
  std::vector<Case> cases = {
      {"Heart Pieces", Shows::Nothing, "", [](PlayerData& d) { d.heartPieces = 7; }, "HEARTPIECE_3"},
      {"Heart Pieces", Shows::Nothing, "", [](PlayerData& d) { d.heartPieces = 2; }, "HEARTPIECE_ALL"},
      {"Quill Item", Shows::Display, "hasQuill", none, "QUILL"},
      {"Soul Orb", Shows::Vessel, "",
       [](PlayerData& d) {
         // At 99 the reserve decides: the one fragment set below is ignored and the key is
         // SOULORBS_ALL.
         d.MPReserveMax = 99;
         d.vesselFragments = 1;
       },
       "SOULORBS_ALL"},
      {"Soul Orb", Shows::Vessel, "",
       [](PlayerData& d) {
         // At 66 the fragments still count, so the same single fragment now gives SOULORBS_1.
         d.MPReserveMax = 66;
         d.vesselFragments = 1;
       },
       "SOULORBS_1"},
      {"Soul Orb", Shows::Vessel, "", [](PlayerData& d) { d.vesselFragments = 0; }, "SOULORBS_NONE"},
      {"Soul Orb", Shows::Vessel, "", [](PlayerData& d) { d.vesselFragments = 7; }, "SOULORBS_2"},
      {"Charm Holder", Shows::Display, "gotCharm_5", none, "CHARM_5"},
      {"Kings Idol", Shows::Display, "gotCharm_6", none, "KINGSIDOL"},
      {"Dream Nail", Shows::Display, "hasDreamNail", [](PlayerData& d) { d.dreamNailUpgraded = true; }, "DREAMNAIL_B"},
      {"Dream Nail", Shows::Display, "dreamNail", none, "DREAMNAIL_A"},
      {"Relic Board", Shows::Relic, "", none, "TRINKET1"},
      {"Kings Idol", Shows::Nothing, "", none, "KINGSIDOL"},
      {"White Key", Shows::Display, "hasWhiteKey", none, "WHITEKEY"},
      {"Mystery", Shows::Nothing, "", none, ""},
      {"Mystery", Shows::Display, "", none, ""},
  };
  // Upgrades 0 to 4 give the nail's five levels; a count below 0 the first.
  for (int upgrades = -1; upgrades <= 4; ++upgrades) {
    // The count is captured by value because the lambda runs in the later loop, when this loop's
    // variable is gone. For example, -1 is raised to 0 and expects NAIL1, and 4 expects NAIL5.
    cases.push_back({"Nail", Shows::Nail, "", [upgrades](PlayerData& d) { d.nailSmithUpgrades = upgrades; },
                     "NAIL" + std::to_string(std::max(upgrades, 0) + 1)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object + " " + c.displayBool);
    // A new record for each case keeps the counts and flags set by one case from reaching the
    // next.
    PlayerData::instance(std::make_shared<PlayerData>());
    c.state(PlayerData::instance());
    engine::SceneObject& item = Make(c.object);
    switch (c.component) {
      case Shows::Display:
        item.AddComponent<InvItemDisplay>().playerDataBool = c.displayBool;
        break;
      case Shows::Nail:
        item.AddComponent<InvNailSprite>();
        break;
      case Shows::Vessel:
        item.AddComponent<InvVesselFragments>();
        break;
      case Shows::Relic:
        item.AddComponent<InvRelicBackboard>();
        break;
      case Shows::Nothing:
        break;
    }
    EXPECT_EQ(ds->InvItemKey(&item.Transform()), c.key);
    // Destroyed at once so that later cases with the same object name, such as the four "Soul Orb"
    // rows, do not share the scene with it. The reference must not be used after this.
    engine::DestroyNow(item);
  }
  // A null transform is accepted and gives the empty key.
  EXPECT_EQ(ds->InvItemKey(nullptr), "");
}

// Covers the static helpers behind the key choice. They return suffixes, meaning the part after
// INV_NAME_, and still depend on the installed sheets.
TEST_F(InvDetailTest, DisplayBoolsAndNamesMapToSuffixes) {
  struct Case {
    // Empty when there is no bool name at all, in which case the object's name alone decides.
    std::optional<std::string> pdb;
    std::string object;
    bool withPlayerData;
    std::string suffix;
  };
  // Both flags are set so that rows with and without the record differ: hasDreamNail gives
  // DREAMNAIL_B with it and DREAMNAIL_A when null is passed.
  pd->dreamNailUpgraded = true;
  pd->xunFlowerBroken = true;
  // A bool name counts only if it leads to a key in the sheets. gotTrinket9 does not, so "Kings
  // Idol" supplies KINGSIDOL; hasTramPass on "Tram" fails both ways and gives an empty suffix.
  const std::vector<Case> cases = {
      {"hasDreamNail", "Dream Nail", true, "DREAMNAIL_B"},
      // Without a record "upgraded" and "broken" count as false.
      {"hasDreamNail", "Dream Nail", false, "DREAMNAIL_A"},
      {"dreamNailUpgraded", "Dream Nail", false, "DREAMNAIL_B"},
      {"xunFlowerBroken", "Flower", true, "FLOWER_BROKEN"},
      {"xunFlowerBroken", "Flower", false, "FLOWER"},
      {"hasQuill", "Map and Quill", true, "QUILL"},
      // The bool's name comes before the object's.
      {"hasLantern", "Kings Idol", true, "LANTERN"},
      {"gotTrinket9", "Kings Idol", true, "KINGSIDOL"},
      {std::nullopt, "Kings Idol", true, "KINGSIDOL"},
      {"hasWhiteKey", "", true, "WHITEKEY"},
      {"hasTramPass", "Tram", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdb.value_or("(none)") + " on " + c.object);
    EXPECT_EQ(VODualScreen::ResolveInvSuffix(c.pdb, c.object, c.withPlayerData ? pd : nullptr), c.suffix);
  }
  // Letters become upper case, and blanks and underscores are dropped, so "tram_pass  b" turns
  // into TRAMPASSB.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Kings Idol", "KINGSIDOL"}, {"tram_pass  b", "TRAMPASSB"}, {"Ore", "ORE"}, {"", ""}};
  for (const auto& [name, suffix] : names) EXPECT_EQ(VODualScreen::NameToSuffix(name), suffix) << name;
  EXPECT_EQ(VODualScreen::NameToSuffix(nullptr), "");
  // The first candidate with a sheet entry wins. The empty one and NOPE are passed over, CHARM_5
  // is taken, and QUILL is valid too but comes later.
  EXPECT_EQ(VODualScreen::ValidSuffix({"", "NOPE", "CHARM_5", "QUILL"}), "CHARM_5");
  EXPECT_EQ(VODualScreen::ValidSuffix({}), "");
}

TEST_F(InvDetailTest, SpellAndEquipmentDetailsShowTheirVariant) {
  struct Case {
    bool spell;
    std::string object;
    std::function<void(PlayerData&)> state;
    std::string name;
    std::string desc;
  };
  const auto none = [](PlayerData&) {};
  // Name and description belong to one variant and are not mixed: "Shade Cloak" has no description
  // of its own and does not borrow "Dash ahead." from the plain cloak. Quake level 2 has no entry
  // and falls back to "Dive" from level 1. "Spell Ghost" has no entry at all, so its object name
  // is shown without the "Spell " prefix. The lantern's name entry is rejected, and its
  // description stays empty although the sheet has one.
  const std::vector<Case> cases = {
      {true, "Spell Fireball", [](PlayerData& d) { d.fireballLevel = 2; }, "Great Flame Orb", "Throws more flame."},
      {true, "Spell Fireball", [](PlayerData& d) { d.fireballLevel = 1; }, "Flame Orb", "Throws flame."},
      {true, "Spell Quake", [](PlayerData& d) { d.quakeLevel = 2; }, "Dive", ""},
      {true, "Spell Focus", none, "Focus", ""},
      {true, "Spell Ghost", none, "Ghost", ""},
      {false, "Dash Cloak", [](PlayerData& d) { d.hasShadowDash = true; }, "Shade Cloak", ""},
      {false, "Dash Cloak", none, "Cloak", "Dash ahead."},
      {false, "Map and Quill", none, "Charts and Quill", "Rooms are drawn as they are found."},
      {false, "Waterway Key", none, "Plain Key", ""},
      {false, "Xun Flower", [](PlayerData& d) { d.xunFlowerBroken = true; }, "Ruined Flower", ""},
      {false, "White Key", none, "Elegant Key", ""},
      // Items of no row try the name with " and " and blanks as underscores, then without blanks.
      {false, "Royal Seal", none, "Seal", ""},
      {false, "Tools and Gear", none, "Kit", ""},
      {false, "Cracked Mask", none, "Cracked Mask", "Broken."},
      {false, "Lantern", none, "Lantern", ""},
      {false, "Unknown Thing", none, "Unknown Thing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    PlayerData::instance(std::make_shared<PlayerData>());
    c.state(PlayerData::instance());
    const std::string old = "Old";
    // Puts text in the second line first, so that the empty result expected below proves the
    // populate call cleared it.
    ds->SetTmpTextByName(pane.inv->Transform(), "Text Desc Low", &old);
    if (c.spell) {
      ds->PopulateSpellDetail(pane.inv, c.object);
    } else {
      ds->PopulateEquipDetail(pane.inv, c.object);
    }
    EXPECT_EQ(Detail(), (std::vector<std::string>{c.name, c.desc, ""}));
    EXPECT_TRUE(pane.Text("Text Name").Enabled());
    // A label without text is hidden as well as emptied, so the description is enabled only when
    // the case expects one.
    EXPECT_EQ(pane.Text("Text Desc").Enabled(), !c.desc.empty());
    EXPECT_FALSE(pane.Text("Text Desc Low").Enabled());
  }
  ds->cfg.debug = 1;
  // The record is still the last case's, whose state function changed nothing. An untouched
  // fireballLevel therefore has to give the first variant, "Flame Orb".
  ds->PopulateSpellDetail(pane.inv, "Spell Fireball");
  ds->PopulateEquipDetail(pane.inv, "Royal Seal");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS spell detail 'Fireball' -> 'Flame Orb'"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS equip detail 'Royal Seal' -> 'Seal'"));
}

TEST_F(InvDetailTest, OrdinaryItemsShowTheirKeyOrTheirObjectName) {
  engine::SceneObject& idol = Make("Kings Idol");
  struct Case {
    std::optional<std::string> key;
    std::vector<std::string> detail;
  };
  // The first row also covers text clean-up: the escaped break tag in the idol's sheet description
  // must arrive as a line break. An empty key and a missing key both lead to the object's name
  // with no description.
  const std::vector<Case> cases = {
      {"KINGSIDOL", {"Idol", "A small idol.\nWorth a lot.", ""}},
      {"", {"Kings Idol", "", ""}},
      {std::nullopt, {"Kings Idol", "", ""}},
      // A key that no sheet holds never shows as the raw key.
      {"CHARM_99", {"Kings Idol", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.value_or("(none)"));
    // Cleared first so that nothing selected by the previous case remains; kind, item and key are
    // then set by hand as an item selection.
    ds->sel.Clear();
    ds->sel.kind = 0;
    ds->sel.item = engine::Ref<engine::Transform>(&idol.Transform());
    ds->sel.invKey = c.key;
    ds->PopulateInvDetail(pane.inv);
    EXPECT_EQ(Detail(), c.detail);
  }
  // A tap's key goes straight to the detail.
  ds->sel.invKey = ds->InvItemKey(&idol.Transform());
  ds->PopulateInvDetail(pane.inv);
  EXPECT_EQ(pane.Text("Text Name").text, "Idol");

  // Clearing empties and hides the texts; the full clear forgets the selection too.
  ds->ClearInvDetailLocal(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(pane.Text("Text Name").Enabled());
  // The local clear leaves the selection alone, which is why the pane can be filled again from it
  // on the next line.
  EXPECT_EQ(ds->sel.kind, 0);
  ds->PopulateInvDetail(pane.inv);
  ds->ClearInvDetail(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{"", "", ""}));
  // After the full clear kind is -1, not 0, because 0 is the value used above for a selected item.
  EXPECT_EQ(ds->sel.kind, -1);
  EXPECT_FALSE(ds->sel.item);
  EXPECT_FALSE(ds->sel.invKey.has_value());
  // Both calls must accept a null pane and return without crashing.
  ds->ClearInvDetail(nullptr);
  ds->PopulateInvDetail(nullptr);
}

TEST_F(InvDetailTest, GeoAndTheGodTunerFallBackToBuiltInTexts) {
  // The amount is part of the built-in description, which must end in "You hold 42 Geo."
  pd->geo = 42;
  ds->cfg.debug = 1;
  ds->PopulateGeoDetail(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{
                          "Geo",
                          "The currency of the kingdom, gathered from fallen foes and hidden caches. You hold 42 Geo.",
                          ""}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "VODS geo detail -> 'Geo'"));
  ds->PopulateRavazirovDetail(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{
                          "God Tuner", "A tool for tuning in to the echoes of powerful beings, used by the Godseeker.",
                          ""}));

  // Sheet texts win; one that is only its own key does not.
  UseSheets({{"Inventory",
              {{"INV_NAME_GEO", "Coins"},
               {"INV_DESC_GEO", "INV_DESC_GEO"},
               {"INV_NAME_RAVAZIROV", "Tuner"},
               {"INV_DESC_RAVAZIROV", "Listens."}}}});
  // Name and description fall back separately: the name comes from the sheet as "Coins", while the
  // description entry only repeats its key and gives way to the built-in sentence.
  ds->PopulateGeoDetail(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{
                          "Coins",
                          "The currency of the kingdom, gathered from fallen foes and hidden caches. You hold 42 Geo.",
                          ""}));
  ds->PopulateRavazirovDetail(pane.inv);
  EXPECT_EQ(Detail(), (std::vector<std::string>{"Tuner", "Listens.", ""}));
  // Falling back to built-in texts must not be logged as an error. On failure the message prints
  // the logged texts.
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts());
}

}  // namespace
