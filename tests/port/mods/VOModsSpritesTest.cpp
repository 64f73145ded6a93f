/*
 * Drives the passes of VOMods that swap game sprites for sprites made from mod sheets, and checks
 * that the restore undoes the swaps. The tests build a small camera and inventory tree, put sheets
 * into the static VOMods::want map, run a pass, then compare sprite pointers in actions, renderers
 * and component fields. VOMods keeps its done sets, backups and made sprites in static state, so
 * the order is pass, snapshot of the made sprites, then RestoreHudObjects. The last fixture goes
 * the whole way instead, from PNG files through registration and VOMods::Tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Variable.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "port/mods/VOMods.h"
#include "presentation/GameCameras.h"
#include "tests/support/TestWorld.h"
#include "ui/screens/CharmDisplay.h"
#include "ui/screens/CharmIconList.h"
#include "ui/screens/InvItemDisplay.h"
#include "ui/screens/InvNailSprite.h"

namespace modsspritestest {

// An action that holds its sprite in a plain field, after a field of another kind.
class PlainSprite final : public engine::Action {
 public:
  // Stands before the sprite so that a swap has to step over a field of another kind. The first
  // test expects it to be still 3 after the pass.
  int count = 3;
  engine::Asset<engine::Sprite> icon;
};

// An action whose sprite sits in an object variable, between fields the pass must not touch.
class VariableSprite final : public engine::Action {
 public:
  engine::StringParam label;
  // Holds a texture in the same kind of object variable as icon and comes before it. The pass
  // therefore has to look at the object held, not just at the field's type, to pick icon.
  engine::AssetParam<engine::Object> texture;
  engine::AssetParam<engine::Object> icon;
  // A second sprite, after icon. It has to stay as it is, which shows that a row changes one field
  // of an action and then stops.
  engine::Asset<engine::Sprite> later;
};

// An action without any sprite.
class NoSprite final : public engine::Action {
 public:
  // These actions serve as filler: they push a sprite action to a wanted index, or fill the wanted
  // index with something that holds no sprite.
  engine::IntParam amount;
};

}  // namespace modsspritestest

REFLECT_ACTION_NAMED(modsspritestest::PlainSprite, engine::Action, "ModsPlainSprite") {
  REFLECT_FIELD(count);
  REFLECT_FIELD(icon);
}
// The fields are listed in the order they are declared, so texture comes before icon and icon
// before later. The test for the first sprite-holding field depends on that order.
REFLECT_ACTION_NAMED(modsspritestest::VariableSprite, engine::Action, "ModsVariableSprite") {
  REFLECT_FIELD(label);
  REFLECT_FIELD(texture);
  REFLECT_FIELD(icon);
  REFLECT_FIELD(later);
}
REFLECT_ACTION_NAMED(modsspritestest::NoSprite, engine::Action, "ModsNoSprite") { REFLECT_FIELD(amount); }

namespace {

using engine::Files;
using modsspritestest::NoSprite;
using modsspritestest::PlainSprite;
using modsspritestest::VariableSprite;

std::shared_ptr<engine::Texture> Tex(int w, int h, const std::string& name) {
  auto t = engine::Texture::Create(w, h);
  t->name = name;
  return t;
}

// A game sprite over a texture of its own.
std::shared_ptr<engine::Sprite> GameSprite(float ppu, const std::string& name = "Game") {
  // The rectangle leaves a one-pixel border of the 8 x 8 texture and the pivot is off centre. A
  // sprite made from a sheet covers the whole sheet with its pivot at 0.5, so the two cannot be
  // mixed up.
  auto sprite = engine::Sprite::Create(engine::Asset<engine::Texture>(Tex(8, 8, name)), engine::Rect(1, 1, 6, 6),
                                       {0.2f, 0.8f}, ppu);
  sprite->name = name;
  return sprite;
}

std::vector<uint8_t> Png(int w, int h) {
  // Four bytes a pixel, all 200, since the tests that use these pictures compare sprites and not
  // colours.
  std::vector<uint8_t> rgba(size_t(w * h * 4), 200);
  auto bytes = engine::EncodePngImage(w, h, rgba);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed encoding is
  // recorded here and an empty buffer is returned.
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

// A camera hub whose hierarchy holds the inventory ("Inv", beside the hub under one root) and
// the HUD camera's charm screen.
class SkinSpritesTest : public testsupport::EngineTest {
 protected:
  // Builds one chain of parents: root, hub object, HudCamera, Inv. The base set-up runs first so
  // that the engine exists before objects are created.
  void SetUp() override {
    EngineTest::SetUp();
    root = &engine::SceneObject::Create("_GameCameras Root");
    engine::SceneObject& hubObject = Child(*root, "_GameCameras");
    hub = &hubObject.AddComponent<GameCameras>();
    hub->init = true;
    engine::SceneObject& cam = Child(hubObject, "HudCamera");
    hub->hudCamera = engine::Ref<engine::Camera>(&cam.AddComponent<engine::Camera>());
    hudCam = &cam;
    inv = &Child(cam, "Inv");
  }
  void TearDown() override {
    // Gives up the fixture's own sprite references while the engine is still up; the base class
    // tears down after that.
    keep.clear();
    EngineTest::TearDown();
  }

  static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    return o;
  }
  // A wanted sheet of w x h pixels.
  std::shared_ptr<engine::Texture> Want(const std::string& key, int w = 16, int h = 8) {
    // Puts the sheet straight into the map with its texture already made, so these tests need no
    // files, registry or decoding. A second call with the same key replaces the sheet. The texture
    // is returned so that a test can check which sheet a sprite was made from.
    auto tex = Tex(w, h, "VOMODS_" + key);
    VOMods::want[key] = std::make_shared<VOMods::Sheet>(VOMods::Sheet{tex, "Mod_A", ""});
    return tex;
  }
  // The extra reference keeps a game sprite alive while a skin sprite stands in its field. Without
  // it the pointer compared after the restore could belong to a destroyed object.
  std::shared_ptr<engine::Sprite> Keep(std::shared_ptr<engine::Sprite> s) {
    keep.push_back(s);
    return s;
  }
  static engine::Machine& AddMachine(engine::SceneObject& object, const std::string& name) {
    auto& m = object.AddComponent<engine::Machine>();
    m.SetName(name);
    return m;
  }
  // The sprite a state's action shows, through whichever field holds it.
  static engine::Sprite* Shown(engine::Machine& m, const std::string& state, int index) {
    // Searches by state name and stops at the first match. A missing state, an action of another
    // class or a variable that holds no sprite all give null, so callers assert non-null before
    // they use the result.
    for (const auto& s : m.States()) {
      if (s->Name() != state) continue;
      engine::Action* a = s->ActionAt(index);
      if (auto* p = dynamic_cast<PlainSprite*>(a)) return p->icon.Get();
      if (auto* v = dynamic_cast<VariableSprite*>(a)) return dynamic_cast<engine::Sprite*>(v->icon.Get());
    }
    return nullptr;
  }
  // Weak references to the sprites made so far. Take them before RestoreHudObjects, which empties
  // ownedSprites: a list taken afterwards would be empty, and AllGone is true for an empty list.
  std::vector<std::weak_ptr<engine::Sprite>> Made() const {
    return {VOMods::ownedSprites.begin(), VOMods::ownedSprites.end()};
  }
  // A weak reference expires when the last owner lets go, so this also fails if a field or backup
  // still owns one of the made sprites.
  static bool AllGone(const std::vector<std::weak_ptr<engine::Sprite>>& made) {
    return std::all_of(made.begin(), made.end(), [](const auto& w) { return w.expired(); });
  }
  // Calls the pass n times with no frames between, because its retry interval counts calls and not
  // time.
  static void InventoryCalls(int n) {
    for (int i = 0; i < n; ++i) VOMods::InventoryPass();
  }

  // These pointers own nothing. They are set anew in SetUp, and the objects belong to the engine's
  // world.
  engine::SceneObject* root = nullptr;
  engine::SceneObject* hudCam = nullptr;
  engine::SceneObject* inv = nullptr;
  GameCameras* hub = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> keep;
};

// ---- State-machine sprites ----

TEST_F(SkinSpritesTest, TheNamedStatesActionTakesTheSheetAndTheRestorePutsTheGamesBack) {
  const auto game1 = Keep(GameSprite(50, "Lv1"));
  const auto game2 = Keep(GameSprite(50, "Lv2"));
  engine::Machine& m = AddMachine(Child(*inv, "Spell Fireball"), "Check Active");
  // Lv 2 is added before Lv 1, so the row for fireball_1 has to find its state by name. This is
  // also why the Lv 1 action is read below as States()[1].
  m.AddState("Lv 2").Add<PlainSprite>().icon = game2;
  m.AddState("Lv 1").Add<PlainSprite>().icon = game1;
  const auto sheet = Want("fireball_1");

  VOMods::InventoryPass();
  engine::Sprite* skin = Shown(m, "Lv 1", 0);
  ASSERT_NE(skin, nullptr);
  EXPECT_NE(skin, game1.get());
  EXPECT_EQ(skin->GetTexture().Get(), sheet.get());
  // The game's sprite has 50 pixels per unit, yet the new one has 100: sprites for state machines
  // do not copy the value, unlike those for charm icons and inventory renderers.
  EXPECT_FLOAT_EQ(skin->PixelsPerUnit(), 100.0f);
  EXPECT_EQ(Shown(m, "Lv 2", 0), game2.get());
  EXPECT_EQ(static_cast<PlainSprite*>(m.States()[1]->ActionAt(0))->count, 3);
  EXPECT_TRUE(VOMods::fsmDone.contains("fireball_1"));
  EXPECT_TRUE(log.Contains("VOMODS fsm sheet 'fireball_1' -> Spell Fireball/Check Active/Lv 1[0]"));

  // Taken while the skin is in place, so the last check can tell that the restore dropped the
  // sprite and did not just forget it.
  const auto made = Made();
  VOMods::RestoreHudObjects();
  EXPECT_EQ(Shown(m, "Lv 1", 0), game1.get());
  EXPECT_TRUE(VOMods::fsmDone.empty());
  EXPECT_TRUE(VOMods::fsmBak.empty());
  EXPECT_TRUE(AllGone(made));
}

TEST_F(SkinSpritesTest, AnObjectVariableHoldingASpriteIsReplacedAndRestoredAloneWhetherStoredOrBound) {
  // The same steps run twice. In the first round the action stores the sprite itself; in the
  // second it reads it through the machine's variable, so a write has to land in that variable.
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound ? "bound to a machine variable" : "stored in the action");
    // Starts the round with no wanted sheet and no row marked as applied, so the second round's
    // row is worked on again.
    VOMods::want.clear();
    VOMods::fsmDone.clear();
    engine::SceneObject& spell = Child(*inv, "Spell Quake");
    const auto game = Keep(GameSprite(40, "Quake"));
    const auto other = Keep(GameSprite(40, "Later"));
    const auto notASprite = Tex(4, 4, "NotASprite");
    engine::Machine& m = AddMachine(spell, "Check Active");
    engine::Variable* variable = m.Variables().Add("Icon", engine::VarType::Object);
    variable->SetObjectType("Sprite");
    // The variable holds the game sprite in both rounds. In the stored round nothing is bound to
    // it, and it serves as a control that must not change.
    ASSERT_TRUE(variable->Set(engine::Variant::Asset(engine::Ref<engine::Object>(game.get()))));
    auto made = std::make_unique<VariableSprite>();
    made->label = engine::StringParam("Keep me");
    made->texture = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(notASprite.get()));
    made->icon = bound ? engine::AssetParam<engine::Object>::FromVariable("Icon")
                       : engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(game.get()));
    made->later = other;
    // The machine takes ownership here and made becomes null, so the action is reached through the
    // returned reference from now on.
    auto& action = static_cast<VariableSprite&>(m.AddState("Lv 2").AddAction(std::move(made)));
    if (bound) {
      // The parameter was built from a name alone. This makes sure that adding the action tied it
      // to the variable above; otherwise the bound round would prove nothing.
      ASSERT_EQ(action.icon.BoundVariable(), variable);
    }
    Want("quake_2");

    VOMods::InventoryPass();
    // One call has been counted, and calls 2 to 60 do no work. Setting the counter back makes the
    // next round's single call a working one.
    VOMods::invScanT = 0;
    engine::Sprite* skin = dynamic_cast<engine::Sprite*>(action.icon.Get());
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin, game.get());
    EXPECT_EQ(action.texture.Get(), notASprite.get());
    EXPECT_EQ(action.later.Get(), other.get()) << "only the first sprite-holding field changes";
    EXPECT_EQ(action.label.Value(), "Keep me");
    // Bound, the skin is visible through the variable too. Stored, the variable still has the
    // game's sprite, so the pass did not write to a variable of the same content.
    EXPECT_EQ(variable->GetObject<engine::Sprite>(), bound ? skin : game.get());

    const auto skins = Made();
    VOMods::RestoreHudObjects();
    EXPECT_EQ(action.icon.Get(), game.get());
    EXPECT_EQ(variable->GetObject<engine::Sprite>(), game.get());
    EXPECT_TRUE(AllGone(skins));
    // The next round creates another object with the same name under inv. With this one gone, a
    // search by name can find just the new one.
    engine::DestroyNow(spell);
  }
}

TEST_F(SkinSpritesTest, RowsThatCannotBeSetAreRetriedAtEveryWorkingCallAndTheirSpritesGoAtTheRestore) {
  engine::Machine& equipment = AddMachine(Child(*inv, "Equipment"), "Build Equipment List");
  // "map" wants action 1 of a one-action state; "quill" names a state the machine lacks.
  equipment.AddState("Map").Add<PlainSprite>();
  // "cloak_2" wants action 16: a state long enough whose action 16 holds no sprite.
  engine::State& dash = equipment.AddState("Dash");
  // Seventeen actions have the indexes 0 to 16, so action 16 exists and the row fails for want of
  // a sprite field, not for want of an action.
  for (int i = 0; i < 17; ++i) dash.Add<NoSprite>();
  Want("map");
  Want("quill");
  Want("cloak_2");

  VOMods::InventoryPass();
  EXPECT_TRUE(VOMods::fsmDone.empty());
  // Each row makes its sprite before it knows whether the target can take it, so three failing
  // rows add three sprites per working call. They stay in ownedSprites until the restore.
  EXPECT_EQ(VOMods::ownedSprites.size(), 3u) << "one sprite made for each row, used by none";
  // With the first call this makes 60 in all, and the count of sprites shows that the last 59 made
  // none.
  InventoryCalls(59);
  EXPECT_EQ(VOMods::ownedSprites.size(), 3u) << "calls 2 to 60 do not work";
  VOMods::InventoryPass();
  EXPECT_EQ(VOMods::ownedSprites.size(), 6u) << "call 61 tries every row again";
  EXPECT_TRUE(VOMods::fsmDone.empty());
  EXPECT_TRUE(VOMods::fsmBak.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  const auto made = Made();
  VOMods::RestoreHudObjects();
  // No backup exists for these rows, since no field was changed. The restore has to free the
  // sprites from the list of owned ones alone.
  EXPECT_TRUE(VOMods::ownedSprites.empty());
  EXPECT_TRUE(AllGone(made));
}

TEST_F(SkinSpritesTest, CharmStatesSetTheMachineTheDetailMachineAndTheDisplayFieldAndAllComeBack) {
  // Each place gets a game sprite of its own, so a restore that mixed up two backups would fail a
  // pointer comparison.
  const auto queenGame = Keep(GameSprite(30, "Final"));
  const auto detailGame = Keep(GameSprite(30, "DetailFinal"));
  const auto checkGame = Keep(GameSprite(30, "Check7"));
  const auto detailCheckGame = Keep(GameSprite(30, "DetailCheck7"));
  const auto whiteGame = Keep(GameSprite(30, "White"));
  const auto blackGame = Keep(GameSprite(30, "Black"));

  engine::SceneObject& slot = Child(*hudCam, "36");
  engine::Machine& charm = AddMachine(slot, "charm_show_if_collected");
  charm.AddState("R Final").Add<PlainSprite>().icon = queenGame;
  engine::State& check = charm.AddState("Check");
  // Seven fillers put the sprite action at index 7, the one the charm_0 row names. The detail
  // machine below is laid out the same way because the row applies to both.
  for (int i = 0; i < 7; ++i) check.Add<NoSprite>();
  check.Add<PlainSprite>().icon = checkGame;

  engine::Machine& detail = AddMachine(Child(*hudCam, "Detail Sprite"), "Update Sprite");
  detail.AddState("R Final").Add<PlainSprite>().icon = detailGame;
  engine::State& detailCheck = detail.AddState("Check");
  for (int i = 0; i < 7; ++i) detailCheck.Add<NoSprite>();
  detailCheck.Add<PlainSprite>().icon = detailCheckGame;

  // The display sits on a child of the slot and gets its sprite from the same row as the slot's R
  // Final state.
  auto& display = Child(slot, "Charm Sprite").AddComponent<CharmDisplay>();
  display.whiteCharm = whiteGame;
  display.blackCharm = blackGame;

  Want("charm_36_full");
  Want("charm_0");
  VOMods::CharmFsmPass();

  engine::Sprite* full = Shown(charm, "R Final", 0);
  engine::Sprite* zero = Shown(charm, "Check", 7);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(zero, nullptr);
  EXPECT_NE(full, queenGame.get());
  // One sprite serves the charm machine, the detail machine and the display field, so the three
  // pointers are equal and not merely alike.
  EXPECT_EQ(Shown(detail, "R Final", 0), full);
  EXPECT_EQ(display.whiteCharm.Get(), full);
  EXPECT_NE(zero, checkGame.get());
  EXPECT_EQ(Shown(detail, "Check", 7), zero);
  EXPECT_EQ(display.blackCharm.Get(), blackGame.get()) << "charm_0 names no display field";
  // Two rows times two machines give four action backups. The white charm field adds one backup to
  // the separate list for component fields.
  EXPECT_EQ(VOMods::fsmBak.size(), 4u);
  EXPECT_EQ(VOMods::invBak.size(), 1u);
  EXPECT_TRUE(log.Contains("VOMODS charm fsm 'charm_36_full' -> 36/R Final[0]"));
  EXPECT_TRUE(log.Contains("VOMODS charm fsm 'charm_0' -> 36/Check[7]"));

  const auto made = Made();
  VOMods::RestoreHudObjects();
  EXPECT_EQ(Shown(charm, "R Final", 0), queenGame.get());
  EXPECT_EQ(Shown(detail, "R Final", 0), detailGame.get());
  EXPECT_EQ(display.whiteCharm.Get(), whiteGame.get());
  EXPECT_EQ(Shown(charm, "Check", 7), checkGame.get());
  EXPECT_EQ(Shown(detail, "Check", 7), detailCheckGame.get());
  EXPECT_TRUE(VOMods::charmFsmDone.empty());
  EXPECT_TRUE(AllGone(made));
}

// ---- Charm icons ----

TEST_F(SkinSpritesTest, CharmIconsTakeTheGamesPixelsPerUnitAndComeBackUnlessTheListChangedLength) {
  // The second round lengthens the list between pass and restore, which decides whether the saved
  // copy of the list may be written back.
  for (const bool grows : {false, true}) {
    SCOPED_TRACE(grows ? "list grows before the restore" : "list keeps its length");
    VOMods::want.clear();
    auto& list = Child(*inv, "Charms").AddComponent<CharmIconList>();
    // The previous round destroyed its list, so this makes sure that the new component has become
    // the current instance before the pass runs.
    ASSERT_EQ(CharmIconList::Instance.Get(), &list);
    // Eight entries reach up to index 7. Index 3 stays empty, and index 9 does not exist, so
    // charm_9 has nowhere to go and is not counted.
    list.spriteList.resize(8);
    const auto icon7 = Keep(GameSprite(64, "Icon7"));
    const auto diza = Keep(GameSprite(50, "Diza"));
    list.spriteList[7] = icon7;
    list.dizaCharm = diza;
    // Unequal sides, so that a sprite rectangle with width and height swapped would be noticed.
    const auto sheet7 = Want("charm_7", 20, 10);
    Want("charm_3");
    // This key goes to the separate dizaCharm field and not to an entry of the list, so it is
    // backed up like other component fields.
    Want("charm_40_5");
    Want("charm_9");

    VOMods::CharmIconPass();
    engine::Sprite* skin7 = list.spriteList[7].Get();
    ASSERT_NE(skin7, nullptr);
    EXPECT_NE(skin7, icon7.get());
    EXPECT_EQ(skin7->GetTexture().Get(), sheet7.get());
    EXPECT_EQ(skin7->PixelRect(), engine::Rect(0, 0, 20, 10));
    EXPECT_EQ(skin7->Pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(skin7->PixelsPerUnit(), 64.0f);
    ASSERT_NE(list.spriteList[3].Get(), nullptr);
    EXPECT_FLOAT_EQ(list.spriteList[3]->PixelsPerUnit(), 100.0f) << "no game icon to copy from";
    ASSERT_NE(list.dizaCharm.Get(), diza.get());
    EXPECT_FLOAT_EQ(list.dizaCharm->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(VOMods::charmDone, 2);
    EXPECT_TRUE(log.Contains("VOMODS charm icons -> 3 replaced")) << "charm_9 is past the list";

    // Done: the list is not looked at again.
    list.spriteList[7] = icon7;
    // Entry 7 holds the game's icon again. A pass that still worked on the list would replace it,
    // so finding the icon unchanged shows the early return.
    VOMods::CharmIconPass();
    EXPECT_EQ(list.spriteList[7].Get(), icon7.get());
    // Puts back what the pass had left, so the restore below starts from the real state.
    list.spriteList[7] = engine::Asset<engine::Sprite>(skin7);

    // The list goes from 8 to 9 entries and no longer matches the saved copy. The restore then
    // leaves the entries alone, so entry 7 keeps the skin, while the dizaCharm backup is still
    // applied.
    if (grows) list.spriteList.emplace_back();
    VOMods::RestoreHudObjects();
    EXPECT_EQ(list.spriteList[7].Get(), grows ? skin7 : icon7.get());
    EXPECT_EQ(list.dizaCharm.Get(), diza.get()) << "field backups come back either way";
    // The saved list is dropped even when it was not written back, and the done value returns to
    // 0, so the pass can work in the next round.
    EXPECT_FALSE(VOMods::charmOrig.has_value());
    EXPECT_EQ(VOMods::charmDone, 0);
    engine::DestroyNow(list.Object());
  }
}

// ---- Inventory sprites ----

TEST_F(SkinSpritesTest, InventoryRowsFillRenderersAndNamedFieldsAndWaitForMissingPartsUntilEverySixtiethCall) {
  // The values 20 and 32 differ from each other and from the default of 100, so the checks below
  // show from which sprite each new one took its scale.
  const auto lanternGame = Keep(GameSprite(20, "Lantern"));
  const auto nail3Game = Keep(GameSprite(32, "Nail3"));
  engine::SceneObject& lantern = Child(*inv, "Lantern");
  lantern.AddComponent<engine::SpriteDraw>().sprite = lanternGame;
  engine::SceneObject& nail = Child(*inv, "Nail");
  nail.AddComponent<engine::SpriteDraw>();
  auto& firstNail = nail.AddComponent<InvNailSprite>();
  // The same component twice on one object: the row takes the first it finds and leaves the other
  // with the game's sprite.
  auto& secondNail = nail.AddComponent<InvNailSprite>();
  firstNail.level3 = nail3Game;
  secondNail.level3 = nail3Game;
  // Waits for a renderer, and for a component with the field.
  engine::SceneObject& ore = Child(*inv, "Ore");
  engine::SceneObject& dreamNail = Child(*inv, "Dream Nail");
  Want("lantern");
  Want("nail_3");
  Want("ore");
  Want("dreamnail_1");

  VOMods::InventoryPass();
  auto& lanternDraw = *lantern.Get<engine::SpriteDraw>();
  ASSERT_NE(lanternDraw.sprite.Get(), lanternGame.get());
  EXPECT_FLOAT_EQ(lanternDraw.sprite->PixelsPerUnit(), 20.0f);
  ASSERT_NE(firstNail.level3.Get(), nail3Game.get());
  EXPECT_FLOAT_EQ(firstNail.level3->PixelsPerUnit(), 32.0f);
  EXPECT_EQ(secondNail.level3.Get(), nail3Game.get()) << "only the first component with the field";
  // Lantern and nail_3 found their targets. Ore has no renderer yet and Dream Nail no component,
  // so two of the 48 rows are wired.
  EXPECT_TRUE(log.Contains("VOMODS inventory -> 2 sheet(s) applied (2/48 wired)"));

  ore.AddComponent<engine::SpriteDraw>();
  // The renderer has been there since call 2, but calls 2 to 60 return before they search for it.
  InventoryCalls(59);
  EXPECT_FALSE(VOMods::invDone.contains("ore")) << "calls 2 to 60 do not look";
  VOMods::InventoryPass();
  EXPECT_TRUE(VOMods::invDone.contains("ore")) << "call 61 finds the new renderer";
  EXPECT_TRUE(log.Contains("VOMODS inventory -> 1 sheet(s) applied (3/48 wired)"));

  auto& item = dreamNail.AddComponent<InvItemDisplay>();
  // These are calls 62 to 120, so the next working call is number 121, sixty after the last.
  InventoryCalls(59);
  EXPECT_EQ(item.activeSprite.Get(), nullptr);
  VOMods::InventoryPass();
  ASSERT_NE(item.activeSprite.Get(), nullptr) << "call 121";
  // The field was empty, so there was no game sprite to copy a scale from and the default of 100
  // is used.
  EXPECT_FLOAT_EQ(item.activeSprite->PixelsPerUnit(), 100.0f);

  VOMods::RestoreHudObjects();
  EXPECT_EQ(lanternDraw.sprite.Get(), lanternGame.get());
  EXPECT_EQ(firstNail.level3.Get(), nail3Game.get());
  // Both this renderer and the field below had no sprite before the pass. The backup keeps that
  // too, and the restore makes them empty again.
  EXPECT_EQ(ore.Get<engine::SpriteDraw>()->sprite.Get(), nullptr);
  EXPECT_EQ(item.activeSprite.Get(), nullptr);
  EXPECT_TRUE(VOMods::invDone.empty());
  EXPECT_TRUE(VOMods::invBak.empty());
}

TEST_F(SkinSpritesTest, OnceEveryRowIsAppliedTheInventoryPassReturnsWithoutCounting) {
  // Marks the rows as applied by hand, straight from the target tables, so the test needs no
  // objects and keeps up with rows added later.
  for (const auto& [key, target] : VOMods::INV_TARGETS) VOMods::invDone.insert(key);
  for (const auto& [key, target] : VOMods::FSM_TARGETS) VOMods::fsmDone.insert(key);
  for (const auto& [key, target] : VOMods::CHARM_FSM) {
    if (key != "charm_0") VOMods::charmFsmDone.insert(key);
  }
  InventoryCalls(5);
  // The counter goes from 0 to 5: while a row is pending, the calls are counted even if they do no
  // search.
  EXPECT_EQ(VOMods::invScanT, 5) << "one charm row is still pending";
  VOMods::charmFsmDone.insert("charm_0");
  InventoryCalls(5);
  // Five more calls leave the counter at 5, so the pass returned before counting.
  EXPECT_EQ(VOMods::invScanT, 5);
}

// ---- Through the skin driver ----

class SkinSpritesDriverTest : public SkinSpritesTest {
 protected:
  void Put(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::string path = Files::Combine(Files::Combine(PersistentFolder(), "mods"), relative);
    // Creates the mod's folder first, because the bytes are written to a path whose parent may not
    // exist yet.
    ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(path)));
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
  }
  void Tick(bool enabled) {
    // 2.1 seconds is longer than the driver's two-second scan interval, so a tick never falls
    // short of the next scan.
    Frames(1, 2.1);
    VOMods::Tick(enabled, false, 0);
  }
};

TEST_F(SkinSpritesDriverTest, AfterSkinsGoOffNoComponentHoldsASpriteThePassesMade) {
  // With this value the nail component shows level3, the field that the nail_3 sheet replaces. The
  // renderer checks below depend on it.
  PlayerData::instance().SetInt("nailSmithUpgrades", 2);
  const auto nail3Game = Keep(GameSprite(32, "Nail3"));
  const auto icon7 = Keep(GameSprite(64, "Icon7"));
  const auto fireGame = Keep(GameSprite(50, "Fire"));
  engine::SceneObject& nail = Child(*inv, "Nail");
  auto& nailDraw = nail.AddComponent<engine::SpriteDraw>();
  auto& nailSprite = nail.AddComponent<InvNailSprite>();
  nailSprite.level3 = nail3Game;
  auto& list = Child(*inv, "Charms").AddComponent<CharmIconList>();
  list.spriteList.resize(8);
  list.spriteList[7] = icon7;
  engine::Machine& m = AddMachine(Child(*inv, "Spell Fireball"), "Check Active");
  m.AddState("Lv 1").Add<PlainSprite>().icon = fireGame;

  // The capital letter is deliberate input: the sheet key is nail_3 in lower case, whatever the
  // case of the file name.
  Put("Mod_A/Nail_3.png", Png(4, 4));
  Put("Mod_A/charm_7.png", Png(4, 4));
  Put("Mod_A/fireball_1.png", Png(4, 4));
  VOMods::RegisterImported("Mod_A", "A");
  Tick(true);
  // One sprite for each of the three sheets, which also shows that the registered mod was enabled
  // and its files were decoded.
  ASSERT_EQ(VOMods::ownedSprites.size(), 3u);
  EXPECT_NE(list.spriteList[7].Get(), icon7.get());
  EXPECT_NE(Shown(m, "Lv 1", 0), fireGame.get());
  // The inventory shows the skin the next time the nail's pane opens.
  nail.SetActive(false);
  // Switching the object off and on makes the component copy its field into the renderer. The pass
  // itself changed just the field.
  nail.SetActive(true);
  EXPECT_EQ(nailDraw.sprite.Get(), nailSprite.level3.Get());
  EXPECT_NE(nailDraw.sprite.Get(), nail3Game.get());

  const auto made = Made();
  Tick(false);
  EXPECT_EQ(nailSprite.level3.Get(), nail3Game.get());
  EXPECT_EQ(list.spriteList[7].Get(), icon7.get());
  EXPECT_EQ(Shown(m, "Lv 1", 0), fireGame.get());
  nail.SetActive(false);
  // The renderer was filled by the component and has no backup of its own, so it shows the game's
  // sprite after the pane is opened again.
  nail.SetActive(true);
  EXPECT_EQ(nailDraw.sprite.Get(), nail3Game.get());
  EXPECT_TRUE(AllGone(made));
  EXPECT_FALSE(VOMods::charmOrig.has_value());

  // Nothing is left to put back, so further off ticks do nothing.
  log.Clear();
  Tick(false);
  // An off tick that restored something again or rebuilt the sheets would leave a line in the log.
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
