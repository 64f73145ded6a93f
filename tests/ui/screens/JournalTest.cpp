/*
 * Tests how the journal list and its entries turn player data into what is shown. A typical test
 * sets flags in a fresh PlayerData, fills a list with entry templates, then calls BuildEnemyList,
 * which makes the copies, and UpdateEnemyList, which picks the ones to show, numbers them and
 * places them. What depends on an entry's height, such as hiding or the shrinking dot, is worked
 * out per frame, so those tests move the list and then run frames. The closing tests cover the
 * older list, which copies met entries alone, and the components that place a frame and a dot.
 */
#include "ui/screens/JournalList.h"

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
#include "engine/reflect/MethodCalls.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestWorld.h"
#include "ui/screens/GenerateJournalNewDot.h"
#include "ui/screens/GeneratePortraitFrame.h"
#include "ui/screens/JournalEntryStats.h"
#include "ui/screens/JournalListOld.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

// Wide enough for rounding in sums such as 0.022 + 0.8, yet ten times finer than the 0.0001 depth
// offsets tested below, so a lost offset still fails.
constexpr float Tolerance = 1e-5f;

// Compares axis by axis, so a failure names the axis as well as the label in what.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

// Entry templates as the journal pane holds them: a portrait, a name, and the frame and dot
// templates with their renderers off until an entry turns them on.
class JournalTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new PlayerData for each test keeps flags set by one test from reaching the next; TearDown
    // drops it again before the base class cleans up.
    PlayerData::instance(std::make_shared<PlayerData>());
    frameTemplate_ = &MakeTemplate("Frame");
    dotTemplate_ = &MakeTemplate("New Dot");
    texture_ = engine::Texture::Create(8, 8);
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  static PlayerData& Pd() { return PlayerData::instance(); }

  // The renderer starts disabled, so a test that finds it enabled on a copy knows that the entry
  // itself switched it on.
  static SceneObject& MakeTemplate(const std::string& name) {
    SceneObject& object = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    object.AddComponent<engine::SpriteDraw>().SetEnabled(false);
    return object;
  }

  // The stem serves as both playerDataName and convoName. "Crawler" therefore leads to
  // killedCrawler, killsCrawler and newDataCrawler in the player data, and to NAME_Crawler,
  // DESC_Crawler and NOTE_Crawler as text keys. A new stem needs PlayerData fields that follow
  // this pattern.
  SceneObject& EntryTemplate(const std::string& stem) {
    SceneObject& entry = SceneObject::CreateIn(engine::World::AssetScene(), "Entry_" + stem, true);
    for (const char* child : {"Portrait", "Name"}) {
      SceneObject& part = SceneObject::CreateIn(engine::World::AssetScene(), child, true);
      part.Transform().SetParent(&entry.Transform(), false);
    }
    auto& stats = entry.AddComponent<JournalEntryStats>();
    stats.playerDataName = stem;
    stats.convoName = stem;
    stats.frameObject = frameTemplate_;
    stats.newDotObject = dotTemplate_;
    stats.sprite = engine::Sprite::Create(texture_, {0.0f, 0.0f, 8.0f, 8.0f});
    return entry;
  }

  // Builds nothing yet: the caller runs BuildEnemyList and UpdateEnemyList itself, and can still
  // change the player data in between. An empty stem becomes a null template, for testing gaps in
  // the list.
  JournalList& MakeList(const std::vector<std::string>& stems) {
    SceneObject& object = SceneObject::Create("Journal List");
    auto& journal = object.AddComponent<JournalList>();
    for (const std::string& stem : stems) {
      journal.list.push_back(stem.empty() ? nullptr : &EntryTemplate(stem));
    }
    return journal;
  }

  // The index is a slot in listInv, which also counts copies that are not shown, unlike the
  // numbers that GetNameConvo and its kind take. The slot must hold a copy, because the result is
  // dereferenced unchecked.
  static JournalEntryStats& Entry(const JournalList& journal, size_t index) {
    return *journal.listInv.at(index)->Get<JournalEntryStats>();
  }

  // Calls a method through the reflection table, which shows that it is registered under that
  // name. The argument travels by pointer, so value has to outlive the call, and a null pointer
  // means no argument. A missing method fails the test but returns an empty Variant, so the
  // remaining checks still run.
  static engine::Variant Call(engine::Component& component, const char* method, std::optional<int> arg = {}) {
    const engine::Variant value = arg ? engine::Variant(*arg) : engine::Variant();
    std::optional<engine::Variant> result = engine::CallMethod(component, method, arg ? &value : nullptr);
    EXPECT_TRUE(result.has_value()) << method << " is not callable by name";
    return result.value_or(engine::Variant());
  }

  static bool DotRendererOn(const JournalEntryStats& entry) { return entry.newDot->Get<engine::SpriteDraw>()->Enabled(); }

  SceneObject* frameTemplate_ = nullptr;
  SceneObject* dotTemplate_ = nullptr;
  std::shared_ptr<engine::Texture> texture_;
};

