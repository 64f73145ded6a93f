/*
 * Checks the rules that decide whether a boss scene or a sequence is unlocked, and which scene a
 * sequence plays in the place of a locked variant. Most rules are rows of one table: a row holds a
 * function that builds its own scenes and player data on the fixture, asks one question and
 * returns a bool to compare with the expected value. Helper functions build the set-ups that
 * several rows share. Looping base chains need the log and more than one question, so they have a
 * test of their own at the end.
 */
#include "bossrush/BossScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bossrush/BossSequence.h"
#include "flow/GameManager.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace {

using Source = BossSceneCheckSource;
using Comparison = BossScene::IntTest::Comparison;

// One rule: a name for the test report, a function that sets up and asks, and the answer it must
// give. The function runs inside the test, not when the table is built, so the fixture and its
// player data exist by then.
struct UnlockCase {
  const char* name;
  std::function<bool(bossrushtest::BossRushTest&)> query;
  bool expected;
};

// The rows are lambdas outside the class and could not reach the protected members of
// BossRushTest; the using-declarations open just the ones they need.
class BossSceneUnlockTest : public bossrushtest::BossRushTest, public ::testing::WithParamInterface<UnlockCase> {
 public:
  // Public for the rows.
  using BossRushTest::data;
  using BossRushTest::gm;
  using BossRushTest::LockedScene;
  using BossRushTest::Scene;
  using BossRushTest::Sequence;
};

// The downcast holds only because each query is called with `*this` of a BossSceneUnlockTest.
// Passing any other BossRushTest would be undefined behaviour.
BossSceneUnlockTest& Kit(bossrushtest::BossRushTest& t) { return static_cast<BossSceneUnlockTest&>(t); }

// Builds a scene whose one test is a single int comparison on the named player data field. The
// stored value is the left side: MoreThan with 4 asks whether the field is greater than 4.
BossScene& WithIntTest(bossrushtest::BossRushTest& t, const std::string& field, Comparison comparison, int value) {
  BossScene& scene = Kit(t).Scene("A");
  BossScene::BossTest test;
  test.intTests.push_back({field, value, comparison});
  scene.bossTests.push_back(test);
  return scene;
}

// Puts `geo` into the player data and compares it with `value`. The value -9999 counts as "no such
// field" and does not block, so -9999 MoreThan 100 still unlocks. One above it, -9998, is compared
// as usual and fails, since -9998 is not more than 100. A comparison outside the enum fails even
// when both numbers are equal.
bool GeoTest(bossrushtest::BossRushTest& t, int geo, Comparison comparison, int value) {
  Kit(t).data->geo = geo;
  return WithIntTest(t, "geo", comparison, value).IsUnlocked(Source::Sequence);
}

// The stored record, if there is one, belongs to "Lever_1" in "Room_B"; `sceneName` is what the
// scene's test asks for. A record that is missing or not activated locks the scene. With an empty
// scene name the condition is not asked at all, and as the test holds no other condition it
// passes.
bool PersistentTest(bossrushtest::BossRushTest& t, bool stored, bool activated, const std::string& sceneName) {
  if (stored) {
    auto record = std::make_shared<PersistentBoolData>();
    record->id = "Lever_1";
    record->sceneName = "Room_B";
    record->activated = activated;
    SceneData::instance().SaveMyState(record);
  }
  BossScene& scene = Kit(t).Scene("A");
  BossScene::BossTest test;
  test.persistentBool.id = "Lever_1";
  test.persistentBool.sceneName = sceneName;
  scene.bossTests.push_back(test);
  return scene.IsUnlocked(Source::Sequence);
}

// CVUnlock holds while the boss rush is still to be unlocked: record 0 gives true, record 1 gives
// false.
bool CVUnlockTest(bossrushtest::BossRushTest& t, int record) {
  Kit(t).gm->SetStatusRecordInt("RecBossRushMode", record);
  BossScene& scene = Kit(t).Scene("A");
  BossScene::BossTest test;
  test.sharedData.push_back(BossScene::SharedDataTest::CVUnlock);
  scene.bossTests.push_back(test);
  return scene.IsUnlocked(Source::Sequence);
}

