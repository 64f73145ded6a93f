/*
 * Drives the charm screen's components against an in-memory player record and checks what they
 * place, show, log and store. CharmsTest installs a new PlayerData for each test and supplies the
 * row builder; CharmIconsTest adds a sprite list and icon builder, CharmBoardTest adds backboards
 * and state machines. Tests write PlayerData first and then build a row, switch an object on or
 * run a frame, because the components read the record at those moments. The icon and backboard
 * helpers therefore fill in an object while it is inactive and activate it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/fsm/VarType.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "presentation/SimpleFadeOut.h"
#include "tests/support/TestWorld.h"
#include "ui/screens/BuildEquippedCharms.h"
#include "ui/screens/CharmDisplay.h"
#include "ui/screens/CharmIconList.h"
#include "ui/screens/CharmItem.h"
#include "ui/screens/FindCharmBackboard.h"
#include "ui/screens/GetCharmNum.h"
#include "ui/screens/GetCharmNumString.h"
#include "ui/screens/GetCharmString.h"
#include "ui/screens/InvCharmBackboard.h"
#include "ui/screens/SelectCharmBackboard.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;
using SpriteAsset = engine::Asset<engine::Sprite>;

// Expected positions are float sums such as -7.28 + 1.7 * 8, so exact equality would be fragile.
// The finest offset checked below is 0.001 in depth, ten times this tolerance, so it still shows.
constexpr float Tolerance = 1e-4f;

// Uses EXPECT on each axis, so one wrong coordinate does not hide the others and the caller
// carries on.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

class CharmsTest : public testsupport::EngineTest {
 protected:
  // The base fixture is set up before the player record and the texture are made, and TearDown
  // releases the record before the base is torn down.
  void SetUp() override {
    EngineTest::SetUp();
    // PlayerData is reached through a static instance, so without a new one here the flags set by
    // one test would still be set in the next.
    PlayerData::instance(std::make_shared<PlayerData>());
    texture_ = engine::Texture::Create(8, 8);
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  static PlayerData& Pd() { return PlayerData::instance(); }
  // Sprites made here cover the same 8 x 8 pixels, so a test can tell them apart only as assets,
  // not by their picture.
  SpriteAsset MakeSprite() { return engine::Sprite::Create(texture_, {0.0f, 0.0f, 8.0f, 8.0f}); }

  // Goes through the by-name call path instead of calling C++ directly. A null pointer stands for
  // "no argument", and an unknown method fails the test but still returns an empty Variant so the
  // caller can go on.
  static engine::Variant Call(engine::Component& component, const char* method, std::optional<int> arg = {}) {
    const engine::Variant value = arg ? engine::Variant(*arg) : engine::Variant();
    std::optional<engine::Variant> result = engine::CallMethod(component, method, arg ? &value : nullptr);
    EXPECT_TRUE(result.has_value()) << method << " is not callable by name";
    return result.value_or(engine::Variant());
  }

  // The equipped row with icon templates for charms 1..count and its next-notch dot.
  BuildEquippedCharms& MakeRow(int count) {
    // Templates sit in the asset scene with charm n at index n - 1 of objectList. Each one needs a
    // CharmItem, because ListNumber reads the number from that component on the built copies; the
    // dot needs one for the same reason.
    SceneObject& row = SceneObject::Create("Equipped Charms");
    auto& build = row.AddComponent<BuildEquippedCharms>();
    build.charmsFolder = &SceneObject::Create("Charms");
    for (int charm = 1; charm <= count; ++charm) {
      SceneObject& icon = SceneObject::CreateIn(engine::World::AssetScene(), "Charm_" + std::to_string(charm), true);
      icon.AddComponent<CharmItem>();
      build.objectList.emplace_back(&icon);
    }
    SceneObject& dot = SceneObject::Create("Next Dot");
    dot.AddComponent<CharmItem>();
    build.nextDot = &dot;
    return build;
  }

  // Dereferences the CharmItem without a check, so the object must be set and must carry one.
  static int ListNumber(const engine::Ref<SceneObject>& object) { return object->Get<CharmItem>()->GetListNumber(); }

  std::shared_ptr<engine::Texture> texture_;
};

// Counts 1 and 8 share the widest spacing, 9 and 10 each have their own, and 11 and 12 share the
// tightest. Changing a threshold in the row builder should move one of these neighbouring cases.
TEST_F(CharmsTest, RowSpacingTightensAsTheRowFills) {
  const struct {
    int count;
    float spacing;
  } rows[] = {{1, 1.76f}, {8, 1.76f}, {9, 1.7f}, {10, 1.5f}, {11, 1.4f}, {12, 1.4f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.count);
    BuildEquippedCharms& build = MakeRow(12);
    Pd().equippedCharms.clear();
    // Equips charms downwards from 12, so entry 0 is charm 12 and entry 1 is charm 11. A row
    // sorted by charm number instead of equip order would fail the name check.
    for (int charm = 1; charm <= row.count; ++charm) Pd().equippedCharms.push_back(13 - charm);
    Pd().charmSlots = row.count;
    Pd().charmSlotsFilled = row.count;
    Call(build, "BuildCharmList");

    ASSERT_EQ(build.instanceList.size(), static_cast<size_t>(row.count));
    // List numbers start at 1 while i starts at 0. With nine charms, the last icon (i = 8) stands
    // at x = -7.28 + 1.7 * 8 = 6.32.
    for (int i = 0; i < row.count; ++i) {
      const engine::Ref<SceneObject>& icon = build.instanceList[static_cast<size_t>(i)];
      const std::string what = "entry " + std::to_string(i);
      EXPECT_EQ(icon->name, std::to_string(13 - (i + 1))) << what;
      EXPECT_EQ(icon->Transform().Parent(), &build.charmsFolder->Transform()) << what;
      ExpectNear(icon->Transform().LocalPosition(), {-7.28f + row.spacing * static_cast<float>(i), -3.86f, -10.0f}, what);
      ExpectNear(icon->Transform().LocalScale(), {1.15f, 1.15f, 1.15f}, what);
      EXPECT_EQ(ListNumber(icon), i + 1) << what;
    }
    // Slots equal filled slots here, yet the dot is still positioned: one step past the last charm
    // and at depth -6 rather than the icons' -10. With nine charms its x is -7.28 + 1.7 * 9 =
    // 8.02.
    ExpectNear(build.nextDot->Transform().LocalPosition(),
               {-7.28f + row.spacing * static_cast<float>(row.count), -3.86f, -6.0f}, "the dot after the last charm");
  }
}

// Three charms are equipped in both cases, so the item count is 4 with the dot and 3 without it.
// The dot's own list number is expected to be one above that count, 5 and 4.
TEST_F(CharmsTest, TheNextDotJoinsTheRowOnlyWhileANotchIsFree) {
  const struct {
    const char* name;
    int slots;
    int uiItems;
    int dotNumber;
    bool dotInRow;
  } rows[] = {
      {"a free notch", 4, 4, 5, true},
      {"every notch filled", 3, 3, 4, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BuildEquippedCharms& build = MakeRow(6);
    Pd().equippedCharms = {2, 5, 6};
    Pd().charmSlots = row.slots;
    Pd().charmSlotsFilled = 3;
    Call(build, "BuildCharmList");

    EXPECT_EQ(Call(build, "GetUICount").AsInt(), row.uiItems);
    EXPECT_EQ(ListNumber(build.nextDot), row.dotNumber);
    // Positions passed to GetObjectAt count from 1, so 4 is the place after the three charms. The
    // null fallback makes an empty result and a null reference compare alike.
    const std::optional<engine::Ref<SceneObject>> fourth = Call(build, "GetObjectAt", 4).AsObjectRef();
    EXPECT_EQ(fourth.value_or(nullptr).Get(), row.dotInRow ? build.nextDot.Get() : nullptr);
    // The second entry of {2, 5, 6} is charm 5, so the name comes from the charm and not from its
    // position.
    EXPECT_EQ(Call(build, "GetItemName", 2).AsString().value_or(""), "5");
    // A position past the end must yield an actual empty string. The "?" fallback would appear if
    // the result held no string at all.
    EXPECT_EQ(Call(build, "GetItemName", 9).AsString().value_or("?"), "");
  }
}

// Only charms 1 to 3 have templates. Skipping charm 40 must leave no gap: charm 3 gets list number
// 2 and stands one step in, at x = -7.28 + 1.76 = -5.52.
TEST_F(CharmsTest, ACharmWithoutATemplateIsLoggedAndLeftOutOfTheRow) {
  BuildEquippedCharms& build = MakeRow(3);
  Pd().equippedCharms = {1, 40, 3};
  Pd().charmSlots = 5;
  Pd().charmSlotsFilled = 5;
  build.BuildCharmList();
  // Asserted rather than expected, because the lines below index entry 1.
  ASSERT_EQ(build.instanceList.size(), 2u);
  EXPECT_EQ(build.instanceList[1]->name, "3");
  EXPECT_EQ(ListNumber(build.instanceList[1]), 2);
  EXPECT_NEAR(build.instanceList[1]->Transform().LocalPosition().x, -7.28f + 1.76f, Tolerance);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "BuildEquippedCharms has no icon for charm 40"), errors.end());
}

// The icon list with a distinct sprite for each charm and for each variant.
class CharmIconsTest : public CharmsTest {
 protected:
  // The list has to exist before an icon is started, since icons take their sprite from it.
  void SetUp() override {
    CharmsTest::SetUp();
    icons_ = &SceneObject::Create("Charm Icons").AddComponent<CharmIconList>();
    // Fills indices 0 to 40, so a charm's id is its index directly and 41 is the first id outside
    // the list.
    for (int i = 0; i <= 40; ++i) icons_->spriteList.push_back(MakeSprite());
    for (SpriteAsset* variant :
         {&icons_->unbreakableHeart, &icons_->unbreakableGreed, &icons_->unbreakableStrength, &icons_->dedidoviduLevel1,
          &icons_->dedidoviduLevel2, &icons_->dedidoviduLevel3, &icons_->dedidoviduLevel4, &icons_->dizaCharm}) {
      *variant = MakeSprite();
    }
    broken_ = MakeSprite();
    white_ = MakeSprite();
    black_ = MakeSprite();
  }

  // An icon for charm `id`, started by one frame.
  CharmDisplay& MakeIcon(int id, const std::string& name = "Icon", SceneObject* effect = nullptr,
                         Vec3 position = {}) {
    // The object stays inactive until its fields and flash child are in place, then one frame
    // starts it. Adding the parts after activation would let the display start with id and sprites
    // unset.
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    object.Transform().SetPosition(position);
    object.AddComponent<engine::SpriteDraw>();
    SceneObject& flash = SceneObject::Create("Flash Sprite");
    flash.AddComponent<engine::SpriteDraw>();
    flash.Transform().SetParent(&object.Transform(), false);
    // The flash begins switched off, so finding it active later proves that the icon flashed.
    flash.SetActive(false);
    auto& display = object.AddComponent<CharmDisplay>();
    display.id = id;
    display.brokenGlassHP = broken_;
    display.whiteCharm = white_;
    display.blackCharm = black_;
    display.charmPlaceEffect = effect;
    object.SetActive(true);
    Frames(1);
    return display;
  }
  // The renderer is filled in by the display itself, so read it only after the icon has been
  // started, as MakeIcon does.
  static SpriteAsset Shown(const CharmDisplay& display) { return display.spriteRenderer->sprite; }

  CharmIconList* icons_ = nullptr;
  SpriteAsset broken_, white_, black_;
};

// Charm 23 switches on its unbreakable and broken flags, charm 36 on the royal state with the
// change at 4, and charm 40 on the companion level. Level 0 matches none of the levels 1 to 5 and
// falls back to the plain list entry.
TEST_F(CharmIconsTest, IconsFollowTheCharmsState) {
  EXPECT_EQ(CharmIconList::Instance.Get(), icons_);
  const auto entry = [this](int id) { return icons_->spriteList[static_cast<size_t>(id)]; };
  const struct {
    const char* name;
    int id;
    int royalState, companionLevel;
    bool unbreakableHeart, brokenHeart;
    SpriteAsset expected;
  } rows[] = {
      {"a plain charm", 7, 0, 1, false, false, entry(7)},
      {"fragile heart", 23, 0, 1, false, false, entry(23)},
      {"fragile heart made unbreakable", 23, 0, 1, true, false, icons_->unbreakableHeart},
      {"fragile heart broken", 23, 0, 1, false, true, broken_},
      {"royal charm below state 4", 36, 3, 1, false, false, white_},
      {"royal charm from state 4", 36, 4, 1, false, false, black_},
      {"royal charm at state 5", 36, 5, 1, false, false, black_},
      {"companion at level 1", 40, 0, 1, false, false, icons_->dedidoviduLevel1},
      {"companion at level 4", 40, 0, 4, false, false, icons_->dedidoviduLevel4},
      {"companion at level 5", 40, 0, 5, false, false, icons_->dizaCharm},
      {"companion at a level it never has", 40, 0, 0, false, false, entry(40)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each case writes all four values, so nothing set for the previous row decides the next icon.
    Pd().royalCharmState = row.royalState;
    Pd().zavirChildLevel = row.companionLevel;
    Pd().fragileHealth_unbreakable = row.unbreakableHeart;
    Pd().brokenCharm_23 = row.brokenHeart;
    CharmDisplay& icon = MakeIcon(row.id);
    EXPECT_EQ(Shown(icon), row.expected);
    EXPECT_EQ(icon.flashSpriteRenderer->sprite, row.expected) << "the flash shows the same charm";
  }
}

TEST_F(CharmIconsTest, AnIdOutsideTheListIsLoggedAndGivesNoSprite) {
  EXPECT_FALSE(icons_->GetSprite(41));
  // Compares the whole list of errors, so a second message would fail as well as a missing one.
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"CharmIconList has no sprite for charm 41"});
}

// An icon compares its object's name with the machine variable. The first icon to match flashes,
// spawns the effect and sets the variable to "none", which is why a later icon with the same name
// stays quiet.
TEST_F(CharmIconsTest, TheNewlyEquippedIconFlashesOnceAndClearsTheName) {
  SceneObject::Create("Pool").AddComponent<ObjectPool>();
  // The tag, the machine's name and the variable's name together are how the icons get to this
  // value, since no icon is handed a reference to the machine.
  SceneObject& pane = SceneObject::Create("Charms");
  pane.tag = "Charms Pane";
  auto& machine = pane.AddComponent<engine::Machine>();
  machine.SetName("UI Charms");
  machine.Variables().Add("Newly Equipped Name", engine::VarType::String);
  machine.Variables().SetString("Newly Equipped Name", "12");
  SceneObject& effect = SceneObject::CreateIn(engine::World::AssetScene(), "Charm Place Effect", true);
  ObjectPool::CreatePool(&effect, 0, false);

  // Icon "11" does not match "12", so it must leave the variable alone for the icon that does.
  CharmDisplay& other = MakeIcon(11, "11", &effect);
  EXPECT_EQ(machine.Variables().GetString("Newly Equipped Name"), "12");
  EXPECT_EQ(ObjectPool::CountSpawned(&effect), 0);
  EXPECT_FALSE(other.flashSpriteRenderer->Object().ActiveInTree());

  CharmDisplay& placed = MakeIcon(12, "12", &effect, {4.0f, -1.0f, 2.0f});
  EXPECT_EQ(machine.Variables().GetString("Newly Equipped Name"), "none");
  // Must hold before at(0) is used below. The effect's expected depth is the icon's minus one: 2
  // becomes 1.
  ASSERT_EQ(ObjectPool::CountSpawned(&effect), 1);
  std::vector<SceneObject*> spawned;
  ExpectNear(ObjectPool::GetSpawned(&effect, spawned, false).at(0)->Transform().Position(), {4.0f, -1.0f, 1.0f},
             "the effect sits in front of the icon");
  EXPECT_TRUE(placed.flashSpriteRenderer->Object().ActiveInTree());

  CharmDisplay& again = MakeIcon(12, "12", &effect);
  EXPECT_EQ(ObjectPool::CountSpawned(&effect), 1) << "a second icon of that name does not flash";
  EXPECT_FALSE(again.flashSpriteRenderer->Object().ActiveInTree());
}

// A random value v in 0 to 1 becomes an offset of -0.075 + 0.15 * v, drawn for x and then y. Depth
// is never moved.
TEST_F(CharmIconsTest, IconsJitterAroundWhereTheyStartedWhileOvercharmed) {
  Pd().overcharmed = true;
  SceneObject& object = SceneObject::Create("Icon");
  object.SetActive(false);
  // Set before activation, because the position at start is the centre for the later jitters.
  object.Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  object.AddComponent<CharmDisplay>().id = 7;
  object.SetActive(true);
  // The first frame starts the icon and jitters at once; the next jitter is 0.02 s later.
  engine::Random::Script({0.0f, 1.0f, 1.0f, 0.5f});
  // Uses the first two scripted values: 0 gives x - 0.075 and 1 gives y + 0.075.
  Frames(1);
  ExpectNear(object.Transform().LocalPosition(), {1.0f - 0.075f, 2.0f + 0.075f, 3.0f}, "first jitter");
  // Only 0.01 s has passed since the first jitter, half the interval, so the position must hold.
  Frames(1, 0.01);
  ExpectNear(object.Transform().LocalPosition(), {1.0f - 0.075f, 2.0f + 0.075f, 3.0f}, "waiting");
  Frames(1, 0.01);
  // The values 1 and 0.5 give +0.075 and 0. The result is measured from the start position: adding
  // to the previous jitter would have put x back at 1.0 and left y at 2.075.
  ExpectNear(object.Transform().LocalPosition(), {1.0f + 0.075f, 2.0f, 3.0f}, "second jitter");
  // The script belongs to the static random source, so it is cleared to keep later draws from
  // using it.
  engine::Random::ClearScript();
}

TEST_F(CharmIconsTest, IconsStayStillWhenNotOvercharmed) {
  SceneObject& object = SceneObject::Create("Icon");
  object.Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  object.AddComponent<CharmDisplay>().id = 7;
  Frames(5);
  // Compared exactly, since an icon that is not overcharmed should not have its position changed
  // at all.
  EXPECT_EQ(object.Transform().LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
}

// A board of backboards under one parent, each carrying its charm icon.
class CharmBoardTest : public CharmsTest {
 protected:
  // Returns the backboard still inactive, so the caller can set its position and the PlayerData
  // flags first. The got and new strings are names of PlayerData fields, for example "gotCharm_3".
  InvCharmBackboard& MakeBackboard(SceneObject& board, const std::string& name, int charm) {
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    object.Transform().SetParent(&board.Transform(), false);
    object.AddComponent<engine::SpriteDraw>();
    auto& backboard = object.AddComponent<InvCharmBackboard>();
    backboard.charmNum = charm;
    backboard.charmNumString = std::to_string(charm);
    backboard.gotCharmString = "gotCharm_" + std::to_string(charm);
    backboard.newCharmString = "newCharm_" + std::to_string(charm);
    backboard.blankSprite = blank_;
    backboard.activeSprite = active_;
    SceneObject& orb = SceneObject::Create("New Orb");
    orb.SetActive(false);
    orb.AddComponent<engine::SpriteDraw>();
    // While waitForCall is true the fade is held back; a test can therefore read the flag turning
    // false as the fade having been triggered.
    orb.AddComponent<SimpleFadeOut>().waitForCall = true;
    backboard.newOrb = &orb;
    backboard.charmObject = &SceneObject::Create("Charm " + std::to_string(charm));
    return backboard;
  }

  // A machine on `owner` that runs `A` once, writing into the variables it declares.
  template <class A>
  A& RunOnce(SceneObject& owner, const std::vector<std::pair<std::string, engine::VarType>>& variables) {
    // Leaves the owner inactive so the caller can fill in the returned action's fields. Call Start
    // afterwards; running the machine earlier would execute the action without its target.
    owner.SetActive(false);
    auto& machine = owner.AddComponent<engine::Machine>();
    for (const auto& [name, type] : variables) machine.Variables().Add(name, type);
    A& action = machine.AddState("Run").Add<A>();
    machine_ = &machine;
    return action;
  }
  // Switching the owner on and running one frame brings its machine into the first state, where
  // the action runs.
  void Start(SceneObject& owner) {
    owner.SetActive(true);
    Frames(1);
  }

  void SetUp() override {
    CharmsTest::SetUp();
    blank_ = MakeSprite();
    active_ = MakeSprite();
  }

  engine::Machine* machine_ = nullptr;
  SpriteAsset blank_, active_;
};

// blankSprite goes with a charm the player has and activeSprite with one the player lacks, which
// the names do not suggest.
TEST_F(CharmBoardTest, ABackboardCarriesItsIconAndShowsTheNewOrbUntilSelected) {
  SceneObject& board = SceneObject::Create("Board");
  InvCharmBackboard& backboard = MakeBackboard(board, "bb_3", 3);
  backboard.Transform().SetLocalPosition({2.0f, 1.0f, 0.5f});
  Pd().gotCharm_3 = true;
  Pd().newCharm_3 = true;
  backboard.Object().SetActive(true);

  // Checked without running a frame, so the icon must be placed during activation. Its depth is
  // 0.5 - 0.001 = 0.499, just off the backboard's.
  ExpectNear(backboard.charmObject->Transform().LocalPosition(), {2.0f, 1.0f, 0.499f}, "icon on its backboard");
  EXPECT_TRUE(backboard.newOrb->ActiveInTree());
  EXPECT_EQ(backboard.spriteRenderer->sprite, blank_);

  SceneObject& cursor = SceneObject::Create("Cursor");
  auto& select = RunOnce<SelectCharmBackboard>(cursor, {});
  select.target = engine::OwnerObject::Given(&backboard.Object());
  Start(cursor);
  EXPECT_FALSE(Pd().newCharm_3);
  EXPECT_FALSE(backboard.newOrb->Get<SimpleFadeOut>()->waitForCall) << "the orb fades out";

  // Losing the charm brings back the plain backboard; the icon is placed only once.
  Pd().gotCharm_3 = false;
  // Moves the backboard far away before switching it on again, so a second placement of the icon
  // would be plain to see.
  backboard.Transform().SetLocalPosition({9.0f, 9.0f, 9.0f});
  backboard.Object().SetActive(false);
  backboard.Object().SetActive(true);
  EXPECT_EQ(backboard.spriteRenderer->sprite, active_);
  ExpectNear(backboard.charmObject->Transform().LocalPosition(), {2.0f, 1.0f, 0.499f}, "not moved again");
}

// Three actions share one state, each with its own target and output variable, and all must finish
// within the single frame that Start runs.
TEST_F(CharmBoardTest, GettersStoreTheBackboardsNumberAndNames) {
  SceneObject& board = SceneObject::Create("Board");
  InvCharmBackboard& backboard = MakeBackboard(board, "bb_17", 17);
  backboard.Object().SetActive(true);
  SceneObject& reader = SceneObject::Create("Reader");
  reader.SetActive(false);
  auto& machine = reader.AddComponent<engine::Machine>();
  // Variables are declared with their types before the actions are bound to them by name.
  machine.Variables().Add("Num", engine::VarType::Int);
  machine.Variables().Add("Got", engine::VarType::String);
  machine.Variables().Add("NumText", engine::VarType::String);
  engine::State& state = machine.AddState("Read");
  auto& num = state.Add<GetCharmNum>();
  num.target = engine::OwnerObject::Given(&backboard.Object());
  num.storeValue = engine::IntParam::FromVariable("Num");
  auto& got = state.Add<GetCharmString>();
  got.target = engine::OwnerObject::Given(&backboard.Object());
  got.storeValue = engine::StringParam::FromVariable("Got");
  auto& text = state.Add<GetCharmNumString>();
  text.target = engine::OwnerObject::Given(&backboard.Object());
  text.storeValue = engine::StringParam::FromVariable("NumText");
  Start(reader);
  EXPECT_EQ(machine.Variables().GetInt("Num"), 17);
  EXPECT_EQ(machine.Variables().GetString("Got"), "gotCharm_17");
  EXPECT_EQ(machine.Variables().GetString("NumText"), "17");
  EXPECT_TRUE(num.finished && got.finished && text.finished);
}

// The backboard is looked up by charm number, but the outputs need a number in its object name:
// "bb_12" gives 12, while "bb_x" logs an error. Finding no backboard at all is silent. In both of
// those cases the action still finishes.
TEST_F(CharmBoardTest, FindCharmBackboardReadsTheNumberAfterTheNamesPrefix) {
  const struct {
    const char* name;
    int charmId;
    const char* foundName;  // null: the outputs stay as they were
    int foundNum;
    bool logged;
  } rows[] = {
      {"a numbered name", 12, "bb_12", 12, false},
      {"a name that is not a number", 13, nullptr, 0, true},
      {"no backboard of that charm", 30, nullptr, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The error count below is per case, so a message from the previous row must not be counted
    // again.
    log.Clear();
    SceneObject& board = SceneObject::Create("Board");
    MakeBackboard(board, "bb_12", 12).Object().SetActive(true);
    MakeBackboard(board, "bb_x", 13).Object().SetActive(true);
    SceneObject& finder = SceneObject::Create("Finder");
    auto& find = RunOnce<FindCharmBackboard>(
        finder, {{"Obj", engine::VarType::GameObject}, {"Name", engine::VarType::String}, {"Num", engine::VarType::Int}});
    find.Parent = engine::OwnerObject::Given(&board);
    find.CharmId = engine::IntParam(row.charmId);
    find.FoundObj = engine::ObjectParam::FromVariable("Obj");
    find.FoundName = engine::StringParam::FromVariable("Name");
    find.FoundNum = engine::IntParam::FromVariable("Num");
    // Marker values that no case would produce, so untouched outputs can be told from ones
    // overwritten with an empty name or 0.
    machine_->Variables().SetString("Name", "unchanged");
    machine_->Variables().SetInt("Num", -1);
    Start(finder);

    const engine::VariableTable& vars = machine_->Variables();
    if (row.foundName != nullptr) {
      EXPECT_EQ(vars.GetString("Name"), row.foundName);
      EXPECT_EQ(vars.GetInt("Num"), row.foundNum);
      ASSERT_NE(vars.GetGameObject("Obj"), nullptr);
      EXPECT_EQ(vars.GetGameObject("Obj")->name, row.foundName);
    } else {
      EXPECT_EQ(vars.GetString("Name"), "unchanged");
      EXPECT_EQ(vars.GetInt("Num"), -1);
      EXPECT_EQ(vars.GetGameObject("Obj"), nullptr);
    }
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), row.logged ? 1u : 0u);
    EXPECT_TRUE(find.finished);
  }
}

}  // namespace