TEST_F(JournalTest, MetEntriesAreShownInTemplateOrderOnePointFiveApartDownward) {
  Pd().killedCrawler = true;
  // An unmet entry in the middle makes slots and shown numbers drift apart: Bouncer sits in slot 2
  // but is shown as number 1.
  Pd().killedBuzzer = false;
  Pd().killedBouncer = true;
  Pd().killedClimber = true;
  JournalList& journal = MakeList({"Crawler", "", "Buzzer", "Bouncer", "Climber"});

  journal.BuildEnemyList();
  // Compares the whole list of errors, so a second message would fail as well. The null template
  // is reported by its index in the template list, and building goes on after it.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"JournalList cannot instantiate item 1 in enemyList as it is NULL"});
  // An assertion, because the next line reads slot 4. The slot array keeps the size of the
  // template list, while the copies are packed to the front without a hole for the null template.
  ASSERT_EQ(journal.listInv.size(), 5u);
  EXPECT_FALSE(journal.listInv[4]) << "four copies fill the first four slots";
  journal.UpdateEnemyList();

  // GetItemCount gives the number of the last shown entry, not how many there are: three entries
  // shown give 2, and none gives -1.
  EXPECT_EQ(Call(journal, "GetItemCount").AsInt(), 2);
  // Pairs of listInv slot and expected local y. Slot 1 is missing because Buzzer is unmet, and the
  // spacing closes over it: slot 2 sits at -1.5, not at -3.
  const std::vector<std::pair<size_t, float>> shown = {{0, 0.0f}, {2, -1.5f}, {3, -3.0f}};
  for (int position = 0; position < 3; ++position) {
    SCOPED_TRACE(position);
    JournalEntryStats& entry = Entry(journal, shown[size_t(position)].first);
    EXPECT_TRUE(entry.Object().OwnActive());
    EXPECT_EQ(&entry.Transform().Parent()->Object(), &journal.Object());
    ExpectNear(entry.Transform().LocalPosition(), {0.0f, shown[size_t(position)].second, 0.0f}, "local position");
    EXPECT_EQ(entry.itemNumber, position);
  }
  JournalEntryStats& buzzer = Entry(journal, 1);
  EXPECT_FALSE(buzzer.Object().OwnActive());
  // An entry that is left out gets -10, which cannot be mistaken for a shown number, as those
  // start at 0.
  EXPECT_EQ(buzzer.itemNumber, -10);

  // From here on the argument is the shown number, so 1 means Bouncer although its copy is in slot
  // 2.
  EXPECT_EQ(Call(journal, "GetNameConvo", 1).AsString(), "NAME_Bouncer");
  EXPECT_EQ(Call(journal, "GetDescConvo", 2).AsString(), "DESC_Climber");
  EXPECT_EQ(Call(journal, "GetNotesConvo", 0).AsString(), "NOTE_Crawler");
  EXPECT_EQ(Call(journal, "GetPlayerDataBoolName", 1).AsString(), "killedBouncer");
  EXPECT_EQ(Call(journal, "GetPlayerDataKillsName", 1).AsString(), "killsBouncer");
  EXPECT_EQ(Call(journal, "GetPlayerDataNewDataName", 1).AsString(), "newDataBouncer");
  EXPECT_EQ(Call(journal, "GetZavir", 1).AsBool(), false);
  EXPECT_EQ(Call(journal, "GetYDistance").AsFloat(), -1.5f);
  const auto sprite = Call(journal, "GetSprite", 2).AsAssetRef();
  ASSERT_TRUE(sprite.has_value());
  // Shown number 2 is Climber in slot 3; the sprites are compared by identity.
  EXPECT_EQ(sprite->Get(), Entry(journal, 3).sprite.Get());
  EXPECT_EQ(Call(journal, "GetNameConvo", 3).AsString(), "") << "only shown entries answer";
  EXPECT_EQ(Call(journal, "GetNameConvo", -1).AsString(), "");
}

