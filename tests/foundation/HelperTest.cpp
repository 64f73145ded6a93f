/*
 * Checks the general helpers: angle folding, layer masks, random ranges, volume curves, search
 * filters, weighted picks, contact fallbacks, ray queries and file moves. Most of the pure
 * functions run through tables of hand-worked rows, each traced so that a failure names its row.
 * Tests that need a world, a scripted random source or a folder use the HelperTest fixture. Random
 * draws are scripted in advance, which makes the number of draws as testable as their results.
 */
#include "foundation/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/RandomTable.h"
#include "foundation/SharedUtils/Helper.h"
#include "tests/support/TestWorld.h"

namespace {

class HelperTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // Scripted values that a test left unused would otherwise be drawn by the next test.
    engine::Random::ClearScript();
    EngineTest::TearDown();
  }
};

struct AngleCase {
  float angle;
  bool horizontal;
  bool vertical;
  float expected;
};

// The horizontal flip is 180 - angle and the vertical one is -angle, applied in that order: 30
// becomes 150 and then -150, whereas the other order would give 210. Whole turns are then removed
// until the result lies within -360 to 360, both ends included, so 800 gives 80 while 360 and -360
// stay as they are.
TEST(HelperAngleTest, ReflectsThenFoldsIntoTwoTurns) {
  const AngleCase cases[] = {
      {30.0f, true, true, -150.0f}, {30.0f, true, false, 150.0f},  {30.0f, false, true, -30.0f},
      {-200.0f, true, false, 20.0f}, {800.0f, false, false, 80.0f}, {-1000.0f, false, false, -280.0f},
      {360.0f, false, false, 360.0f}, {-90.0f, true, true, -270.0f}, {-360.0f, false, false, -360.0f},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " h" << c.horizontal << " v" << c.vertical);
    EXPECT_FLOAT_EQ(Helper::GetReflectedAngle(c.angle, c.horizontal, c.vertical), c.expected);
  }
}

TEST(HelperAngleTest, HugeAnglesStillFold) {
  // At 1e30 and -3e20 neighbouring floats lie much further apart than 360, so taking off one turn
  // at a time would never change the value and such a loop would not end. Just the range is
  // checked, since the exact remainder means little at this size.
  for (float angle : {1e30f, -3e20f, 16777216.0f * 64.0f}) {
    SCOPED_TRACE(angle);
    const float folded = Helper::GetReflectedAngle(angle, false, false);
    EXPECT_LE(folded, 360.0f);
    EXPECT_GE(folded, -360.0f);
  }
}

TEST_F(HelperTest, CollidingLayerMaskLeavesOutIgnoredLayers) {
  // -1 has all 32 bits set: a layer collides with every layer until a pair is ignored.
  EXPECT_EQ(Helper::GetCollidingLayerMaskForLayer(8), -1);
  engine::Physics2D::IgnoreLayerCollision(8, 3);
  EXPECT_EQ(static_cast<uint32_t>(Helper::GetCollidingLayerMaskForLayer(8)), 0xFFFFFFF7u);
  // The pair is given the other way round here, and layer 8 must still lose bit 31. Ignoring works
  // in both directions, so layer 3 in turn has lost bit 8.
  engine::Physics2D::IgnoreLayerCollision(31, 8);
  EXPECT_EQ(Helper::GetCollidingLayerMaskForLayer(8), 0x7FFFFFF7);
  EXPECT_EQ(static_cast<uint32_t>(Helper::GetCollidingLayerMaskForLayer(3)), 0xFFFFFEFFu);
}

TEST_F(HelperTest, RandomVectorDrawsOnlyWhereTheEndsDiffer) {
  // Two values serve three axes because y has equal ends and takes no draw: x = 0 + 0.5 * 10 = 5
  // and z = -4 + 0.25 * 8 = -2. A draw for y would use up the 0.25 and leave z without a scripted
  // value.
  engine::Random::Script({0.5f, 0.25f});
  const engine::Vec3 v = Helper::GetRandomVector3InRange({0.0f, 2.0f, -4.0f}, {10.0f, 2.0f, 4.0f});
  EXPECT_EQ(v, engine::Vec3(5.0f, 2.0f, -2.0f));
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  engine::Random::Script({1.0f});
  EXPECT_EQ(Helper::GetRandomVector2InRange({1.0f, -1.0f}, {1.0f, 3.0f}), engine::Vec2(1.0f, 3.0f));
}