// A variant "V" locked on its own, of a base "B" that is unlocked.
BossScene& Variant(bossrushtest::BossRushTest& t, bool substitute) {
  BossScene& base = Kit(t).Scene("B");
  BossScene& variant = Kit(t).LockedScene("V");
  // The base can answer for the variant when a sequence asks, but not when a statue asks, so the
  // same variant is unlocked for one source and locked for the other.
  variant.baseBoss = engine::Ref<BossScene>(&base);
  // Decides what a sequence plays while the variant is locked: with true it plays "Scene_B", with
  // false it still plays "Scene_V".
  variant.substituteBoss = substitute;
  return variant;
}

// A variant "V" locked on its own, of a base "B" locked too.
BossScene& LockedVariant(bossrushtest::BossRushTest& t, bool substitute) {
  BossScene& base = Kit(t).LockedScene("B");
  BossScene& variant = Kit(t).LockedScene("V");
  // As the base is locked too, asking it does not help, and a sequence with this variant stays
  // locked even with `substitute` on.
  variant.baseBoss = engine::Ref<BossScene>(&base);
  variant.substituteBoss = substitute;
  return variant;
}

// The hidden scene stands at index 1, after the open scene "A". Locked, it does not lock the
// sequence but cannot be loaded, so being unlocked and being playable are separate questions.
BossSequence& WithHidden(bossrushtest::BossRushTest& t, bool hiddenLocked) {
  BossScene& hidden = hiddenLocked ? Kit(t).LockedScene("H") : Kit(t).Scene("H");
  hidden.isHidden = true;
  return Kit(t).Sequence("Seq", {&Kit(t).Scene("A"), &hidden});
}

BossSequence& WithTests(bossrushtest::BossRushTest& t, bool secondPasses) {
  BossSequence& sequence = Kit(t).Sequence("Seq", {&Kit(t).Scene("A")});
  BossScene::BossTest failing;
  // A new game has no dash, so this first test fails in both uses and the result rests on the
  // second one.
  failing.boolTests.push_back({"hasDash", true});
  BossScene::BossTest second;
  // The wanted value is the reverse of `secondPasses`: with true the test asks for `hasDash` ==
  // false, which a new game meets; with false it asks for true and fails like the first.
  second.boolTests.push_back({"hasDash", !secondPasses});
  sequence.tests = {failing, second};
  return sequence;
}