TEST_F(JournalTest, FillJournalShowsEveryEntryMetOrNot) {
  Pd().killedCrawler = false;
  JournalList& journal = MakeList({"Crawler", "Buzzer", "Bouncer"});
  journal.BuildEnemyList();
  journal.UpdateEnemyList();
  // With nobody met both getters give -1, so a caller can tell an empty list from one whose first
  // entry is number 0.
  EXPECT_EQ(journal.GetItemCount(), -1);
  EXPECT_EQ(journal.GetFirstNewItem(), -1);

  // One flag overrides the killed flags of the whole list. UpdateEnemyList is enough to apply it,
  // since the copies of unmet entries already exist.
  Pd().fillJournal = true;
  journal.UpdateEnemyList();
  EXPECT_EQ(journal.GetItemCount(), 2);
  EXPECT_EQ(journal.GetNameConvo(2), "NAME_Bouncer");
  ExpectNear(Entry(journal, 2).Transform().LocalPosition(), {0.0f, -3.0f, 0.0f}, "third entry");
}

TEST_F(JournalTest, FirstNewItemIsTheShownEntryRecordedLastElseTheFirstNew) {
  // Three new flags, the name of the field recorded last, and the number expected. The recorded
  // field wins if its entry is shown and still new; otherwise the lowest new entry is taken, or -1
  // if there is none. With Crawler and Bouncer new but Buzzer recorded, the answer falls back to
  // 0.
  struct Case {
    const char* name;
    bool newCrawler, newBuzzer, newBouncer;
    const char* lastField;
    int expected;
  };
  const Case cases[] = {
      {"second recorded last", true, true, false, "newDataBuzzer", 1},
      {"third recorded last", true, true, true, "newDataBouncer", 2},
      {"last one not new", true, false, true, "newDataBuzzer", 0},
      {"last one never met", false, true, false, "newDataClimber", 1},
      {"nothing new", false, false, false, "newDataCrawler", -1},
  };
  // Climber is left unmet on purpose: the case that records newDataClimber needs an entry that is
  // in the list but not shown.
  Pd().killedCrawler = Pd().killedBuzzer = Pd().killedBouncer = true;
  JournalList& journal = MakeList({"Crawler", "Buzzer", "Bouncer", "Climber"});
  journal.BuildEnemyList();
  // One list serves all cases, so this also checks that UpdateEnemyList works out the answer
  // afresh from the current flags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pd().newDataCrawler = c.newCrawler;
    Pd().newDataBuzzer = c.newBuzzer;
    Pd().newDataBouncer = c.newBouncer;
    Pd().lastNewJournalDataField = c.lastField;
    journal.UpdateEnemyList();
    EXPECT_EQ(Call(journal, "GetFirstNewItem").AsInt(), c.expected);
  }
}

TEST_F(JournalTest, EntryLaysOutItsRowByBandAndHidesOutsideTheVisibleBand) {
  // listY is the height of the list. The one entry sits at local y 0, so it is the entry's own
  // height too. The vectors stay empty for hidden rows, where they are not compared.
  struct Case {
    float listY;
    bool shown;
    Vec3 portrait, portraitScale, name, dot;
  };
  const Vec3 small{0.5f, 0.5f, 0.5f};
  const Vec3 normal{0.634f, 0.634f, 0.634f};
  // Rows run from top to bottom. Above the centre band the parts move up by 0.8 and below it down
  // by 0.8, with the smaller portrait: the portrait's 0.022 becomes 0.822 or -0.778, and the
  // name's 0.031 becomes 0.831 or -0.769. Heights 1.2 and -0.38 probe the centre band near its
  // ends.
  const Case cases[] = {
      {6.0f, false, {}, {}, {}, {}},
      {3.0f, true, {0.0f, 0.822f, 0.0f}, small, {2.16f, 0.831f, 0.0f}, {-0.65f, 0.8f, -0.0001f}},
      {1.2f, true, {0.0f, 0.022f, 0.0f}, normal, {2.16f, 0.031f, 0.0f}, {-0.65f, 0.0f, -0.0001f}},
      {0.0f, true, {0.0f, 0.022f, 0.0f}, normal, {2.16f, 0.031f, 0.0f}, {-0.65f, 0.0f, -0.0001f}},
      {-0.38f, true, {0.0f, 0.022f, 0.0f}, normal, {2.16f, 0.031f, 0.0f}, {-0.65f, 0.0f, -0.0001f}},
      {-3.0f, true, {0.0f, -0.778f, 0.0f}, small, {2.16f, -0.769f, 0.0f}, {-0.65f, -0.8f, -0.0001f}},
      {-7.0f, false, {}, {}, {}, {}},
  };
  JournalList& journal = MakeList({"Crawler"});
  journal.BuildEnemyList();
  journal.UpdateEnemyList();
  JournalEntryStats& entry = Entry(journal, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listY);
    journal.Transform().SetPosition({0.0f, c.listY, 0.0f});
    // The entry reacts to its height during the frame, so moving the list alone changes nothing
    // that could be checked.
    Frames(1);
    EXPECT_EQ(entry.hidden, !c.shown);
    // Hiding works on the entry's children, not on the entry itself, which has to stay active to
    // notice that it is back in view.
    for (int i = 0; i < entry.Transform().ChildCount(); ++i) {
      EXPECT_EQ(entry.Transform().Child(i)->Object().OwnActive(), c.shown) << entry.Transform().Child(i)->Object().name;
    }
    if (!c.shown) continue;
    ExpectNear(entry.portrait->Transform().LocalPosition(), c.portrait, "portrait");
    ExpectNear(entry.portrait->Transform().LocalScale(), c.portraitScale, "portrait scale");
    ExpectNear(entry.nameObject->Transform().LocalPosition(), c.name, "name");
    ExpectNear(entry.newDot->Transform().LocalPosition(), c.dot, "dot");
  }
}

