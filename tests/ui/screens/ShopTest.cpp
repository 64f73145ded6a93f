/*
 * Tests the shop list and its items: which are offered, in what order, at what price and in which
 * colour. Item templates live in the asset scene; the list copies them when it starts, and
 * BuildItemList then picks the copies to offer, numbers them from 0 and places them. Prices come
 * as text from a localisation sheet, while purchases, money and charms come from PlayerData. Shop
 * returns a list that has started but is not built, so a test sets the player data before it calls
 * BuildItemList. Calls by name, and at the end a state machine, check access through reflection.
 */
#include "ui/screens/ShopMenuStock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/ShopItemStats.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// The two colours must differ, as they are how the tests tell an affordable item from one that is
// too dear.
constexpr engine::Color Active{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Inactive{0.5f, 0.5f, 0.5f, 1.0f};

// A shop over a "Prices" sheet, with item templates built as the shop scenes hold them: the
// geo sprite, the item sprite, the cost text and the relic amount text as children.
class ShopTest : public localisationtest::LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    PlayerData::instance(std::make_shared<PlayerData>());
    // The order matters: settings and sheet have to be written before SwitchLanguage, which makes
    // their texts available.
    WriteSettings({"Prices"});
    WriteSheet("EN", "Prices",
               {{"P300", "300"}, {"P1", "1"}, {"P100", "100"}, {"P500", "500"}, {"P_SPACED", " 45 "},
                {"P_WORD", "12a"}, {"P_FRACTION", "3.5"}, {"P_HEX", "0x10"}, {"P_EMPTY", ""}});
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    texture_ = engine::Texture::Create(8, 8);
    // Messages from loading the language are dropped here, so that the tests can compare the log
    // exactly.
    log.Clear();
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    LocalisationTest::TearDown();
  }

  static PlayerData& Pd() { return PlayerData::instance(); }

  // Adds a child under the item. The names are what FindChild looks for later, so they have to
  // stay as they are.
  static SceneObject& Part(SceneObject& parent, const char* name) {
    SceneObject& part = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    part.Transform().SetParent(&parent.Transform(), false);
    return part;
  }

  // Returns the template's stats, which a test goes on to adjust before it passes them to Shop.
  // Copies are made from the template when the list starts, so later changes to it would come too
  // late.
  ShopItemStats& Item(const std::string& name, const std::string& priceKey = "P100") {
    SceneObject& item = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    Part(item, "Geo Sprite").AddComponent<engine::SpriteDraw>();
    SceneObject& sprite = Part(item, "Item Sprite");
    sprite.AddComponent<engine::SpriteDraw>().sprite = engine::Sprite::Create(texture_, {0.0f, 0.0f, 8.0f, 8.0f});
    // Not the default scale, so that GetItemSpriteScale has something distinct to report.
    sprite.Transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    Part(item, "Item cost").AddComponent<engine::TextLabel>();
    Part(item, "Amount").AddComponent<engine::TextLabel>();
    auto& stats = item.AddComponent<ShopItemStats>();
    stats.nameConvo = "NAME_" + name;
    stats.descConvo = "DESC_" + name;
    // A key into the "Prices" sheet and not a number: "P100" is looked up, and the text found
    // there is parsed.
    stats.priceConvo = priceKey;
    stats.activeColour = Active;
    stats.inactiveColour = Inactive;
    return stats;
  }

  // A shop list with `items` as its stock, started (which makes the copies).
  ShopMenuStock& Shop(const std::vector<ShopItemStats*>& items, const std::vector<ShopItemStats*>& alt = {},
                      const std::string& altBool = "", const std::string& altBoolAlt = "") {
    auto& shop = SceneObject::Create("Shop List").AddComponent<ShopMenuStock>();
    for (ShopItemStats* item : items) shop.stock.push_back(&item->Object());
    for (ShopItemStats* item : alt) shop.stockAlt.push_back(&item->Object());
    shop.altPlayerDataBool = altBool;
    shop.altPlayerDataBoolAlt = altBoolAlt;
    // Stock and the names of the switching bools are all set before this frame, in which the list
    // starts, chooses its stock and copies it.
    Frames(1);
    return shop;
  }

  // The number counts offered items alone. It has to be one that BuildItemList has given out, as
  // the result is dereferenced without a check.
  static ShopItemStats& Shown(const ShopMenuStock& shop, int itemNum) {
    return *shop.GetItemObject(itemNum)->Get<ShopItemStats>();
  }
  static std::string ChildText(const ShopItemStats& item, const char* child) {
    return item.Transform().FindChild(child)->Object().Get<engine::TextLabel>()->text;
  }

  // Goes through the reflection table as a state machine would, with a null pointer for no
  // argument. If the name is unknown, the test is marked as failed and an empty Variant keeps it
  // running.
  static engine::Variant Call(engine::Component& component, const char* method, std::optional<int> arg = {}) {
    const engine::Variant value = arg ? engine::Variant(*arg) : engine::Variant();
    std::optional<engine::Variant> result = engine::CallMethod(component, method, arg ? &value : nullptr);
    EXPECT_TRUE(result.has_value()) << method << " is not callable by name";
    return result.value_or(engine::Variant());
  }

  std::shared_ptr<engine::Texture> texture_;
};