const UnlockCase Cases[] = {
    // Scenes without tests.
    {"NoTestsIsUnlockedForSequences",
     [](auto& t) {
       BossScene& s = Kit(t).Scene("A");
       // `requireUnlock` matters for statues only. A sequence or a Ravazirov check of a scene
       // without tests passes in spite of it.
       s.requireUnlock = true;
       return s.IsUnlocked(Source::Sequence);
     },
     true},
    {"NoTestsIsUnlockedForFinders",
     [](auto& t) {
       BossScene& s = Kit(t).Scene("A");
       s.requireUnlock = true;
       return s.IsUnlocked(Source::Ravazirov);
     },
     true},
    {"NoTestsWithRequireUnlockIsLockedForStatues",
     [](auto& t) {
       BossScene& s = Kit(t).Scene("A");
       s.requireUnlock = true;
       return s.IsUnlocked(Source::Statue);
     },
     false},
    {"NoTestsWithoutRequireUnlockIsUnlockedForStatues",
     [](auto& t) { return Kit(t).Scene("A").IsUnlocked(Source::Statue); }, true},
    {"ListedNameUnlocksAStatueThatRequiresUnlock",
     [](auto& t) {
       BossScene& s = Kit(t).Scene("A");
       s.requireUnlock = true;
       // The list holds asset names, here "A", and not the engine scene name "Scene_A".
       Kit(t).data->unlockedBossScenes.push_back("A");
       return s.IsUnlocked(Source::Statue);
     },
     true},
    // Tests.
    {"FailingBoolTestLocks", [](auto& t) { return Kit(t).LockedScene("A").IsUnlocked(Source::Sequence); }, false},
    {"ListedNameWinsOverFailingTests",
     [](auto& t) {
       BossScene& s = Kit(t).LockedScene("A");
       Kit(t).data->unlockedBossScenes.push_back("A");
       return s.IsUnlocked(Source::Statue);
     },
     true},
    {"AnyOneTestUnlocks",
     [](auto& t) {
       BossScene& s = Kit(t).LockedScene("A");
       BossScene::BossTest second;
       // This second entry holds in a new game. Entries of `bossTests` are alternatives, so one
       // that passes is enough even though the first fails.
       second.boolTests.push_back({"hasDash", false});
       s.bossTests.push_back(second);
       return s.IsUnlocked(Source::Sequence);
     },
     true},
    {"MissingIntFieldDoesNotBlock",
     [](auto& t) { return WithIntTest(t, "noSuchInt", Comparison::Equal, 3).IsUnlocked(Source::Sequence); }, true},
    {"IntHoldingMinus9999DoesNotBlock", [](auto& t) { return GeoTest(t, -9999, Comparison::MoreThan, 100); }, true},
    {"IntJustAboveMinus9999IsCompared", [](auto& t) { return GeoTest(t, -9998, Comparison::MoreThan, 100); }, false},
    {"EqualHolds", [](auto& t) { return GeoTest(t, 5, Comparison::Equal, 5); }, true},
    {"NotEqualFails", [](auto& t) { return GeoTest(t, 5, Comparison::NotEqual, 5); }, false},
    {"MoreThanHolds", [](auto& t) { return GeoTest(t, 5, Comparison::MoreThan, 4); }, true},
    {"LessThanIsStrict", [](auto& t) { return GeoTest(t, 5, Comparison::LessThan, 5); }, false},
    {"ComparisonOutsideTheEnumFails", [](auto& t) { return GeoTest(t, 5, Comparison(4), 5); }, false},
    {"PersistentFlagActivatedUnlocks", [](auto& t) { return PersistentTest(t, true, true, "Room_B"); }, true},
    {"PersistentFlagNotActivatedLocks", [](auto& t) { return PersistentTest(t, true, false, "Room_B"); }, false},
    {"PersistentFlagNeverStoredLocks", [](auto& t) { return PersistentTest(t, false, false, "Room_B"); }, false},
    {"PersistentFlagWithoutSceneIsNotAsked", [](auto& t) { return PersistentTest(t, false, false, ""); }, true},
    {"CVUnlockHoldsBeforeTheBossRushUnlock", [](auto& t) { return CVUnlockTest(t, 0); }, true},
    {"CVUnlockFailsOnceTheBossRushIsUnlocked", [](auto& t) { return CVUnlockTest(t, 1); }, false},
    // Variants.
    {"VariantIsUnlockedByItsBaseForSequences",
     [](auto& t) { return Variant(t, false).IsUnlocked(Source::Sequence); }, true},
    {"VariantIsNotUnlockedByItsBaseForStatues",
     [](auto& t) { return Variant(t, false).IsUnlocked(Source::Statue); }, false},
    {"LockedVariantIsReplacedByItsBase",
     [](auto& t) {
       // The scene name and the object name must both come from the base; taking only one from it
       // would load one boss and report another.
       BossSequence& seq = Kit(t).Sequence("Seq", {&Variant(t, true)});
       return seq.GetSceneAt(0) == "Scene_B" && seq.GetSceneObjectName(0) == "B";
     },
     true},
    {"LockedVariantWithoutSubstituteIsPlayedUnchanged",
     [](auto& t) { return Kit(t).Sequence("Seq", {&Variant(t, false)}).GetSceneAt(0) == "Scene_V"; }, true},
    {"UnlockedVariantIsNotReplaced",
     [](auto& t) {
       BossScene& v = Variant(t, true);
       // Listing the variant by name unlocks it, so it is played itself although `substituteBoss`
       // is on.
       Kit(t).data->unlockedBossScenes.push_back("V");
       return Kit(t).Sequence("Seq", {&v}).GetSceneAt(0) == "Scene_V";
     },
     true},
    // Sequences.
    {"LockedSceneLocksTheSequence",
     [](auto& t) { return Kit(t).Sequence("Seq", {&Kit(t).Scene("A"), &Kit(t).LockedScene("L")}).IsUnlocked(); },
     false},
    {"VariantOfAnUnlockedBaseLeavesTheSequenceUnlocked",
     [](auto& t) { return Kit(t).Sequence("Seq", {&Variant(t, false)}).IsUnlocked(); }, true},
    {"LockedVariantOfALockedBaseLocksTheSequence",
     [](auto& t) { return Kit(t).Sequence("Seq", {&LockedVariant(t, true)}).IsUnlocked(); }, false},
    {"HiddenLockedSceneLeavesTheSequenceUnlocked", [](auto& t) { return WithHidden(t, true).IsUnlocked(); }, true},
    {"HiddenLockedSceneCannotLoad", [](auto& t) { return WithHidden(t, true).CanLoad(1); }, false},
    {"HiddenUnlockedSceneLoads", [](auto& t) { return WithHidden(t, false).CanLoad(1); }, true},
    {"HiddenSceneIsReportedHidden",
     [](auto& t) {
       BossSequence& seq = WithHidden(t, false);
       // A hidden scene keeps its index and still counts towards Count.
       return seq.IsSceneHidden(1) && !seq.IsSceneHidden(0) && seq.Count() == 2;
     },
     true},
    {"SequenceWithoutSceneUnlocksOrTestsIsUnlocked",
     [](auto& t) {
       BossSequence& seq = Kit(t).Sequence("Seq", {&Kit(t).LockedScene("L")});
       // With scene unlocks off the locked scene is not asked, and as the sequence has no tests
       // either, nothing is left to lock it.
       seq.useSceneUnlocks = false;
       return seq.IsUnlocked();
     },
     true},
    {"SequenceTestsAnyOneUnlocks", [](auto& t) { return WithTests(t, true).IsUnlocked(); }, true},
    {"SequenceTestsNoneHoldingLocks", [](auto& t) { return WithTests(t, false).IsUnlocked(); }, false},
    {"IndexOutsideTheListHasNoScene",
     [](auto& t) {
       BossSequence& seq = Kit(t).Sequence("Seq", {&Kit(t).Scene("A")});
       // Index 1 is one past the only scene and -1 lies before it. Both give null, empty or false
       // answers, so callers may ask without checking the range first.
       return seq.GetBossScene(1) == nullptr && seq.GetBossScene(-1) == nullptr && !seq.CanLoad(1) &&
              seq.GetSceneAt(1).empty() && seq.GetSceneObjectName(-1).empty() && !seq.IsSceneHidden(1);
     },
     true},
    {"TierScenesFallBackToTheOwnScene",
     [](auto& t) {
       BossScene& s = Kit(t).Scene("A");
       // Only tier 2 gets a scene of its own, so tiers 1 and 3 show the fallback next to a tier
       // that does not fall back.
       s.tier2Scene = engine::Ref<BossScene>(&Kit(t).Scene("A2"));
       return s.Tier1Scene() == "Scene_A" && s.Tier2Scene() == "Scene_A2" && s.Tier3Scene() == "Scene_A";
     },
     true},
};

