/*
 * Checks how VODualScreen's control prompt picks, draws and places a verb and a button glyph for
 * the selected inventory item. PopulateControlPrompt chooses the game icon and verb and requests a
 * layout, and ReassertControlPrompt, called here as an "upkeep", carries that layout out and then
 * pins the pieces in place. The fixture builds a small pane whose text sizes and positions give
 * round numbers, so expected centres can be worked out by hand. Settings and object positions
 * outlive a loop pass within a test, so many cases first put back what the previous one changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "input/ActionButtonIcon.h"
#include "input/GlobalEnums.Input.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"
#include "ui/menus/UIManager.h"
#include "ui/screens/InvNailSprite.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using GlobalEnums::HeroActionButton;

// For values near the world origin, such as the description's position or a stored scale, where a
// float is far finer than this.
constexpr float Eps = 1e-4f;
// The glyph and verb live under the companion root, 20000 units out, where a float holds a
// position to about 0.002.
constexpr float FarEps = 4e-3f;

// The game's icons under "Item Control" with the action each one shows.
struct GameIcon {
  const char* name;
  HeroActionButton action;
};
// Several icons share one action (four ATTACK, four CAST), so their pictures are identical. A test
// that must know which icon was chosen has to look at which object is active, not at the sprite.
const std::array<GameIcon, 13> GameIcons{{
    {"IconSlash", HeroActionButton::ATTACK},
    {"IconDreamnail", HeroActionButton::DREAM_NAIL},
    {"IconDashSlash", HeroActionButton::ATTACK},
    {"IconGreatSlash", HeroActionButton::ATTACK},
    {"IconCycloneSlash", HeroActionButton::ATTACK},
    {"IconQuickmap", HeroActionButton::QUICK_MAP},
    {"IconDash", HeroActionButton::DASH},
    {"IconSuperdash", HeroActionButton::SUPER_DASH},
    {"IconJump", HeroActionButton::JUMP},
    {"IconFireball", HeroActionButton::CAST},
    {"IconFocus", HeroActionButton::CAST},
    {"IconQuake", HeroActionButton::CAST},
    {"IconScream", HeroActionButton::CAST},
}};

// The game's input handler with an Xbox pad attached, the menu manager's button skins (every
// picture 1 x 0.5 units, named after its field), and an inventory pane at the world origin:
//   "Text Name" at (0, 3) reading "Name_A" (font size 1: 3 wide, 1.2 high, hanging from y 3,
//   left-aligned from x 0), so its centre x is 1.5 and its bottom 1.8;
//   "Text Desc" at (0, 2) reading "Desc_A", its top at its own position;
//   "Item Control" at (0, -5) with the game's thirteen icons, each inactive with an empty
//   sprite renderer and a button icon of its action.
// The companion is driven by hand on the inventory tab, with debug lines and a verb of font
// size 1 ("PRESS" is 2.5 wide and 1.2 high).
class PromptTest : public companiontest::CompanionTest {
 protected:
  // The order matters: the handler, skins and pad must exist and be linked before a prompt is
  // populated, because the glyph's picture comes from the skin of the button bound to the icon's
  // action.
  void SetUp() override {
    CompanionTest::SetUp();
    // A store already up to date: the handler changes no binding on start.
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
    MakeManager();
    // The manager holds a reference to the handler, and the raw pointer is kept as well so that
    // tests can read and set lastActiveController.
    handler = &manager->Object().AddComponent<InputHandler>();
    manager->inputHandler = engine::Ref<InputHandler>(handler);
    SceneObject& menus = Make("UIManager");
    auto& ui = menus.AddComponent<UIManager>();
    skins = &menus.AddComponent<UIButtonSkins>();
    ui.uiButtonSkins = engine::Ref<UIButtonSkins>(skins);
    // All skins are cut from this one texture. Its 100 x 50 pixels make a picture of 1 x 0.5
    // units, so a glyph drawn 1 high is 2 wide.
    pictureArt = engine::Texture::Create(100, 50);
    // Pairing the member pointer with its name lets a test tell from a sprite's name which button
    // was looked up; the pictures are otherwise the same.
    for (const auto& [field, name] :
         std::vector<std::pair<engine::Asset<engine::Sprite> UIButtonSkins::*, const char*>>{
             {&UIButtonSkins::blankKey, "blankKey"}, {&UIButtonSkins::squareKey, "squareKey"},
             {&UIButtonSkins::rectangleKey, "rectangleKey"}, {&UIButtonSkins::a, "a"}, {&UIButtonSkins::b, "b"},
             {&UIButtonSkins::x, "x"}, {&UIButtonSkins::y, "y"}, {&UIButtonSkins::lb, "lb"},
             {&UIButtonSkins::lt, "lt"}, {&UIButtonSkins::rb, "rb"}, {&UIButtonSkins::rt, "rt"}}) {
      skins->*field = Picture(name);
    }
    // The pad is mapped once it is used.
    engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::XboxOne);
    // Frames run between attaching, pressing and releasing, so the press is seen as a change of
    // its own and is not undone within the same frame.
    Frames(1);
    pad.Press(engine::InputControlType::Action1);
    Frames(1);
    pad.Release(engine::InputControlType::Action1);
    Frames(1);
    // The keyboard was used last: left alone, the game's icons would show key caps.
    handler->lastActiveController = engine::BindingSourceType::KeyBindingSource;

    ds = &Make("Companion").AddComponent<VODualScreen>();
    // With the component off, upkeeps come from the tests' direct calls, which lets a test count
    // them one by one. The companion root is then made by hand, since the glyph and verb are
    // parented to it.
    ds->SetEnabled(false);
    ds->EnsureCompRoot();
    ds->tab.cur = VODualScreen::COMP_INV;
    // Several tests look for "VODS ..." lines in the log and depend on this switch.
    ds->cfg.debug = 1;
    ds->cfg.compCtrlFont = 1.0f;
    BuildPane();
  }

  // The sprite covers the whole shared texture, and the returned asset takes the shared pointer.
  // SpriteName later reads the name set here.
  engine::Asset<engine::Sprite> Picture(const std::string& name) {
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(pictureArt, engine::Rect(0.0f, 0.0f, 100.0f, 50.0f));
    sprite->name = name;
    return engine::Asset<engine::Sprite>(sprite);
  }

  // At font size 1 a character is 0.5 wide, which is where the widths in the expected values come
  // from: "Name_A" 3, PRESS 2.5, HOLD 2 and TAP 1.5.
  engine::TextLabel& AddText(const std::string& name, Vec3 at, const std::string& text) {
    SceneObject& o = Make(name, pane);
    o.Transform().SetPosition(at);
    auto& label = o.AddComponent<engine::TextLabel>();
    label.fontSize = 1.0f;
    label.text = text;
    return label;
  }

  void BuildPane() {
    pane = &Make("Inv");
    nameText = &AddText("Text Name", {0.0f, 3.0f, 0.0f}, "Name_A");
    descText = &AddText("Text Desc", {0.0f, 2.0f, 0.0f}, "Desc_A");
    itemControl = &Make("Item Control", pane);
    // The depth of 0.5 differs from the texts' 0, so a glyph found at 0.5 must have taken its
    // depth from the game's icon.
    itemControl->Transform().SetPosition({0.0f, -5.0f, 0.5f});
    for (const GameIcon& gameIcon : GameIcons) {
      SceneObject& icon = Make(gameIcon.name, itemControl);
      // Switched off before the components go on, so an icon is not active while its action is
      // still unset.
      icon.SetActive(false);
      icon.AddComponent<engine::SpriteDraw>();
      icon.AddComponent<ActionButtonIcon>().action = gameIcon.action;
    }
  }

  // The search result is dereferenced unchecked, so the name must exist under itemControl. Tests
  // that destroy an icon, or the group itself, must not ask for it afterwards.
  SceneObject& Icon(const std::string& name) const {
    return VODualScreen::FindDeep(itemControl->Transform(), name)->Object();
  }
  engine::SpriteDraw* Glyph() const { return ds->ctrlMyGlyph.Get(); }
  engine::TextLabel* Verb() const { return ds->ctrlMyVerbTmp.Get(); }
  // A missing renderer and an empty sprite both give "none", so a failed comparison prints a
  // readable name and nothing null is dereferenced.
  static std::string SpriteName(const engine::SpriteDraw* sr) {
    return sr != nullptr && sr->sprite ? sr->sprite->name : std::string("none");
  }
  // Drawn centres.
  Vec3 GlyphAt() const { return Glyph()->Bounds().center; }
  // Measured from the bounds because a label's transform need not sit at the centre of its text.
  // The pinning test compares transform positions instead, as it asks whether a piece was put back
  // and not where it is drawn.
  Vec3 VerbAt() const { return Verb()->Bounds().center; }
  // Upkeeps on the inventory tab.
  void Upkeep(int count = 1) {
    // One call stands for one update of the companion; the wait for a late glyph is counted in
    // these calls.
    for (int i = 0; i < count; ++i) ds->ReassertControlPrompt();
  }
  // One upkeep is enough to place the prompt when the game's icon already has a picture. Without
  // one the layout stays pending and ctrlPlaced is still false on return.
  void Show(int32_t kind, const std::string& name) {
    ds->PopulateControlPrompt(pane, kind, name);
    Upkeep();
  }

  // The raw pointers here own nothing. Once a test has destroyed an object, as some do with
  // itemControl, nameText or descText, its pointer must not be used again.
  InputHandler* handler = nullptr;
  UIButtonSkins* skins = nullptr;
  std::shared_ptr<engine::Texture> pictureArt;
  VODualScreen* ds = nullptr;
  SceneObject* pane = nullptr;
  engine::TextLabel* nameText = nullptr;
  engine::TextLabel* descText = nullptr;
  SceneObject* itemControl = nullptr;
};

// ---- The icon table ----

TEST(VODualScreenPromptTableTest, EachAbilityHasItsIconAndVerbAndNothingElseHasOne) {
  // Both functions are called without an instance, so this test needs no fixture. The first turns
  // kind and object name into an icon name, and the second takes that icon name, not the
  // ability's, and gives the verb.
  struct Case {
    int32_t kind;
    const char* object;
    const char* icon;  // nullptr: no icon
    const char* verb;
  };
  const Case cases[] = {
      {0, "Nail", "IconSlash", "PRESS"},
      {0, "Dream Nail", "IconDreamnail", "HOLD"},
      {0, "Art Dash", "IconDashSlash", "HOLD"},
      {0, "Art Uppercut", "IconGreatSlash", "HOLD"},
      {0, "Art Cyclone", "IconCycloneSlash", "HOLD"},
      {4, "Map and Quill", "IconQuickmap", "HOLD"},
      {4, "Dash Cloak", "IconDash", "PRESS"},
      {4, "Super Dash", "IconSuperdash", "HOLD"},
      {4, "Double Jump", "IconJump", "PRESS"},
      {2, "Spell Fireball", "IconFireball", "TAP"},
      {2, "Spell Focus", "IconFocus", "HOLD"},
      {2, "Spell Quake", "IconQuake", "HOLD"},
      {2, "Spell Scream", "IconScream", "TAP"},
      {2, "Quake", "IconQuake", "HOLD"},
      // The kind must match, the name exactly; only spells lose their prefix.
      {0, "Spell Quake", nullptr, ""},
      {4, "Nail", nullptr, ""},
      {0, "Dash Cloak", nullptr, ""},
      {2, "Spell  Quake", nullptr, ""},
      {2, "spell Quake", nullptr, ""},
      {0, "nail", nullptr, ""},
      {0, "Heart Pieces", nullptr, ""},
      {1, "Board 1", nullptr, ""},
      {5, "Geo", nullptr, ""},
      {6, "Ravazirov", nullptr, ""},
      {-1, "Nail", nullptr, ""},
      {4, "Mantis Claw", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.object);
    // Starts filled, so a lookup that fails must also clear the output and not merely return
    // false.
    std::optional<std::string_view> icon = "stale";
    EXPECT_EQ(VODualScreen::ItemControlIconName(c.kind, c.object, icon), c.icon != nullptr);
    if (c.icon == nullptr) {
      EXPECT_FALSE(icon.has_value());
      // Without an icon there is no value to dereference and no verb to compare.
      continue;
    }
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(*icon, c.icon);
    EXPECT_EQ(VODualScreen::ItemControlVerb(*icon), c.verb);
  }
  // An icon name outside the table falls back to HOLD, so the verb lookup itself never reports a
  // failure.
  EXPECT_EQ(VODualScreen::ItemControlVerb("IconOther"), "HOLD");
  EXPECT_EQ(VODualScreen::ItemControlVerb(""), "HOLD");
}

// ---- Showing a prompt ----

TEST_F(PromptTest, AnAbilityShowsItsVerbBeforeTheControllerGlyphCentredUnderTheName) {
  // The line [verb][0.6][glyph 2 x 1] is centred on x 1.5 at y 1.8, so the verb's centre is
  // always at 1.5 - (0.6 + 2) / 2 = 0.2 and the glyph's at 0.2 + half the verb + 0.6 + 1.
  struct Case {
    int32_t kind;
    const char* object;
    const char* icon;
    const char* verb;
    // 0 is PRESS, 1 HOLD and 2 TAP. The kind selects which vertical offset is applied to the verb,
    // hence the two heights in verbY.
    int32_t verbKind;
    const char* glyph;  // the bound button's picture
    float verbY;        // with HOLD and TAP 0.75 lower by default
    float glyphX;
  };
  // With verbs 2.5, 2 and 1.5 wide, the glyph's centre is 0.2 + 1.25 + 0.6 + 1 = 3.05 for PRESS,
  // 0.2 + 1 + 1.6 = 2.8 for HOLD and 0.2 + 0.75 + 1.6 = 2.55 for TAP.
  const Case cases[] = {
      {0, "Nail", "IconSlash", "PRESS", 0, "x", 1.8f, 3.05f},
      {2, "Spell Quake", "IconQuake", "HOLD", 1, "b", 1.05f, 2.8f},
      {2, "Spell Fireball", "IconFireball", "TAP", 2, "b", 1.05f, 2.55f},
      {4, "Super Dash", "IconSuperdash", "HOLD", 1, "lt", 1.05f, 2.8f},
      {4, "Double Jump", "IconJump", "PRESS", 0, "a", 1.8f, 3.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // The previous case left the description at 0.8, where it would need no push. Starting again
    // at 2 makes the check below prove that this case moved it.
    descText->Transform().SetPosition({0.0f, 2.0f, 0.0f});
    // Cleared so that the line searched for at the end can only come from this case.
    log.Clear();
    ds->PopulateControlPrompt(pane, c.kind, c.object);
    // SetUp left the keyboard as last used, so the first case proves that populating switches the
    // handler to the pad. The expected pictures are pad buttons, not key caps.
    EXPECT_EQ(handler->lastActiveController, engine::BindingSourceType::DeviceBindingSource);
    // Only the chosen icon is on; the game's pieces are never drawn and its icon is frozen.
    EXPECT_TRUE(itemControl->OwnActive());
    for (const GameIcon& gameIcon : GameIcons) {
      SceneObject& icon = Icon(gameIcon.name);
      EXPECT_EQ(icon.OwnActive(), std::string_view(gameIcon.name) == c.icon) << gameIcon.name;
      EXPECT_FALSE(icon.Get<engine::SpriteDraw>()->Enabled()) << gameIcon.name;
    }
    EXPECT_FALSE(Icon(c.icon).Get<ActionButtonIcon>()->Enabled());
    // The game's renderer is disabled but still holds the picture, and the companion's own glyph
    // shows the same one.
    EXPECT_EQ(SpriteName(Icon(c.icon).Get<engine::SpriteDraw>()), c.glyph);
    // Shown, laid out at the next upkeep.
    EXPECT_TRUE(ds->ctrlActive);
    EXPECT_FALSE(ds->ctrlPlaced);
    EXPECT_EQ(ds->ctrlLayoutPending, 1);
    ASSERT_NE(Glyph(), nullptr);
    ASSERT_NE(Verb(), nullptr);
    EXPECT_EQ(Glyph()->Object().name, "VOCtrlGlyph");
    EXPECT_EQ(ds->ctrlMyVerbT->Object().name, "VOCtrlVerb");
    EXPECT_EQ(Glyph()->Transform().Parent(), ds->compRoot.Get());
    EXPECT_EQ(ds->ctrlMyVerbT->Parent(), ds->compRoot.Get());
    EXPECT_EQ(Verb()->text, c.verb);
    // Both pieces stay hidden until they are laid out; otherwise they would show for one update at
    // the place of the previous selection.
    EXPECT_FALSE(Glyph()->Enabled());
    EXPECT_FALSE(Verb()->Enabled());
    EXPECT_EQ(SpriteName(Glyph()), c.glyph);
    EXPECT_EQ(ds->ctrlVerbKind, c.verbKind);

    Upkeep();
    EXPECT_TRUE(ds->ctrlPlaced);
    EXPECT_TRUE(Glyph()->Enabled());
    EXPECT_TRUE(Verb()->Enabled());
    EXPECT_EQ(Glyph()->Object().Layer(), VODualScreen::ATTR_LAYER);
    EXPECT_EQ(Verb()->Object().Layer(), VODualScreen::ATTR_LAYER);
    EXPECT_EQ(Glyph()->sortOrder, 60);
    EXPECT_EQ(Verb()->sortOrder, 60);
    EXPECT_NEAR(VerbAt().x, 0.2f, FarEps);
    EXPECT_NEAR(VerbAt().y, c.verbY, FarEps);
    EXPECT_NEAR(GlyphAt().x, c.glyphX, FarEps);
    EXPECT_NEAR(GlyphAt().y, 1.8f, FarEps);
    EXPECT_NEAR(Glyph()->Bounds().Size().y, 1.0f, FarEps);
    EXPECT_NEAR(Glyph()->Transform().Position().z, 0.5f, FarEps) << "at the game icon's depth";
    // The description's top goes below the line: 1.8 - 0.6 - 0.4.
    EXPECT_NEAR(descText->Transform().Position().y, 0.8f, Eps);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             std::string("VODS ctrlprompt placed kind=") + std::to_string(c.verbKind) +
                                 " glyph=True spr='" + c.glyph + "' lineY=1.80 verbY=" +
                                 (c.verbKind == 0 ? "1.80" : "1.05") + " glyphY=1.80"));
  }
  // One glyph and one verb serve every selection.
  EXPECT_EQ(ds->compRoot->ChildCount(), 2);
}

// Every case first shows the nail's prompt and then populates again, so what is checked is the
// change from shown to hidden. With a band of 1 the description goes to 1.8 - 0.5 = 1.3; with a
// band of 0 the minimum of 0.2 applies, giving 1.6.
TEST_F(PromptTest, ASelectionWithoutIconHidesThePromptAndPullsTheDescriptionUnderTheName) {
  struct Case {
    const char* what;
    int32_t kind;
    const char* object;
    int32_t prompt;  // compCtrlPrompt
    float band;      // compCtrlBand
    float descY;     // the name's bottom 1.8 less max(band / 2, 0.2)
  };
  const Case cases[] = {
      {"heart pieces", 0, "Heart Pieces", 1, 0.0f, 1.6f},
      {"a charm", 1, "Board 1", 1, 0.0f, 1.6f},
      {"the geo counter", 5, "Geo", 1, 0.0f, 1.6f},
      {"the nail with the prompt switched off", 0, "Nail", 0, 0.0f, 1.6f},
      {"a spell with the prompt switched off", 2, "Spell Quake", 0, 0.0f, 1.6f},
      {"the geo counter with a band", 5, "Geo", 1, 1.0f, 1.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have switched the prompt off, and then the nail below would not be
    // placed.
    ds->cfg.compCtrlPrompt = 1;
    ds->cfg.compCtrlBand = 0.0f;
    // Far enough down that showing the nail leaves it alone, so the move up comes from the second
    // populate.
    descText->Transform().SetPosition({0.0f, -3.0f, 0.0f});
    Show(0, "Nail");
    ASSERT_TRUE(ds->ctrlPlaced);

    ds->cfg.compCtrlPrompt = c.prompt;
    ds->cfg.compCtrlBand = c.band;
    ds->PopulateControlPrompt(pane, c.kind, c.object);
    EXPECT_FALSE(ds->ctrlActive);
    EXPECT_FALSE(ds->ctrlPlaced);
    EXPECT_FALSE(ds->ctrlSrcIconT);
    EXPECT_EQ(ds->ctrlLayoutPending, 0);
    // Checked with no upkeep in between: hiding happens in the populate call itself, unlike
    // showing, which waits for the layout.
    EXPECT_FALSE(Glyph()->Enabled());
    EXPECT_FALSE(Verb()->Enabled());
    EXPECT_FALSE(itemControl->OwnActive());
    EXPECT_NEAR(descText->Transform().Position().y, c.descY, Eps) << "moved up";
    EXPECT_EQ(descText->Transform().Position().x, 0.0f);

    // Nothing comes back at the next upkeeps.
    Upkeep(3);
    EXPECT_FALSE(Glyph()->Enabled());
    EXPECT_FALSE(Verb()->Enabled());
  }
  // A description above the name comes down under it as well.
  descText->Transform().SetPosition({0.0f, 9.0f, 0.0f});
  ds->cfg.compCtrlBand = 0.0f;
  ds->PopulateControlPrompt(pane, 5, "Geo");
  EXPECT_NEAR(descText->Transform().Position().y, 1.6f, Eps);
}

// When the pane has no "Item Control" the call leaves the earlier prompt and the description as
// they were, whether or not the new selection has an icon. "Geo" would otherwise hide the prompt
// and move the description to 1.6, so staying at -3 shows that neither happened.
TEST_F(PromptTest, APaneWithoutItemControlChangesNothing) {
  Show(0, "Nail");
  ASSERT_TRUE(ds->ctrlPlaced);
  const Vec3 glyphAt = GlyphAt();
  engine::DestroyNow(*itemControl);
  descText->Transform().SetPosition({0.0f, -3.0f, 0.0f});
  for (const auto& [kind, object] : std::vector<std::pair<int32_t, std::string>>{{2, "Spell Quake"}, {5, "Geo"}}) {
    SCOPED_TRACE(object);
    ds->PopulateControlPrompt(pane, kind, object);
    EXPECT_TRUE(ds->ctrlActive);
    EXPECT_TRUE(Glyph()->Enabled());
    EXPECT_EQ(Verb()->text, "PRESS");
    EXPECT_EQ(descText->Transform().Position().y, -3.0f);
  }
  Upkeep();
  EXPECT_NEAR(GlyphAt().x, glyphAt.x, FarEps);
}

// Here the group exists and just one icon is gone, so the outcome is the opposite of a pane
// without the group: the earlier prompt is hidden.
TEST_F(PromptTest, AnIconTheTableNamesButThePaneLacksHidesTheGroup) {
  Show(0, "Nail");
  ASSERT_TRUE(Glyph()->Enabled());
  ASSERT_TRUE(Verb()->Enabled());
  engine::DestroyNow(Icon("IconQuake"));
  ds->PopulateControlPrompt(pane, 2, "Spell Quake");
  EXPECT_FALSE(ds->ctrlActive);
  EXPECT_FALSE(itemControl->OwnActive());
  EXPECT_FALSE(Glyph()->Enabled()) << "the nail's glyph stayed under the new name";
  EXPECT_FALSE(Verb()->Enabled());
  for (const GameIcon& gameIcon : GameIcons) {
    // Icon() dereferences its search result, and this icon was destroyed above.
    if (std::string_view(gameIcon.name) != "IconQuake") {
      EXPECT_FALSE(Icon(gameIcon.name).OwnActive()) << gameIcon.name;
    }
  }
}

TEST_F(PromptTest, AGameIconWithoutSpriteRendererHidesThePreviousGlyphWhileItWaits) {
  Show(0, "Nail");
  ASSERT_TRUE(Glyph()->Enabled());
  // Just the renderer goes; the icon object stays and is found. The prompt therefore counts as
  // active with its glyph pending, and is not hidden for good.
  engine::DestroyNow(*Icon("IconFocus").Get<engine::SpriteDraw>());
  ds->PopulateControlPrompt(pane, 2, "Spell Focus");
  EXPECT_TRUE(ds->ctrlActive);
  EXPECT_TRUE(ds->ctrlGlyphPending);
  Upkeep(10);
  EXPECT_FALSE(ds->ctrlPlaced);
  EXPECT_FALSE(Glyph()->Enabled()) << "the nail's glyph showed while the layout waited";
  // 10 + 50 upkeeps reach the limit of 60, at which the verb is placed without a glyph.
  Upkeep(50);
  EXPECT_TRUE(ds->ctrlPlaced);
  EXPECT_FALSE(Glyph()->Enabled());
  EXPECT_EQ(Verb()->text, "HOLD");
}

// ---- Sizes and placement ----

TEST_F(PromptTest, WithoutAGlyphSizeTheGlyphFollowsTheVerbsHeight) {
  struct Case {
    const char* what;
    float glyphSize;  // compCtrlGlyphSize
    float verbFont;   // compCtrlFont
    float height;
  };
  // Zero and negative sizes both mean "follow the verb". A font of 0.01 gives a verb 0.012 high,
  // which is raised to 0.1 before the factor: 0.1 x 1.7 = 0.17.
  const Case cases[] = {
      {"a set size", 1.5f, 1.0f, 1.5f},
      {"1.7 x the verb's 1.2", 0.0f, 1.0f, 2.04f},
      {"1.7 x the verb's 2.4", -1.0f, 2.0f, 4.08f},
      {"1.7 x the smallest height counted, 0.1", 0.0f, 0.01f, 0.17f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ds->cfg.compCtrlGlyphSize = c.glyphSize;
    ds->cfg.compCtrlFont = c.verbFont;
    descText->Transform().SetPosition({0.0f, 2.0f, 0.0f});
    Show(0, "Nail");
    ASSERT_TRUE(ds->ctrlPlaced);
    // The field holds the wanted height in units, not a factor on the picture: 1.5 is three times
    // the picture's own 0.5.
    EXPECT_NEAR(ds->ctrlGlyphScale, c.height, Eps);
    EXPECT_NEAR(Glyph()->Bounds().Size().y, c.height, FarEps);
    EXPECT_NEAR(Glyph()->Bounds().Size().x, 2.0f * c.height, FarEps) << "the picture keeps its shape";
    EXPECT_NEAR(GlyphAt().y, 1.8f, FarEps);
    // The description clears at least 0.6 below the line, or half the glyph.
    EXPECT_NEAR(descText->Transform().Position().y, 1.8f - std::max(c.height * 0.5f, 0.6f) - 0.4f, Eps);
  }
}

// The push has a small tolerance, as a start of 0.805 is left alone. A description already lower
// is not pulled up, in contrast to a selection without an icon.
TEST_F(PromptTest, TheDescriptionIsPushedDownOnlyWhenItWouldOverlapTheLine) {
  struct Case {
    float startY;
    float endY;
  };
  // The line wants the description's top at 0.8 at most.
  const Case cases[] = {{2.0f, 0.8f}, {5.0f, 0.8f}, {0.805f, 0.805f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {-4.0f, -4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startY);
    // The unusual x and z show that just the height is changed.
    descText->Transform().SetPosition({0.25f, c.startY, 0.1f});
    Show(0, "Nail");
    const Vec3 p = descText->Transform().Position();
    EXPECT_NEAR(p.y, c.endY, Eps);
    EXPECT_EQ(p.x, 0.25f);
    EXPECT_EQ(p.z, 0.1f);
  }
  // A description with no text is not drawn and stays where it is.
  descText->text.clear();
  descText->SetEnabled(false);
  descText->Transform().SetPosition({0.0f, 2.0f, 0.0f});
  Show(0, "Nail");
  EXPECT_EQ(descText->Transform().Position().y, 2.0f);
}

TEST_F(PromptTest, TheOffsetsMoveTheLineAndEachVerbKindHasItsOwn) {
  // These settings hold for all the cases below, so the results differ through the verb's width
  // and its own offset alone.
  ds->cfg.compCtrlDX = 1.0f;
  ds->cfg.compCtrlDY = -0.5f;
  ds->cfg.compCtrlBand = 0.3f;
  ds->cfg.compCtrlGlyphDY = 0.1f;
  ds->cfg.compCtrlPressDY = 0.2f;
  ds->cfg.compCtrlHoldDY = -0.3f;
  ds->cfg.compCtrlTapDY = -0.6f;
  ds->cfg.compCtrlVerbGap = -1.0f;  // the gap counts as 1
  struct Case {
    int32_t kind;
    const char* object;
    float verbW;
    float verbDY;
  };
  const Case cases[] = {{0, "Nail", 2.5f, 0.2f}, {0, "Art Dash", 2.0f, -0.3f}, {2, "Spell Scream", 1.5f, -0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Show(c.kind, c.object);
    // The line: 1.8 less the band, then the offset; centred on 1.5 + 1.
    const float lineY = 1.8f - 0.3f - 0.5f;
    // For the nail the line is 2.5 + 1 + 2 = 5.5 wide and starts at 2.5 - 2.75 = -0.25, which puts
    // the verb's centre at 1 and the glyph's at -0.25 + 2.5 + 1 + 1 = 4.25.
    const float left = 2.5f - (c.verbW + 1.0f + 2.0f) / 2.0f;
    EXPECT_NEAR(VerbAt().x, left + c.verbW / 2.0f, FarEps);
    // compCtrlGlyphDY enters the verb's height and not the glyph's. For the nail, lineY is 1, so
    // the verb is at 1 + 0.1 + 0.2 = 1.3 while the glyph stays at 1.
    EXPECT_NEAR(VerbAt().y, lineY + 0.1f + c.verbDY, FarEps);
    EXPECT_NEAR(GlyphAt().x, left + c.verbW + 1.0f + 1.0f, FarEps);
    EXPECT_NEAR(GlyphAt().y, lineY, FarEps);
  }
}

TEST_F(PromptTest, WithTheNameSwitchedOffTheLineIsAnchoredAtTheGameIcon) {
  // Cleared and disabled together, so the label counts as not drawn and its bounds cannot serve as
  // the anchor.
  nameText->text.clear();
  nameText->SetEnabled(false);
  Icon("IconSlash").Transform().SetLocalPosition({-1.0f, 0.5f, 0.0f});  // world (-1, -4.5, 0.5)
  Show(0, "Nail");
  ASSERT_TRUE(ds->ctrlPlaced);
  // [PRESS 2.5][0.6][glyph 2] centred on x -1.
  EXPECT_NEAR(VerbAt().x, -1.0f - 2.55f + 1.25f, FarEps);
  EXPECT_NEAR(VerbAt().y, -4.5f, FarEps);
  EXPECT_NEAR(GlyphAt().x, -1.0f - 2.55f + 2.5f + 0.6f + 1.0f, FarEps);
  EXPECT_NEAR(GlyphAt().y, -4.5f, FarEps);

  // With neither name nor icon there is nothing to anchor at.
  ds->ctrlPlaced = true;
  ds->ctrlSrcIconT.Reset();
  // Called directly, past the upkeep, with ctrlPlaced set beforehand, so the false below comes
  // from the layout itself.
  ds->LayoutCtrlPrompt();
  EXPECT_FALSE(ds->ctrlPlaced);
}

// ---- A late glyph ----

TEST_F(PromptTest, TheLayoutWaitsUpTo60UpdatesForTheGlyphThenShowsTheVerbAlone) {
  struct Case {
    const char* what;
    int arrivesAt;  // the upkeep before which the game's icon gets its glyph; 0 never
    int placedAt;
  };
  const Case cases[] = {{"never", 0, 60}, {"at the 10th", 10, 10}, {"at the 60th", 60, 60}, {"at the 1st", 1, 1}};
  // No picture for the cast button: the game's icon starts without a sprite.
  skins->b = engine::Asset<engine::Sprite>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    ds->PopulateControlPrompt(pane, 2, "Spell Focus");
    engine::SpriteDraw* source = Icon("IconFocus").Get<engine::SpriteDraw>();
    EXPECT_TRUE(ds->ctrlGlyphPending);
    EXPECT_TRUE(Icon("IconFocus").Get<ActionButtonIcon>()->Enabled()) << "left running until a glyph comes";
    for (int n = 1; n <= 60; ++n) {
      // Set before the upkeep of the same number, so that upkeep already sees it. An arrival at
      // the 60th is still used: the sprite is looked at before the wait is given up.
      if (n == c.arrivesAt) source->sprite = Picture("late");
      Upkeep();
      EXPECT_EQ(ds->ctrlPlaced, n >= c.placedAt) << n;
    }
    const bool glyph = c.arrivesAt != 0;
    EXPECT_EQ(Glyph()->Enabled(), glyph);
    EXPECT_EQ(SpriteName(Glyph()), glyph ? "late" : "none");
    EXPECT_EQ(Icon("IconFocus").Get<ActionButtonIcon>()->Enabled(), !glyph) << "frozen once copied";
    EXPECT_TRUE(Verb()->Enabled());
    // The verb alone is centred under the name.
    EXPECT_NEAR(VerbAt().x, glyph ? 1.5f - 1.3f : 1.5f, FarEps);
    EXPECT_NEAR(VerbAt().y, 1.05f, FarEps);
    // With no glyph the log line still prints ctrlGlyphFinal, so the expected text is built from
    // that field and not from a fixed number.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             glyph ? "VODS ctrlprompt placed kind=1 glyph=True spr='late' lineY=1.80 verbY=1.05 glyphY=1.80"
                                   : std::string("VODS ctrlprompt placed kind=1 glyph=False spr='' lineY=1.80 verbY=1.05 "
                                                 "glyphY=") +
                                         engine::Format("{0:F2}", ds->ctrlGlyphFinal.y)));
    // Taken away again so that the next case also starts without a picture.
    source->sprite = engine::Asset<engine::Sprite>();
  }
}

// ---- Upkeep ----

TEST_F(PromptTest, TheUpkeepPinsThePiecesAndKeepsTheGamesPiecesHidden) {
  Show(0, "Nail");
  ASSERT_TRUE(ds->ctrlPlaced);
  // Read after the layout, these are the positions an upkeep must restore. They are compared
  // exactly, since pinning writes stored values back and computes nothing anew.
  const Vec3 glyphAt = Glyph()->Transform().Position();
  const Vec3 verbAt = ds->ctrlMyVerbT->Position();
  engine::SpriteDraw* gameIcon = Icon("IconSlash").Get<engine::SpriteDraw>();

  // A sliding pane and the game's own switching.
  Glyph()->Transform().SetPosition({7.0f, 7.0f, 0.0f});
  ds->ctrlMyVerbT->SetPosition({-7.0f, 7.0f, 0.0f});
  gameIcon->SetEnabled(true);
  Upkeep();
  EXPECT_EQ(Glyph()->Transform().Position(), glyphAt);
  EXPECT_EQ(ds->ctrlMyVerbT->Position(), verbAt);
  EXPECT_FALSE(gameIcon->Enabled());
  EXPECT_TRUE(Glyph()->Enabled());

  // The group's renderers are gathered once per group: a piece the game adds later is hidden
  // once they are gathered again.
  SceneObject& extra = Make("IconExtra", itemControl);
  auto& extraR = extra.AddComponent<engine::SpriteDraw>();
  Upkeep();
  EXPECT_TRUE(extraR.Enabled());
  ds->ctrlVoRs.reset();
  Upkeep();
  EXPECT_FALSE(extraR.Enabled());

  // The charm tab leaves everything as it is.
  ds->tab.cur = VODualScreen::COMP_CHARM;
  Glyph()->Transform().SetPosition({7.0f, 7.0f, 0.0f});
  gameIcon->SetEnabled(true);
  Upkeep();
  EXPECT_EQ(Glyph()->Transform().Position(), Vec3(7.0f, 7.0f, 0.0f));
  EXPECT_TRUE(gameIcon->Enabled());
  ds->tab.cur = VODualScreen::COMP_INV;
  // Back on the inventory tab a single upkeep restores the position, without populating again: the
  // prompt's state survived the visit to the other tab.
  Upkeep();
  EXPECT_EQ(Glyph()->Transform().Position(), glyphAt);
}

// A reload requests a layout when a prompt is showing and does nothing otherwise. The new offset
// takes effect at the next upkeep, not within the reload.
TEST_F(PromptTest, ALayoutReloadLaysTheShownPromptOutAgain) {
  ds->OnConfigReloaded();
  EXPECT_EQ(ds->ctrlLayoutPending, 0) << "nothing shown";
  Show(0, "Nail");
  const float x = GlyphAt().x;
  ds->cfg.compCtrlDX = 2.0f;
  ds->OnConfigReloaded();
  EXPECT_EQ(ds->ctrlLayoutPending, 1);
  Upkeep();
  EXPECT_NEAR(GlyphAt().x, x + 2.0f, FarEps);
}

TEST_F(PromptTest, TheTeardownForgetsThePromptAndHidesItsPieces) {
  Show(0, "Nail");
  // Makes sure the gathered renderers were there to begin with, so that finding them gone after
  // the teardown means something.
  ASSERT_TRUE(ds->ctrlVoRs.has_value());
  ds->TeardownCompanion();
  EXPECT_FALSE(ds->ctrlActive);
  EXPECT_FALSE(ds->ctrlPlaced);
  EXPECT_FALSE(ds->ctrlGlyphPending);
  EXPECT_EQ(ds->ctrlLayoutPending, 0);
  EXPECT_FALSE(ds->ctrlSrcIconT);
  EXPECT_FALSE(ds->ctrlTnR);
  EXPECT_FALSE(ds->ctrlTdR);
  EXPECT_FALSE(ds->ctrlTdT);
  EXPECT_FALSE(ds->ctrlVoRs.has_value());
  EXPECT_FALSE(ds->ctrlVoRsFor);
  ASSERT_NE(Glyph(), nullptr) << "kept under the companion root";
  EXPECT_FALSE(Glyph()->Enabled());
  EXPECT_FALSE(Verb()->Enabled());
}

// ---- The detail texts ----

TEST_F(PromptTest, TheDetailFontsComeFromTheLayout) {
  struct Case {
    float detail;  // compDetailFont
    float name;    // compNameFont
    float nameAfter;
    float descAfter;
  };
  // A name size of 0 falls back to the detail size, giving 8 for both. A detail size of 0 or less
  // leaves both texts at 1, even with a name size set.
  const Case cases[] = {{8.0f, 10.0f, 10.0f, 8.0f}, {8.0f, 0.0f, 8.0f, 8.0f}, {0.0f, 10.0f, 1.0f, 1.0f},
                        {-1.0f, 10.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.detail << " " << c.name);
    // Both sizes go back to 1 because the log lines report the size before the change as orig=1.
    nameText->fontSize = 1.0f;
    descText->fontSize = 1.0f;
    ds->cfg.compDetailFont = c.detail;
    ds->cfg.compNameFont = c.name;
    log.Clear();
    ds->SetDetailFont(pane);
    EXPECT_EQ(nameText->fontSize, c.nameAfter);
    EXPECT_EQ(descText->fontSize, c.descAfter);
    // When the detail size is off, the searched text would read "orig=1 -> 1"; it must not appear,
    // so the call logs nothing for a size it did not set.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, engine::Format("VODS detailfont 'Text Name' orig=1 -> {0}", c.nameAfter)),
              c.detail > 0.0f);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, engine::Format("VODS detailfont 'Text Desc' orig=1 -> {0}", c.descAfter)),
              c.detail > 0.0f);
  }
  // A text below the named object is the one set; a pane without the name still gets its
  // description.
  engine::DestroyNow(nameText->Object());
  SceneObject& inner = Make("Text Desc", pane);
  // The old description goes before the call, so the new object is the one "Text Desc" left in the
  // pane. It has no label itself, which forces the search down to its child.
  engine::DestroyNow(descText->Object());
  auto& deep = Make("Label", &inner).AddComponent<engine::TextLabel>();
  deep.fontSize = 1.0f;
  ds->cfg.compDetailFont = 7.0f;
  ds->SetDetailFont(pane);
  EXPECT_EQ(deep.fontSize, 7.0f);
}

TEST_F(PromptTest, ADetailRefreshShowsThePromptAndAClearedDetailHidesIt) {
  SceneObject& nail = Make("Nail", pane);
  nail.AddComponent<InvNailSprite>();
  // Sets by hand the selection that a tap would make, so the refresh is tested without a camera.
  ds->sel.item = engine::Ref<engine::Transform>(&nail.Transform());
  ds->sel.kind = 0;
  ds->RefreshSelectedDetail(pane);
  EXPECT_EQ(nameText->text, "Nail");
  // The fixture gave both texts size 1, so 10 and 8 show that a refresh applies the detail fonts
  // as well as the prompt.
  EXPECT_EQ(nameText->fontSize, 10.0f) << "the name's size from the layout";
  EXPECT_EQ(descText->fontSize, 8.0f);
  EXPECT_TRUE(ds->ctrlActive);
  EXPECT_EQ(Verb()->text, "PRESS");
  Upkeep();
  EXPECT_TRUE(Glyph()->Enabled());

  ds->ClearInvDetailLocal(pane);
  EXPECT_FALSE(ds->ctrlActive);
  EXPECT_FALSE(Glyph()->Enabled());
  EXPECT_FALSE(Verb()->Enabled());
  EXPECT_FALSE(itemControl->OwnActive());
  EXPECT_TRUE(ds->sel.item) << "the selection stays";
}

// Runs the whole path from a tap to the prompt: the tap point picks an item, the item sets the
// selection's kind, and the kind and name pick the icon. Three taps in a row also cover the change
// from one ability to another and then to an item without a prompt.
TEST_F(PromptTest, AnItemTapShowsThePromptOfTheTappedAbility) {
  // A camera of half-height 5 and aspect 1 looking at the origin.
  SceneObject& camObject = Make("Cam_A");
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.ortho = true;
  cam.orthoHalfHeight = 5.0f;
  cam.SetAspect(1.0f);
  cam.viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
  camObject.Transform().SetPosition({0.0f, 0.0f, -10.0f});
  ds->attrCam = engine::Ref<engine::Camera>(&cam);
  ds->paneClone = engine::Ref<SceneObject>(pane);
  // The item's place is set on the parent and the picture on a child, so an item is hit through
  // what is drawn below it.
  const auto item = [&](const std::string& name, float x, float y) -> SceneObject& {
    SceneObject& o = Make(name, pane);
    o.Transform().SetPosition({x, y, 0.0f});
    // Drawn by a child: the game's nail sprite sets its own renderer by the nail's level.
    Make("Art", &o).AddComponent<engine::SpriteDraw>().sprite = Picture("item");  // 1 x 0.5
    return o;
  };
  item("Nail", -3.0f, -2.0f).AddComponent<InvNailSprite>();
  SceneObject& spells = Make("Inv_Items", pane);
  // Inv_Items lies at the origin like the pane, so moving the spell under it leaves the spell at
  // (3, -2).
  item("Spell Quake", 3.0f, -2.0f).Transform().SetParent(&spells.Transform());
  item("Geo", 3.0f, 4.0f);

  // Tap points run from 0 to 1 with y growing downwards, over a view 10 units wide and high. The
  // nail at (-3, -2) is therefore tapped at (0.2, 0.7), and the geo counter at (3, 4) further down
  // at (0.8, 0.1).
  ds->PollItemTap(0.5f - 3.0f / 10.0f, 0.5f + 2.0f / 10.0f);
  EXPECT_EQ(ds->sel.kind, 0);
  EXPECT_TRUE(Icon("IconSlash").OwnActive());
  EXPECT_EQ(Verb()->text, "PRESS");
  ds->PollItemTap(0.5f + 3.0f / 10.0f, 0.5f + 2.0f / 10.0f);
  EXPECT_EQ(ds->sel.kind, 2);
  EXPECT_TRUE(Icon("IconQuake").OwnActive());
  // The nail's icon must go off as the spell's comes on, since both belong to the same group.
  EXPECT_FALSE(Icon("IconSlash").OwnActive());
  EXPECT_EQ(Verb()->text, "HOLD");
  ds->PollItemTap(0.5f + 3.0f / 10.0f, 0.5f - 4.0f / 10.0f);
  EXPECT_EQ(ds->sel.kind, 5);
  // The geo counter can be selected but has no icon, so the tap still changes the selection while
  // the prompt and the game's whole group go off.
  EXPECT_FALSE(ds->ctrlActive);
  EXPECT_FALSE(itemControl->OwnActive());
}

}  // namespace