TEST_F(ShopTest, DiscountCharmTakesAFifthOffTruncated) {
  // The discount needs both the item's own flag and the charm; with one of them missing, 300 stays
  // 300. The cost is cut to a whole number: 1 * 0.8 = 0.8 becomes 0. Spaces around the digits are
  // accepted, so " 45 " gives 36.
  struct Case {
    const char* price;
    bool discount, charm;
    int shown;
  };
  const Case cases[] = {{"P300", true, true, 240}, {"P1", true, true, 0}, {"P300", true, false, 300},
                        {"P300", false, true, 300}, {"P_SPACED", true, true, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + (c.discount ? " discount" : "") + (c.charm ? " charm" : ""));
    Pd().equippedCharm_10 = c.charm;
    ShopItemStats& item = Item("Lantern", c.price);
    item.dungDiscount = c.discount;
    ShopMenuStock& shop = Shop({&item});
    shop.BuildItemList();
    EXPECT_EQ(Call(shop, "GetCost", 0).AsInt(), c.shown);
    // The text on the item has to agree with GetCost, so the player sees the price that will be
    // charged.
    EXPECT_EQ(ChildText(Shown(shop, 0), "Item cost"), std::to_string(c.shown));
    engine::Destroy(shop.Object());
    Frames(1);
  }
  // The log is not cleared between cases, so this covers all of them, including the price with
  // spaces.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShopTest, UnparsablePriceIsLoggedAndTheItemCostsNothing) {
  // The number parser accepts plain whole numbers, not words, fractions or hexadecimal. A key that
  // is not in the sheet comes back wrapped in #!# marks, so it ends as a parse error too.
  struct Case {
    const char* key;
    const char* logged;
  };
  const Case cases[] = {
      {"P_WORD", "Input string \"12a\"could not be parsed to int"},
      {"P_FRACTION", "Input string \"3.5\"could not be parsed to int"},
      {"P_HEX", "Input string \"0x10\"could not be parsed to int"},
      {"P_EMPTY", "Input string \"\"could not be parsed to int"},
      {"NO_SUCH_KEY", "Input string \"#!#NO_SUCH_KEY#!#\"could not be parsed to int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Needed for each case, since the check below compares the complete list of errors.
    log.Clear();
    ShopMenuStock& shop = Shop({&Item("Quill", c.key)});
    shop.BuildItemList();
    // Exactly one error for the start and the build together, so the price is not reported twice.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.logged});
    EXPECT_EQ(shop.GetCost(0), 0);
    EXPECT_TRUE(shop.CanBuy(0)) << "a free item is on sale to anyone";
    engine::Destroy(shop.Object());
    Frames(1);
  }
}

TEST_F(ShopTest, OfferRuleByBoughtRequiredAndRemovalBools) {
  // An item is offered if its bought bool is unset, its required bool is set and its removal bool
  // is unset. A name that is not given drops its condition, and the text "Null" counts as no name.
  struct Case {
    const char* name;
    const char* bought;
    const char* required;
    const char* removal;
    bool boughtSet, requiredSet, removalSet;
    bool offered;
  };
  const Case cases[] = {
      {"no bools", "", "", "", false, false, false, true},
      {"Null bought name", "Null", "Null", "Null", false, false, false, true},
      {"not bought yet", "hasLantern", "", "", false, false, false, true},
      {"bought", "hasLantern", "", "", true, false, false, false},
      {"requirement false", "hasLantern", "slyRescued", "", false, false, false, false},
      {"requirement true", "hasLantern", "slyRescued", "", false, true, false, true},
      {"requirement true, bought", "hasLantern", "slyRescued", "", true, true, false, false},
      {"Null bought, requirement true", "Null", "slyRescued", "", false, true, false, true},
      {"withdrawn", "hasLantern", "", "hasQuill", false, false, true, false},
      {"withdrawal not due", "hasLantern", "", "hasQuill", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Pd().hasLantern = c.boughtSet;
    Pd().slyRescued = c.requiredSet;
    Pd().hasQuill = c.removalSet;
    ShopItemStats& item = Item("Lantern");
    item.playerDataBoolName = c.bought;
    item.requiredPlayerDataBool = c.required;
    item.removalPlayerDataBool = c.removal;
    ShopMenuStock& shop = Shop({&item});
    shop.BuildItemList();
    // GetItemCount gives the last item number, so a single offer gives 0 and an empty shop -1.
    EXPECT_EQ(shop.GetItemCount(), c.offered ? 0 : -1);
    EXPECT_EQ(Call(shop, "StockLeft").AsBool(), c.offered);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "\"Null\" names no bool, so nothing is looked up";
    engine::Destroy(shop.Object());
    Frames(1);
  }
}

TEST_F(ShopTest, ItemWithANullBoughtNameIsOfferedEveryTimeFromTheSameCopy) {
  ShopItemStats& item = Item("Map");
  item.playerDataBoolName = "Null";
  ShopMenuStock& shop = Shop({&item});
  shop.BuildItemList();
  SceneObject* first = shop.GetItemObject(0);
  for (int build = 0; build < 3; ++build) {
    SCOPED_TRACE(build);
    // Switched off by hand, so that the check below proves that the build turns the same copy on
    // again.
    first->SetActive(false);
    shop.BuildItemList();
    EXPECT_EQ(shop.GetItemCount(), 0);
    EXPECT_EQ(shop.GetItemObject(0), first);
    EXPECT_TRUE(first->OwnActive());
  }
}

TEST_F(ShopTest, RequirementHidesTheItemBeforeAndAfterItIsBought) {
  // An item without conditions comes first, so the gated one appears as number 1 and the list is
  // at no point empty.
  ShopItemStats& always = Item("Mask");
  ShopItemStats& gated = Item("Key");
  gated.playerDataBoolName = "slySimpleKey";
  gated.requiredPlayerDataBool = "slyRescued";
  ShopMenuStock& shop = Shop({&always, &gated});

  shop.BuildItemList();
  EXPECT_EQ(shop.GetItemCount(), 0);
  // Templates and copies stay as they are; building again is enough to pick up the changed player
  // data.
  Pd().slyRescued = true;
  shop.BuildItemList();
  EXPECT_EQ(shop.GetItemCount(), 1);
  EXPECT_EQ(shop.GetNameConvo(1), "NAME_Key");
  Pd().slySimpleKey = true;
  shop.BuildItemList();
  // Bought now, so the requirement being met no longer helps, and number 1 stops answering.
  EXPECT_EQ(shop.GetItemCount(), 0);
  EXPECT_EQ(shop.GetNameConvo(0), "NAME_Mask");
  EXPECT_EQ(shop.GetNameConvo(1), "") << "only offered items answer";
}

TEST_F(ShopTest, RelicNeedsNoGeoButEveryItemNeedsItsCharms) {
  // The price is 500. A relicNumber above 0 lifts the need for geo but not the need for charms,
  // which is why the relic with four of five charms is refused. Just enough counts as enough for
  // both: 500 geo and 5 charms pass, 499 and 4 do not.
  struct Case {
    const char* name;
    int relicNumber, charmsRequired, geo, charmsOwned;
    bool canBuy;
  };
  const Case cases[] = {
      {"relic without geo", 1, 0, 0, 0, true},
      {"item without geo", 0, 0, 0, 0, false},
      {"item with just enough geo", 0, 0, 500, 0, true},
      {"item one geo short", 0, 0, 499, 0, false},
      {"relic short of charms", 2, 5, 0, 4, false},
      {"item with its charms", 0, 5, 500, 5, true},
      {"item short of charms", 0, 5, 500, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pd().geo = c.geo;
    Pd().charmsOwned = c.charmsOwned;
    ShopItemStats& item = Item("Seal", "P500");
    item.relicNumber = c.relicNumber;
    item.charmsRequired = c.charmsRequired;
    ShopMenuStock& shop = Shop({&item});
    shop.BuildItemList();
    EXPECT_EQ(Call(shop, "CanBuy", 0).AsBool(), c.canBuy);
    EXPECT_EQ(Call(shop, "GetCharmsRequired", 0).AsInt(), c.charmsRequired);
    EXPECT_EQ(Call(shop, "GetRelicNumber", 0).AsInt(), c.relicNumber);
    engine::Destroy(shop.Object());
    Frames(1);
  }
}

TEST_F(ShopTest, OfferedItemsSitOnePointFiveApartDownward) {
  Pd().hasLantern = true;
  ShopItemStats& a = Item("A");
  ShopItemStats& bought = Item("Bought");
  bought.playerDataBoolName = "hasLantern";
  ShopItemStats& b = Item("B");
  ShopItemStats& c = Item("C");
  ShopMenuStock& shop = Shop({&a, &bought, &b, &c});
  // The copies exist before BuildItemList, and the bought item has one as well: being offered or
  // not decides about showing, not about copying.
  ASSERT_EQ(shop.spawnedStock->size(), 4u) << "one copy per template, made at start";
  shop.BuildItemList();

  EXPECT_EQ(Call(shop, "GetItemCount").AsInt(), 2);
  // The bought item stands second in the stock but leaves no gap, so B follows A at -1.5.
  const float expectedY[] = {0.0f, -1.5f, -3.0f};
  const char* names[] = {"NAME_A", "NAME_B", "NAME_C"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ShopItemStats& item = Shown(shop, i);
    EXPECT_EQ(&item.Transform().Parent()->Object(), &shop.Object());
    EXPECT_EQ(item.Transform().LocalPosition(), engine::Vec3(0.0f, expectedY[i], 0.0f));
    EXPECT_EQ(item.itemNumber, i);
    EXPECT_EQ(Call(shop, "GetNameConvo", i).AsString(), names[i]);
  }
  // spawnedStock maps a template object to its copy, which gives access to items that have no
  // number because they are not offered.
  SceneObject* boughtCopy = (*shop.spawnedStock)[&bought.Object()].Get();
  ASSERT_NE(boughtCopy, nullptr);
  EXPECT_FALSE(boughtCopy->OwnActive());

  const auto object = Call(shop, "GetItemObject", 1).AsObjectRef();
  ASSERT_TRUE(object.has_value());
  EXPECT_EQ(object->Get(), &Shown(shop, 1).Object());
  const auto sprite = Call(shop, "GetItemSprite", 1).AsAssetRef();
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->Get(), Shown(shop, 1).Transform().FindChild("Item Sprite")->Object().Get<engine::SpriteDraw>()->sprite.Get());
  EXPECT_EQ(Call(shop, "GetItemSpriteScale", 1).AsVec3(), engine::Vec3(1.5f, 1.5f, 1.0f));
  EXPECT_EQ(Call(shop, "GetYDistance").AsFloat(), -1.5f);
}

TEST_F(ShopTest, ItemTakesItsColourByAffordabilityAndShowsOnlyInsideTheBand) {
  // One geo short of the dear item's 100 but plenty for the cheap one at 1, so both colours appear
  // in the same list.
  Pd().geo = 99;
  ShopItemStats& dear = Item("Dear", "P100");
  ShopItemStats& cheap = Item("Cheap", "P1");
  ShopItemStats& relic = Item("Relic", "P500");
  relic.relic = true;
  relic.relicNumber = 1;
  // Names the PlayerData field that holds how many of this relic the player has; the value 3 ends
  // up in the "Amount" text.
  relic.relicPDInt = "trinket1";
  Pd().trinket1 = 3;
  ShopMenuStock& shop = Shop({&dear, &cheap, &relic});
  shop.BuildItemList();

  for (const char* part : {"Geo Sprite", "Item Sprite"}) {
    EXPECT_EQ(Shown(shop, 0).Transform().FindChild(part)->Object().Get<engine::SpriteDraw>()->color, Inactive) << part;
    EXPECT_EQ(Shown(shop, 1).Transform().FindChild(part)->Object().Get<engine::SpriteDraw>()->color, Active) << part;
  }
  EXPECT_EQ(Shown(shop, 0).Transform().FindChild("Item cost")->Object().Get<engine::TextLabel>()->color, Inactive);
  // The relic costs 500 against 99 geo and can still be bought, because its relicNumber is above
  // 0.
  EXPECT_TRUE(Shown(shop, 2).CanBuy());
  EXPECT_EQ(ChildText(Shown(shop, 2), "Amount"), "3");

  const ShopItemStats& first = Shown(shop, 0);
  // No frame has run since BuildItemList, so the item has not yet compared its height with the
  // band.
  EXPECT_TRUE(first.hidden) << "children stay off until the first frame";
  struct Step {
    float listY;
    bool shown;
  };
  // The first item sits at local y 0, so listY is its own height. The band ends between 4.9 and
  // 5.0 at the top and between -5.25 and -6 at the bottom. Going from 5.0 to -5.25 also checks
  // that hidden children come back.
  for (const Step step : {Step{0.0f, true}, Step{4.9f, true}, Step{5.0f, false}, Step{-5.25f, true}, Step{-6.0f, false}}) {
    SCOPED_TRACE(step.listY);
    shop.Transform().SetPosition({0.0f, step.listY, 0.0f});
    Frames(1);
    EXPECT_EQ(first.hidden, !step.shown);
    EXPECT_EQ(first.Transform().FindChild("Item Sprite")->Object().OwnActive(), step.shown);
  }
}

TEST_F(ShopTest, AlternativeStockAtStartByEitherBoolAndByUpdateOnlyByTheFirst) {
  // The first two cases set one bool each, and either is enough for the alternative stock when the
  // list starts.
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    bool firstSet, secondSet;
    bool alternative;
  };
  const Case cases[] = {
      {"first bool", "slyRescued", "slyBeta", true, false, true},
      {"second bool", "slyRescued", "slyBeta", false, true, true},
      {"neither", "slyRescued", "slyBeta", false, false, false},
      {"second without a first name", "", "slyBeta", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pd().slyRescued = c.firstSet;
    Pd().slyBeta = c.secondSet;
    ShopMenuStock& shop = Shop({&Item("Main")}, {&Item("Alt")}, c.first, c.second);
    shop.BuildItemList();
    EXPECT_EQ(shop.GetNameConvo(0), c.alternative ? "NAME_Alt" : "NAME_Main");
    engine::Destroy(shop.Object());
    Frames(1);
  }

  Pd().slyRescued = false;
  Pd().slyBeta = false;
  ShopItemStats& alt = Item("Alt");
  // Both bools are false at this point, so the list starts with the main stock and has copies of
  // that alone.
  ShopMenuStock& shop = Shop({&Item("Main")}, {&alt}, "slyRescued", "slyBeta");
  Pd().slyBeta = true;
  // The same bool would have switched the stock at the start; UpdateStock looks at slyRescued
  // alone.
  Call(shop, "UpdateStock");
  shop.BuildItemList();
  EXPECT_EQ(shop.GetNameConvo(0), "NAME_Main") << "the second bool is not consulted on update";
  Pd().slyRescued = true;
  Call(shop, "UpdateStock");
  // UpdateStock changes which templates are used, and this build makes the copies that they still
  // lack.
  shop.BuildItemList();
  EXPECT_EQ(shop.GetNameConvo(0), "NAME_Alt") << "the switched-in stock gets its copies on the build";
  SceneObject* copy = shop.GetItemObject(0);
  ASSERT_NE(copy, nullptr);
  // What is offered has to be a copy, or showing and moving it would alter the template.
  EXPECT_NE(copy, &alt.Object());
  shop.BuildItemList();
  EXPECT_EQ(shop.GetItemObject(0), copy) << "one copy per template";
}

TEST_F(ShopTest, CharmNotchCostComesFromThePlayerData) {
  Pd().charmCost_2 = 3;
  ShopItemStats& charm = Item("Charm");
  charm.specialType = ShopItemStats::CharmSpecialType;
  // Despite its name, the field holds the name of an int in PlayerData, from which GetNotchCost
  // reads the 3.
  charm.notchCostBool = "charmCost_2";
  ShopMenuStock& shop = Shop({&charm});
  shop.BuildItemList();
  EXPECT_EQ(Call(shop, "GetNotchCost", 0).AsInt(), 3);
  EXPECT_EQ(Call(shop, "GetSpecialType", 0).AsInt(), 2);
}

TEST_F(ShopTest, SharingListUsesTheMasterListsCopies) {
  ShopItemStats& item = Item("Shared");
  ShopMenuStock& master = Shop({&item});
  auto& sharing = SceneObject::Create("Sharing List").AddComponent<ShopMenuStock>();
  sharing.Transform().SetParent(&master.Transform(), false);
  // Called before the sharing list has had its first frame, so that it takes over the master's
  // copies when it starts. Its own stock stays empty.
  Call(sharing, "BuildFromMasterList");
  Frames(1);
  sharing.BuildItemList();
  // Both lists hold the same map and not equal ones, so a copy made through one is known to the
  // other.
  EXPECT_EQ(sharing.spawnedStock, master.spawnedStock);
  EXPECT_EQ(sharing.GetItemObject(0), (*master.spawnedStock)[&item.Object()].Get());
  // Building moves the shared copy under the list that was built last, so the item then hangs
  // below the sharing list.
  EXPECT_EQ(&sharing.GetItemObject(0)->Transform().Parent()->Object(), &sharing.Object());
}

// The shop machine reads the selected item through the stock call-method action.
TEST_F(ShopTest, MachineReadsTheSelectedItemByName) {
  // The second item is the one asked for, so a lost argument that fell back to 0 would give 300
  // and "NAME_First".
  ShopMenuStock& shop = Shop({&Item("First", "P300"), &Item("Second", "P500")});
  shop.BuildItemList();
  auto& machine = SceneObject::Create("Shop Region").AddComponent<engine::Machine>();
  // The machine finds its target by object name, so "Shop List" has to match the name that Shop
  // gives the list. Both actions sit in the same state and store their results in the two
  // variables declared at the top.
  ASSERT_TRUE(machine.LoadFromJson(R"({"variables": [{"type": "int", "name": "Cost"}, {"type": "string", "name": "Name"}],
      "states": [{"name": "S", "actions": [
        {"type": "CallMethodByName", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Shop List"}},
            "behaviour": "ShopMenuStock", "call": {"method": "GetCost", "parameterType": "int", "intValue": 1},
            "storeResult": {"var": "Cost"}}},
        {"type": "CallMethodByName", "fields": {"gameObject": {"option": 1, "gameObject": {"ref": "Shop List"}},
            "behaviour": "ShopMenuStock", "call": {"method": "GetNameConvo", "parameterType": "int", "intValue": 1},
            "storeResult": {"var": "Name"}}}
      ]}]})"));
  // A single frame is enough for the machine to enter its state and run both actions.
  Frames(1);
  EXPECT_EQ(machine.Variables().GetInt("Cost"), 500);
  EXPECT_EQ(machine.Variables().GetString("Name"), "NAME_Second");
  // Checks that the calls were resolved without a warning, in addition to giving the right values.
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