// One row of the conversion table. The function pointer lets conversions in both directions share
// one loop.
struct VolumeCase {
  const char* what;
  float (*convert)(float);
  float input;
  float expected;
};

// The plain rows up to 1 fit dB = -80 * (1 - sqrt(linear)), so 0.25 gives -40 and the 0.0001 floor
// gives -79.2. From 1 to 1.2 the scale is straight, 0 to 20 dB, so 1.1 gives 10. The Log rows use
// 20 * log10 below 1, with 0 giving -80, and share the straight part above it.
TEST(HelperVolumeTest, Conversions) {
  const VolumeCase cases[] = {
      {"LinearToDecibel 1", Helper::LinearToDecibel, 1.0f, 0.0f},
      {"LinearToDecibel 0.25", Helper::LinearToDecibel, 0.25f, -40.0f},
      {"LinearToDecibel 1.2", Helper::LinearToDecibel, 1.2f, 20.0f},
      {"LinearToDecibel 1.1", Helper::LinearToDecibel, 1.1f, 10.0f},
      {"LinearToDecibel 0 clamps to 0.0001", Helper::LinearToDecibel, 0.0f, -79.2f},
      {"LinearToDecibel 3 clamps to 1.2", Helper::LinearToDecibelExponential, 3.0f, 20.0f},
      {"DecibelToLinear -40", Helper::DecibelToLinear, -40.0f, 0.25f},
      {"DecibelToLinear 0", Helper::DecibelToLinear, 0.0f, 1.0f},
      {"DecibelToLinear -80", Helper::DecibelToLinear, -80.0f, 0.0f},
      {"DecibelToLinear 10", Helper::DecibelToLinearExponential, 10.0f, 1.1f},
      {"DecibelToLinear 50 clamps", Helper::DecibelToLinear, 50.0f, 1.2f},
      {"LinearToDecibelLog 0.1", Helper::LinearToDecibelLog, 0.1f, -20.0f},
      {"LinearToDecibelLog 0", Helper::LinearToDecibelLog, 0.0f, -80.0f},
      {"LinearToDecibelLog 1.2", Helper::LinearToDecibelLog, 1.2f, 20.0f},
      {"DecibelToLinearLog -20", Helper::DecibelToLinearLog, -20.0f, 0.1f},
      {"DecibelToLinearLog -40", Helper::DecibelToLinearLog, -40.0f, 0.01f},
      {"DecibelToLinearLog 15", Helper::DecibelToLinearLog, 15.0f, 1.15f},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.convert(c.input), c.expected, 1e-4f);
  }
}

struct FilterCase {
  const char* text;
  const char* filter;
  bool matches;
};

// Case is ignored, and both spaces and underscores split the filter: "big_crawler" as a single
// piece would not occur in "Crawler_Big". The pieces may occur in any order, and the empty piece
// made by a double space matches everything, as does an empty filter.
TEST(HelperSearchTest, FilterPiecesMustAllOccur) {
  const FilterCase cases[] = {
      {"Crawler_Big", "big crawl", true}, {"Crawler_Big", "big_x", false}, {"anything", "", true},
      {"Crawler", "CRAWL", true},         {"ab", "a  b", true},            {"Crawler_Big", "big_crawler", true},
      {"Buzzer", "crawl", false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " / " << c.filter);
    EXPECT_EQ(Helper::CheckMatchingSearchFilter(c.text, c.filter), c.matches);
    // A second helper of the same name exists in the shared utilities, and both must give the same
    // answers.
    EXPECT_EQ(Tolvane::SharedUtils::Helper::CheckMatchingSearchFilter(c.text, c.filter), c.matches);
  }
}

