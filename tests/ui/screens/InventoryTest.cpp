/*
 * Drives the components of the inventory screen in a small test world and checks the sprites,
 * colours, positions, log lines and enabled states they leave behind. Player data is one shared
 * instance, replaced before each test; a test writes its fields, then switches the object off and
 * on so that the components read them again. Objects are built inactive, filled with components
 * and settings, and activated last. Behaviour that depends on time is stepped with Frames, and a
 * derived fixture adds a sprite animator with two clips for the animation tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventData.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/PlayerData.h"
#include "tests/support/SpriteClips.h"
#include "tests/support/TestWorld.h"
#include "ui/screens/CanvasGroupRemap.h"
#include "ui/screens/CaptureMouseEvents.h"
#include "ui/screens/DisplayItemAmount.h"
#include "ui/screens/InvAnimateUpAndDown.h"
#include "ui/screens/InvItemDisplay.h"
#include "ui/screens/InvNailArtBackboard.h"
#include "ui/screens/InvNailSprite.h"
#include "ui/screens/InvRelicBackboard.h"
#include "ui/screens/InvVesselFragments.h"
#include "ui/screens/InventoryArrowContainer.h"
#include "ui/screens/LinkRendererState.h"
#include "ui/screens/SetPosIfPlayerdataBool.h"

namespace {

using engine::SceneObject;
using SpriteAsset = engine::Asset<engine::Sprite>;

class InventoryTest : public testsupport::EngineTest {
 protected:
  // The base set-up runs first because the steps after it create engine objects. The new
  // PlayerData replaces the shared instance, so values written by one test don't reach the next.
  void SetUp() override {
    EngineTest::SetUp();
    PlayerData::instance(std::make_shared<PlayerData>());
    texture_ = engine::Texture::Create(8, 8);
  }
  // Undoes SetUp in reverse: the shared player data is dropped while the engine fixture is still
  // up, and the engine goes last.
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  static PlayerData& Pd() { return PlayerData::instance(); }

  // Each call creates a new sprite, even though texture and rectangle are the same, so tests can
  // tell by comparison which one a component picked.
  SpriteAsset MakeSprite() { return engine::Sprite::Create(texture_, {0.0f, 0.0f, 8.0f, 8.0f}); }

  // Inactive until Show: components take their own renderers when the object first activates.
  static SceneObject& Hidden(const std::string& name) {
    // Add components and set their fields after this call and before SetActive(true); values
    // assigned later would miss the first activation.
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    return object;
  }
  // The pane being shown again: every component decides afresh.
  static void Reshow(SceneObject& object) {
    // Switching off first matters: SetActive(true) alone on an object that is already active would
    // be no new enable. On a parent it also takes the children through the cycle.
    object.SetActive(false);
    object.SetActive(true);
  }

  std::shared_ptr<engine::Texture> texture_;
};

TEST_F(InventoryTest, NailShowsItsUpgradeLevelAndTheFirstSpriteForAnyOtherCount) {
  SceneObject& nail = Hidden("Nail");
  auto& draw = nail.AddComponent<engine::SpriteDraw>();
  auto& sprite = nail.AddComponent<InvNailSprite>();
  const std::vector<SpriteAsset> levels = {MakeSprite(), MakeSprite(), MakeSprite(), MakeSprite(), MakeSprite()};
  sprite.level1 = levels[0];
  sprite.level2 = levels[1];
  sprite.level3 = levels[2];
  sprite.level4 = levels[3];
  sprite.level5 = levels[4];
  nail.SetActive(true);

  // The second column indexes levels from zero, so 4 upgrades expect levels[4], which is the
  // level5 sprite. The rows 5, 9 and -1 lie outside 0 to 4 and expect levels[0].
  const struct {
    int upgrades;
    size_t level;
  } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {9, 0}, {-1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.upgrades);
    Pd().nailSmithUpgrades = row.upgrades;
    Reshow(nail);
    EXPECT_EQ(draw.sprite, levels[row.level]);
  }
}

TEST_F(InventoryTest, VesselFragmentsShowPiecesOnTheBackboardUntilEveryVesselIsWhole) {
  SceneObject& board = Hidden("Vessel Fragments");
  auto& self = board.AddComponent<engine::SpriteDraw>();
  // The return type is spelled out because a lambda with a deduced type would return the component
  // by value. The pieces are not parented to the board, so Reshow doesn't toggle them and any
  // sprite they show was written by the fragments component.
  auto piece = [](const char* name) -> engine::SpriteDraw& {
    return SceneObject::Create(name).AddComponent<engine::SpriteDraw>();
  };
  engine::SpriteDraw& piece1 = piece("Piece 1");
  engine::SpriteDraw& piece2 = piece("Piece 2");
  engine::SpriteDraw& full = piece("Full");
  auto& fragments = board.AddComponent<InvVesselFragments>();
  fragments.piece1 = &piece1;
  fragments.piece2 = &piece2;
  fragments.full = &full;
  const SpriteAsset backboard = MakeSprite(), single = MakeSprite(), dbl = MakeSprite(), whole = MakeSprite(),
                    empty = MakeSprite();
  fragments.backboardSprite = backboard;
  fragments.singlePieceSprite = single;
  fragments.doublePieceSprite = dbl;
  fragments.fullSprite = whole;
  fragments.emptySprite = empty;
  board.SetActive(true);

  // The last four columns are the sprites expected after the board is shown. One fragment fills
  // the first slot; two leave the first slot empty and put the double sprite in the second.
  const struct {
    const char* name;
    int reserveMax, fragments;
    SpriteAsset self, piece1, piece2, full;
  } rows[] = {
      {"no fragment", 33, 0, backboard, empty, empty, empty},
      {"one fragment", 33, 1, backboard, single, empty, empty},
      {"two fragments: one double piece in the second slot", 33, 2, backboard, empty, dbl, empty},
      {"a count the game never reaches", 33, 3, backboard, empty, empty, empty},
      {"every vessel whole: only the full sprite", 99, 2, empty, empty, empty, whole},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Pd().MPReserveMax = row.reserveMax;
    // The cap stays at 99, so a reserve of 33 still has vessels to complete and 99 has reached it.
    // The last row keeps 2 fragments on purpose: at the cap even those must not be drawn, and the
    // backboard is emptied as well.
    Pd().MPReserveCap = 99;
    Pd().vesselFragments = row.fragments;
    Reshow(board);
    EXPECT_EQ(self.sprite, row.self);
    EXPECT_EQ(piece1.sprite, row.piece1);
    EXPECT_EQ(piece2.sprite, row.piece2);
    EXPECT_EQ(full.sprite, row.full);
  }
}

TEST_F(InventoryTest, ItemsAndBackboardsFollowTheirPlayerDataEachTimeThePaneIsShown) {
  const SpriteAsset on = MakeSprite(), off = MakeSprite();
  SceneObject& pane = Hidden("Pane");
  // The object is parented before it gets components. As the pane is still inactive, the
  // components added to the child wait for the first Reshow(pane).
  auto child = [&pane](const char* name) -> SceneObject& {
    SceneObject& object = SceneObject::Create(name);
    object.Transform().SetParent(&pane.Transform(), false);
    return object;
  };
  SceneObject& lantern = child("Lantern");
  engine::SpriteDraw& lanternDraw = lantern.AddComponent<engine::SpriteDraw>();
  auto& item = lantern.AddComponent<InvItemDisplay>();
  // The field is chosen by its name as text, so renaming it in PlayerData is not caught by the
  // compiler here or at playerDataInt below.
  item.playerDataBool = "hasLantern";
  SceneObject& relics = child("Relics");
  engine::SpriteDraw& relicDraw = relics.AddComponent<engine::SpriteDraw>();
  auto& relic = relics.AddComponent<InvRelicBackboard>();
  SceneObject& arts = child("Nail Arts");
  engine::SpriteDraw& artDraw = arts.AddComponent<engine::SpriteDraw>();
  auto& art = arts.AddComponent<InvNailArtBackboard>();
  SceneObject& geo = child("Geo");
  engine::TextLabel& geoText = geo.AddComponent<engine::TextLabel>();
  auto& amount = geo.AddComponent<DisplayItemAmount>();
  amount.playerDataInt = "geo";
  amount.textObject = &geoText;
  // The loop runs over the addresses of the three fields, so the assignment through the pointer
  // changes the components and not copies. All three share one pair of sprites, which lets the
  // checks below use a plain on or off.
  for (auto* both : {&item.activeSprite, &relic.activeSprite, &art.activeSprite}) *both = on;
  for (auto* both : {&item.inactiveSprite, &relic.inactiveSprite, &art.inactiveSprite}) *both = off;

  // The nail art backboard is on only in the middle row: hasNailArt is true and hasAllNailArts is
  // false. With both true it goes off again. For the relic backboard foundTrinket3 alone is
  // enough, as no other relic is set.
  const struct {
    const char* name;
    bool lantern, trinket3, hasNailArt, hasAll;
    int geo;
    bool lanternOn, relicOn, artOn;
  } rows[] = {
      {"nothing found", false, false, false, false, 0, false, false, false},
      {"one relic, some nail arts", true, true, true, false, 1205, true, true, true},
      {"every nail art learnt", true, false, true, true, 7, true, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Pd().hasLantern = row.lantern;
    Pd().foundTrinket3 = row.trinket3;
    Pd().hasNailArt = row.hasNailArt;
    Pd().hasAllNailArts = row.hasAll;
    Pd().geo = row.geo;
    Reshow(pane);
    EXPECT_EQ(lanternDraw.sprite, row.lanternOn ? on : off);
    EXPECT_EQ(relicDraw.sprite, row.relicOn ? on : off);
    EXPECT_EQ(artDraw.sprite, row.artOn ? on : off);
    // The amount is expected as bare digits: 1205 gives "1205", with no separator.
    EXPECT_EQ(geoText.text, std::to_string(row.geo));
  }
}

TEST_F(InventoryTest, CanvasGroupRemapKeepsChildrenInvisibleUntilTheGroupChangesAfterTheFirstFrame) {
  SceneObject& pane = Hidden("Map Key");
  auto& group = pane.AddComponent<engine::UiCanvasGroup>();
  group.alpha = 0.0f;
  SceneObject& icon = SceneObject::Create("Icon");
  icon.Transform().SetParent(&pane.Transform(), false);
  auto& sprite = icon.AddComponent<engine::SpriteDraw>();
  sprite.color = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
  SceneObject& caption = SceneObject::Create("Caption");
  caption.Transform().SetParent(&pane.Transform(), false);
  // Made inactive before the label is added, so this label tests the collecting of children that
  // are off when the pane activates.
  caption.SetActive(false);
  auto& text = caption.AddComponent<engine::TextLabel>();
  text.color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
  pane.AddComponent<CanvasGroupRemap>();
  pane.SetActive(true);
  // No frame has run yet, so the zero alpha must come from the activation itself; the sprite was
  // given an alpha of 1.
  EXPECT_EQ(sprite.color.a, 0.0f);
  EXPECT_EQ(text.color.a, 0.0f) << "inactive children are collected too";

  // The change is made before the first frame, which ignores it. It must not be lost, though: the
  // second frame still has to see 0.6 as different from the starting 0 and apply it.
  group.alpha = 0.6f;
  Frames(1);
  EXPECT_EQ(sprite.color.a, 0.0f) << "the first frame is skipped";
  Frames(1);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.6f);
  EXPECT_FLOAT_EQ(text.color.a, 0.6f);
  EXPECT_FLOAT_EQ(sprite.color.g, 0.5f) << "colours are kept";
  EXPECT_FLOAT_EQ(text.color.b, 0.6f);

  // Only a change of the group is applied: a member faded by something else stays as it is.
  sprite.color.a = 0.1f;
  // The group has stayed at 0.6 for these two frames, so nothing is written and 0.1 survives. The
  // next change, to 0, overrides it.
  Frames(2);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.1f);
  group.alpha = 0.0f;
  Frames(1);
  EXPECT_EQ(sprite.color.a, 0.0f);
}

TEST_F(InventoryTest, CanvasGroupRemapWithAGroupThatStaysAtZeroShowsNothing) {
  SceneObject& pane = Hidden("Pane");
  pane.AddComponent<engine::UiCanvasGroup>().alpha = 0.0f;
  // Here the sprite sits on the same object as the group, not on a child, and has to be hidden
  // too.
  auto& sprite = pane.AddComponent<engine::SpriteDraw>();
  pane.AddComponent<CanvasGroupRemap>();
  pane.SetActive(true);
  // Five frames go well past the skipped first one, so a late write without any change of the
  // group would show up.
  Frames(5);
  EXPECT_EQ(sprite.color.a, 0.0f);
}

// The two setters own different axes and different bools, so the resulting position tells which of
// them ran. Neither sets z, which keeps its 5 throughout.
TEST_F(InventoryTest, TwoPositionSettersOnOneObjectEachRunOncePerEnable) {
  SceneObject& item = Hidden("Item");
  auto& first = item.AddComponent<SetPosIfPlayerdataBool>();
  first.playerDataBool = "hasLantern";
  first.setX = true;
  first.XPos = 3.0f;
  auto& second = item.AddComponent<SetPosIfPlayerdataBool>();
  second.playerDataBool = "hasNailArt";
  second.setY = true;
  second.YPos = -2.0f;
  second.onceOnly = true;
  Pd().hasLantern = true;
  Pd().hasNailArt = true;
  // Set before activation, because enabling is what moves the object: x goes from 1 to 3 and y
  // from 1 to -2.
  item.Transform().SetLocalPosition({1.0f, 1.0f, 5.0f});

  item.SetActive(true);
  EXPECT_EQ(item.Transform().LocalPosition(), engine::Vec3(3.0f, -2.0f, 5.0f)) << "both ran";

  // Within one enable neither looks again.
  item.Transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  // Both bools are still true, so only the memory of having run in this enable can stop these
  // direct calls.
  first.DoSetPosition();
  second.DoSetPosition();
  EXPECT_EQ(item.Transform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 5.0f));

  // The next enable checks again; the once-only setter has already moved its object.
  Reshow(item);
  EXPECT_EQ(item.Transform().LocalPosition(), engine::Vec3(3.0f, 0.0f, 5.0f));

  // hasNailArt stays true, yet y doesn't move either, since the once-only setter is already spent.
  Pd().hasLantern = false;
  item.Transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  Reshow(item);
  EXPECT_EQ(item.Transform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 5.0f)) << "a false bool moves nothing";
}

TEST_F(InventoryTest, PointerNoticesAreLoggedWithTheObjectsName) {
  SceneObject& button = SceneObject::Create("Arrow_Left");
  auto& capture = button.AddComponent<CaptureMouseEvents>();
  engine::UiPointerEventData data;
  capture.OnPointerEnter(data);
  capture.OnPointerExit(data);
  // The name and the notice are joined without a space. The whole list is compared, so any further
  // info line logged during the test would fail it.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Arrow_Leftpointer enter", "Arrow_Leftpointer exit"}));
}

TEST_F(InventoryTest, LinkedRendererFollowsItsParentAfterTheFrame) {
  SceneObject& owner = SceneObject::Create("Owner");
  auto& parent = owner.AddComponent<engine::SpriteDraw>();
  // The linked child is a separate object without a transform parent; its enabled state can only
  // come through the link component.
  auto& child = SceneObject::Create("Shadow").AddComponent<engine::SpriteDraw>();
  auto& link = owner.AddComponent<LinkRendererState>();
  link.parent = &parent;
  link.child = &child;
  parent.SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(child.Enabled());
  parent.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(child.Enabled());
}

// An item with a sprite animator and two clips: "Up" (4 frames) and "Down" (2 frames), both at
// 10 frames per second and played once.
class InvAnimateTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // The pause flag is static and outlives a test, so it is cleared here; a value left over from
    // elsewhere could keep the clips from advancing.
    SpriteAnimator::Set_g_Paused(false);
    library_ = std::make_unique<SpriteAnimation>();
    library_->clips.reserve(2);
    SceneObject& sheet = SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    auto& collection = sheet.AddComponent<engine::SpriteCollectionData>();
    for (int i = 0; i < 8; ++i) {
      engine::SpriteDefinition definition;
      definition.name = "s" + std::to_string(i);
      collection.AddDefinition(definition);
    }
    for (auto [name, frames] : {std::pair{"Up", 4}, std::pair{"Down", 2}}) {
      library_->clips.push_back(
          testsupport::MakeClip(name, &collection, frames, 10.0f, SpriteAnimationClip::WrapMode::Once));
    }
    SceneObject& object = Hidden("Charm Notch");
    auto& sprite = object.AddComponent<engine::ToolkitSprite>();
    sprite.collection = &collection;
    renderer_ = &sprite.Renderer();
    animator_ = &object.AddComponent<SpriteAnimator>();
    animator_->library = library_.get();
    item_ = &object.AddComponent<InvAnimateUpAndDown>();
    item_->upAnimation = "Up";
    item_->downAnimation = "Down";
    object.SetActive(true);
    Frames(1);
  }
  // The animator holds only a raw pointer to the library, so the library must outlive the base
  // tear-down and is released after it.
  void TearDown() override {
    InventoryTest::TearDown();
    library_.reset();
  }

  bool Plays(const char* clip) const { return animator_->IsPlaying(clip); }

  // The fixture owns the library alone. The three pointers below refer to components that belong
  // to their scene object and must not be deleted here.
  std::unique_ptr<SpriteAnimation> library_;
  engine::MeshDraw* renderer_ = nullptr;
  SpriteAnimator* animator_ = nullptr;
  InvAnimateUpAndDown* item_ = nullptr;
};

TEST_F(InvAnimateTest, UpAnimationStartsAfterItsDelayInGameTime) {
  // Switched off first, so that finding it enabled later proves that the start of the animation
  // turned it on.
  renderer_->SetEnabled(false);
  // The delay lies midway between nine frames (0.09 s) and ten (0.10 s), so rounding in the summed
  // time can't move the start to another frame. Counted in unscaled time, at 0.02 s a frame, it
  // would already have run out at the fifth.
  item_->upDelay = 0.095f;
  engine::Time::SetTimeScale(0.5f);  // 0.01 s of game time per frame
  item_->AnimateUp();
  Frames(9);
  EXPECT_FALSE(Plays("Up")) << "0.09 s of game time have passed";
  EXPECT_FALSE(renderer_->Enabled());
  Frames(1);
  EXPECT_TRUE(Plays("Up"));
  EXPECT_TRUE(renderer_->Enabled());
  EXPECT_FALSE(item_->readyingAnimUp);
}

TEST_F(InvAnimateTest, DownAnimationHidesTheItemOnceItHasPlayed) {
  item_->AnimateDown();
  EXPECT_TRUE(Plays("Down"));
  Frames(1);
  EXPECT_TRUE(renderer_->Enabled()) << "still playing";
  // With the frame above this makes 13 frames of 0.02 s, or 0.26 s, against 0.2 s for two clip
  // frames at 10 per second.
  Frames(12);  // 0.2 s of clip and a little more
  EXPECT_FALSE(renderer_->Enabled());
  EXPECT_FALSE(item_->animatingDown);

  // Down is still the animator's current clip after it has ended, so this replays Down in spite of
  // the method's name, and shows the renderer again.
  item_->ReplayUpAnim();
  EXPECT_TRUE(renderer_->Enabled());
  EXPECT_TRUE(Plays("Down")) << "the current clip replays from its start";
}

TEST_F(InvAnimateTest, AnUpCallDuringTheDownAnimationKeepsTheItemShown) {
  item_->AnimateDown();
  item_->AnimateUp();
  Frames(1);
  EXPECT_TRUE(Plays("Up"));
  // 13 frames in all, 0.26 s, take the test past the moment when the Down clip would have ended
  // and hidden the item. Up lasts 0.4 s and is still within its run.
  Frames(12);
  EXPECT_TRUE(renderer_->Enabled());
}

}  // namespace

namespace {

// The desktop platform with the controller decision set by the test.
class PadPlatform final : public DesktopPlatform {
 public:
  bool pad = false;
  // Replaces the platform's own decision, so a test can switch between gamepad and no gamepad
  // without a device.
  bool IsControllerImplicit() const override { return pad; }
};

TEST_F(InventoryTest, PaneArrowsBecomeButtonPromptsWhileAGamepadIsInUse) {
  PadPlatform& platform = SceneObject::Create("Platform").AddComponent<PadPlatform>();
  // Must come before the hint is activated, so that the container already asks this platform when
  // it first chooses a variant.
  platform.BecomeCurrent();
  SceneObject& hint = Hidden("Arrow Right");
  SceneObject& arrow = SceneObject::Create("Arrow");
  SceneObject& prompt = SceneObject::Create("Prompt");
  auto& label = SceneObject::Create("Label").AddComponent<engine::TextLabel>();
  label.margins = engine::Vec4(1.0f, 2.0f, 3.0f, 4.0f);
  auto& container = hint.AddComponent<InventoryArrowContainer>();
  container.arrowVariant = &arrow;
  container.promptVariant = &prompt;
  container.label = &label;
  // The left inset is added to margins.x and the right one to margins.z, but only while the prompt
  // is shown: 1 + 0.5 gives 1.5 and 3 + 0.25 gives 3.25.
  container.labelLeftInset = 0.5f;
  container.labelRightInset = 0.25f;
  hint.SetActive(true);
  Frames(1);
  EXPECT_TRUE(arrow.ActiveInTree());
  EXPECT_FALSE(prompt.ActiveInTree());
  EXPECT_EQ(label.margins, engine::Vec4(1.0f, 2.0f, 3.0f, 4.0f));

  platform.pad = true;
  label.margins.y = 7.0f;  // top and bottom are left as they are
  // Changing pad does nothing by itself in this test; Setup is called to make the container ask
  // again and swap the two variants.
  container.Setup();
  EXPECT_FALSE(arrow.ActiveInTree());
  EXPECT_TRUE(prompt.ActiveInTree());
  EXPECT_EQ(label.margins, engine::Vec4(1.5f, 7.0f, 3.25f, 4.0f));

  platform.pad = false;
  // Going back restores x and z to 1 and 3 while y keeps the 7 set in between. Because the insets
  // build on the remembered margins, repeated calls don't add them up.
  container.Setup();
  EXPECT_TRUE(arrow.ActiveInTree());
  EXPECT_EQ(label.margins, engine::Vec4(1.0f, 7.0f, 3.0f, 4.0f)) << "the insets are taken from the first margins";
}

}  // namespace