TEST_F(JournalTest, CentredEntryClearsItsNewFlagOnceAndShrinksItsDotAtThreePerSecond) {
  Pd().newDataCrawler = true;
  JournalList& journal = MakeList({"Crawler"});
  journal.BuildEnemyList();
  journal.UpdateEnemyList();
  JournalEntryStats& entry = Entry(journal, 0);
  EXPECT_TRUE(DotRendererOn(entry));

  journal.Transform().SetPosition({0.0f, 3.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(Pd().newDataCrawler) << "above the centre the flag stays";
  ExpectNear(entry.dotTransform->LocalScale(), {1.0f, 1.0f, 1.0f}, "dot before shrinking");

  // 0.02 s frames take 0.06 off each: 0.48 -> 0.42 in the first centred frame.
  journal.Transform().SetPosition({0.0f, 0.0f, 0.0f});
  // The first centred frame does three things at once: it clears the flag in the player data,
  // drops the dot from 1 to 0.48 and takes off the first 0.06.
  Frames(1);
  EXPECT_FALSE(Pd().newDataCrawler);
  EXPECT_NEAR(entry.dotTransform->LocalScale().x, 0.42f, Tolerance);
  // Set again by hand so that a second clearing would show when the entry returns to the centre
  // further down.
  Pd().newDataCrawler = true;
  // The shrinking goes on out of the centre band.
  journal.Transform().SetPosition({0.0f, 3.0f, 0.0f});
  // Three frames outside the centre: 0.42 - 3 * 0.06 = 0.24.
  Frames(3);
  EXPECT_NEAR(entry.dotTransform->LocalScale().x, 0.24f, Tolerance);
  journal.Transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Three more frames back in the centre give 0.24 - 0.18 = 0.06. A restart at 0.48 would give
  // 0.30 instead.
  Frames(3);
  EXPECT_NEAR(entry.dotTransform->LocalScale().x, 0.06f, Tolerance);
  EXPECT_TRUE(DotRendererOn(entry));
  EXPECT_TRUE(Pd().newDataCrawler) << "the flag is cleared once, not each centred frame";
  // The remaining 0.06 is used up within two frames. Two are run so that float rounding cannot
  // decide whether the end has been reached.
  Frames(2);
  EXPECT_FALSE(DotRendererOn(entry));
  EXPECT_FALSE(entry.shrinkingDot);
  // The final scale is recorded rather than assumed, as the point is just that it no longer
  // changes.
  const float last = entry.dotTransform->LocalScale().x;
  Frames(2);
  EXPECT_EQ(entry.dotTransform->LocalScale().x, last) << "the dot stays as it ended";
}

TEST_F(JournalTest, CompletionFrameShowsOnceNoKillsAreNeeded) {
  struct Case {
    int kills;
    bool frameOn;
  };
  // The kills field counts down to zero, so zero and below mean complete; -2 guards against a test
  // for exactly zero.
  const Case cases[] = {{0, true}, {-2, true}, {1, false}, {45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    Pd().killsCrawler = c.kills;
    JournalList& journal = MakeList({"Crawler"});
    journal.BuildEnemyList();
    journal.UpdateEnemyList();
    JournalEntryStats& entry = Entry(journal, 0);
    ASSERT_TRUE(entry.frame);
    // The frame copy hangs under the portrait, so it takes on the portrait's scale and moves with
    // it between bands.
    EXPECT_EQ(&entry.frame->Transform().Parent()->Object(), entry.portrait.Get());
    ExpectNear(entry.frame->Transform().LocalPosition(), {0.0f, 0.0f, -0.0001f}, "frame");
    EXPECT_EQ(entry.frame->Get<engine::SpriteDraw>()->Enabled(), c.frameOn);
    EXPECT_EQ(entry.frameVisible, c.frameOn);
    // Clears the list away before the next case builds another one under the same name.
    engine::Destroy(journal.Object());
    Frames(1);
  }
}

TEST_F(JournalTest, RepeatedBuildWritesNoSlotPastTheList) {
  JournalList& journal = MakeList({"Crawler", "Buzzer"});
  journal.BuildEnemyList();
  // Taken after the first build, so the comparison shows whether the second build added copies
  // under the list.
  const int children = journal.Transform().ChildCount();
  journal.BuildEnemyList();
  EXPECT_EQ(journal.listInv.size(), 2u);
  EXPECT_EQ(journal.Transform().ChildCount(), children) << "no copy is made for a slot that does not exist";
}

// Unlike the newer list, this one makes no copy for an unmet entry, so slots and shown numbers
// agree: Bouncer is slot 1 and number 1, with two children in total.
TEST_F(JournalTest, OldListCopiesOnlyTheEntriesMet) {
  Pd().killedCrawler = true;
  Pd().killedBuzzer = false;
  Pd().killedBouncer = true;
  Pd().newDataBouncer = true;
  auto& old = SceneObject::Create("Old Journal").AddComponent<JournalListOld>();
  for (const char* stem : {"Crawler", "Buzzer", "Bouncer"}) old.list.push_back(&EntryTemplate(stem));

  EXPECT_EQ(Call(old, "BuildItemList").Kind(), engine::VariantKind::None);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "build item list"));
  // As in the newer list, this is the last number, so two copies give 1.
  EXPECT_EQ(old.GetItemCount(), 1);
  EXPECT_EQ(old.GetFirstNewItem(), 1);
  EXPECT_EQ(old.Transform().ChildCount(), 2);
  EXPECT_EQ(Call(old, "GetNameConvo", 1).AsString(), "NAME_Bouncer");
  ExpectNear(old.listInv[1]->Transform().LocalPosition(), {0.0f, -1.5f, 0.0f}, "second copy");
  EXPECT_EQ(old.listInv[1]->Get<JournalEntryStats>()->itemNumber, 1);
}

TEST_F(JournalTest, GeneratorsPlaceInactiveCopiesAtStart) {
  SceneObject& row = SceneObject::Create("Row");
  SceneObject& portrait = SceneObject::Create("Portrait");
  portrait.Transform().SetParent(&row.Transform(), false);
  portrait.Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  portrait.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  // The templates are assigned before the first frame, because the copies are made when the
  // components start.
  portrait.AddComponent<GeneratePortraitFrame>().frameObject = frameTemplate_;
  portrait.AddComponent<GenerateJournalNewDot>().newDotObject = dotTemplate_;
  Frames(1);

  engine::Transform* frame = row.Transform().FindChild("Frame(Clone)");
  ASSERT_NE(frame, nullptr) << "the frame is the portrait's sibling";
  EXPECT_FALSE(frame->Object().OwnActive());
  // The frame takes the portrait's local position, moved by -0.0001 in z: 3 becomes 2.9999. Its
  // scale stays 1, not the portrait's 0.5.
  ExpectNear(frame->LocalPosition(), {1.0f, 2.0f, 2.9999f}, "frame");
  ExpectNear(frame->LocalScale(), {1.0f, 1.0f, 1.0f}, "frame scale");
  engine::Transform* dot = portrait.Transform().FindChild("New Dot(Clone)");
  ASSERT_NE(dot, nullptr);
  EXPECT_FALSE(dot->Object().OwnActive());
  // The dot is a child of the portrait, so its offset is relative to it and the portrait's own
  // position does not show up here.
  ExpectNear(dot->LocalPosition(), {-0.65f, 0.0f, -0.0001f}, "dot");
}

}  // namespace