// No text and empty text both come back as nullopt. Otherwise the text is lowercased and loses its
// spaces and tabs, inner ones included, while underscores stay.
TEST(HelperSearchTest, ParseSearchString) {
  EXPECT_EQ(Helper::ParseSearchString(std::nullopt), std::nullopt);
  EXPECT_EQ(Helper::ParseSearchString(""), std::nullopt);
  EXPECT_EQ(Helper::ParseSearchString("  Big Crawler \t"), "bigcrawler");
  EXPECT_EQ(Helper::ParseSearchString("A_B"), "a_b");
}

TEST(HelperTextTest, OneSharedBuilderClearedOnEachCall) {
  std::string& first = Helper::GetTempStringBuilder("abc");
  first += "def";
  // This call wipes the "abcdef" that first still refers to. A caller must finish with the text,
  // or copy it, before the builder is asked for again.
  std::string& second = Helper::GetTempStringBuilder();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second, "");
  EXPECT_EQ(Helper::SetAlpha(engine::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

// The id tells which entry was picked, since the table itself looks at the inherited weight.
struct Entry : WeightedItem {
  int id = 0;
};

TEST_F(HelperTest, RandomTablePicksByRunningTotal) {
  std::vector<Entry> zeros(3);
  for (int i = 0; i < 3; ++i) {
    zeros[static_cast<size_t>(i)].weight = 0.0f;
    zeros[static_cast<size_t>(i)].id = i;
  }
  // With a total of 0 the draw is 0 and no running total lies above it, so the pick falls back to
  // the last entry.
  engine::Random::Script({0.0f});
  Entry* chosen = nullptr;
  ASSERT_TRUE(RandomTable<Entry>::TrySelectValue(zeros, chosen));
  EXPECT_EQ(chosen->id, 2);

  std::vector<Entry> oneThree(2);
  oneThree[0].weight = 1.0f;
  oneThree[1].weight = 3.0f;
  oneThree[1].id = 1;
  // r = u * 4: 0.8 falls in the first entry, 1 (a running total, not above) and 4 in the second.
  const struct {
    float unit;
    int id;
  } draws[] = {{0.0f, 0}, {0.2f, 0}, {0.25f, 1}, {0.5f, 1}, {1.0f, 1}};
  for (const auto& d : draws) {
    SCOPED_TRACE(d.unit);
    engine::Random::Script({d.unit});
    EXPECT_EQ(RandomTable<Entry>::SelectValue(oneThree)->id, d.id);
  }

  std::vector<Entry> none;
  // chosen still points into zeros here, so the null check below proves that a failed pick clears
  // the output.
  EXPECT_FALSE(RandomTable<Entry>::TrySelectValue(none, chosen));
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(RandomTable<Entry>::SelectValue(none), nullptr);
}

TEST_F(HelperTest, RandomTableOneToThreeComesUpAboutThreeInFour) {
  std::vector<Entry> table(2);
  table[0].weight = 1.0f;
  table[1].weight = 3.0f;
  table[1].id = 1;
  engine::Random::Seed(1234);
  int second = 0;
  // The first entry has id 0 and the second id 1, so the sum of ids counts the picks of the second
  // entry. The fixed seed makes the count the same on each run.
  for (int i = 0; i < 4000; ++i) second += RandomTable<Entry>::SelectValue(table)->id;
  // Three in four of 4000 is 3000; 6 standard deviations (about 27 each) either side.
  EXPECT_NEAR(second, 3000, 165);
}

engine::BoxShape& Box(const char* name, engine::Vec2 at, bool trigger = false) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.Transform().SetPosition({at.x, at.y, 0.0f});
  engine::BoxShape& box = o.AddComponent<engine::BoxShape>();
  box.SetTrigger(trigger);
  return box;
}

TEST_F(HelperTest, SafeContactFallsBackToColliderCentres) {
  engine::BoxShape& other = Box("other", {0.0f, 0.0f});
  engine::BoxShape& own = Box("own", {1.0f, 0.0f});
  // The offset moves the centre of own to (2, 0) while its object stays at (1, 0). With other
  // centred on the origin, the midpoint is (1, 0) and the normal points from other towards own.
  own.SetOffset({1.0f, 0.0f});
  engine::Contact2D contact;
  contact.SetColliders(&own, &other);
  Collision2DUtils::Collision2DSafeContact safe = Collision2DUtils::GetSafeContact(contact);
  EXPECT_EQ(safe.Point, engine::Vec2(1.0f, 0.0f));
  EXPECT_EQ(safe.Normal, engine::Vec2(1.0f, 0.0f));
  EXPECT_FALSE(safe.IsLegitimate);

  // Now both centres sit on the origin. There is no direction between them, so the normal must be
  // zero and not the result of dividing by a zero length.
  own.SetOffset({-1.0f, 0.0f});
  safe = Collision2DUtils::GetSafeContact(contact);
  EXPECT_EQ(safe.Point, engine::Vec2(0.0f, 0.0f));
  EXPECT_EQ(safe.Normal, engine::Vec2(0.0f, 0.0f));

  contact.AddPoint({{0.5f, 0.25f}, {0.0f, 1.0f}, -0.01f});
  // The second point differs in every value, so the checks below show that the first point is the
  // one used.
  contact.AddPoint({{9.0f, 9.0f}, {1.0f, 0.0f}, 0.0f});
  safe = Collision2DUtils::GetSafeContact(contact);
  EXPECT_EQ(safe.Point, engine::Vec2(0.5f, 0.25f));
  EXPECT_EQ(safe.Normal, engine::Vec2(0.0f, 1.0f));
  EXPECT_TRUE(safe.IsLegitimate);
}

TEST_F(HelperTest, RaySkipsTriggersAndTakesTheNearestSolid) {
  Box("trigger", {2.0f, 0.0f}, true);
  engine::BoxShape& near = Box("near", {5.0f, 0.0f});
  Box("far", {8.0f, 0.0f});
  engine::RayHit2D hit;
  EXPECT_TRUE(Helper::IsRayHittingNoTriggers({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, -1, hit));
  EXPECT_EQ(hit.collider.Get(), &near);
  // The box is centred on x = 5 and the ray meets its near face half a unit earlier.
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_TRUE(Helper::IsRayHittingNoTriggers({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, -1));
  // Too short to reach past the trigger.
  EXPECT_FALSE(Helper::IsRayHittingNoTriggers({0.0f, 0.0f}, {1.0f, 0.0f}, 3.0f, -1, hit));
  // hit was filled by the successful call above, so a miss has to reset it instead of leaving the
  // old collider in place.
  EXPECT_FALSE(static_cast<bool>(hit));
  EXPECT_EQ(hit.point, engine::Vec2());
}

TEST_F(HelperTest, MoveFileOrFolderMovesAFile) {
  const std::string from = engine::Files::Combine(PersistentFolder(), "a.txt");
  const std::string to = engine::Files::Combine(PersistentFolder(), "b.txt");
  ASSERT_TRUE(engine::Files::WriteAllText(from, "hello").Ok());
  ASSERT_TRUE(Helper::MoveFileOrFolder(from, to).Ok());
  EXPECT_FALSE(Helper::FileOrFolderExists(from));
  EXPECT_EQ(*engine::Files::ReadAllText(to), "hello");

  // b.txt is still there from the first move. A move onto an existing file must fail and leave
  // both files with their own contents.
  ASSERT_TRUE(engine::Files::WriteAllText(from, "again").Ok());
  EXPECT_EQ(Helper::MoveFileOrFolder(from, to).error, engine::FileError::AlreadyExists);
  EXPECT_EQ(*engine::Files::ReadAllText(from), "again");
  EXPECT_EQ(*engine::Files::ReadAllText(to), "hello");

  const std::string folder = engine::Files::Combine(PersistentFolder(), "dir");
  const std::string movedFolder = engine::Files::Combine(PersistentFolder(), "moved");
  ASSERT_TRUE(engine::Files::CreateFolder(folder).Ok());
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(folder, "c.txt"), "c").Ok());
  ASSERT_TRUE(Helper::MoveFileOrFolder(folder, movedFolder).Ok());
  EXPECT_FALSE(Helper::FileOrFolderExists(folder));
  EXPECT_EQ(*engine::Files::ReadAllText(engine::Files::Combine(movedFolder, "c.txt")), "c");
}

}  // namespace