// Each row runs on a new fixture, so player data changed by one row is not seen by the next.
TEST_P(BossSceneUnlockTest, Rule) { EXPECT_EQ(GetParam().query(*this), GetParam().expected); }

// Uses the row names as test names. They must be unique and free of spaces and punctuation, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, BossSceneUnlockTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

class BossSceneTest : public bossrushtest::BossRushTest {};

// A's base is B and B's base is A. Asking A looks at A, then B, then meets A again and stops there
// with the answer "locked" instead of going round forever.
TEST_F(BossSceneTest, ABaseChainThatLoopsStopsAtTheSceneMetTwiceWithOneError) {
  BossScene& a = LockedScene("A");
  BossScene& b = LockedScene("B");
  a.baseBoss = engine::Ref<BossScene>(&b);
  b.baseBoss = engine::Ref<BossScene>(&a);
  EXPECT_FALSE(a.IsUnlocked(BossSceneCheckSource::Sequence));
  EXPECT_FALSE(a.IsUnlocked(BossSceneCheckSource::Sequence));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"BossScene A: baseBoss chain loops back to A"})
      << "one error for the asset, however often it is asked";

  // A is still locked on its own, but its base B is now listed by name, so the walk finds an
  // unlocked scene before it gets back to A.
  data->unlockedBossScenes.push_back("B");
  EXPECT_TRUE(a.IsUnlocked(BossSceneCheckSource::Sequence)) << "the scenes before the loop still count";
  EXPECT_TRUE(b.IsUnlocked(BossSceneCheckSource::Sequence));
}

}  // namespace
