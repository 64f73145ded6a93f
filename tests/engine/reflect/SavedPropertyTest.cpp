/*
 * Registers a small record with a property behind a setter, then checks that JSON and CopyFields
 * go through that setter and that whole numbers keep their range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/reflect/CopyFields.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"

namespace savedtest {

// `level` lives behind a setter that counts its calls and clamps to 0..10.
struct Gauge {
  int before = 1;
  uint32_t bits = 0;
  int64_t big = 0;
  engine::Bounds box;
  int Level() const { return level_; }
  void SetLevel(int level) {
    // Counted before clamping, so a call that leaves the level unchanged still shows.
    ++sets;
    level_ = level < 0 ? 0 : level > 10 ? 10 : level;
  }
  int sets = 0;
  int level_ = 5;
};

}  // namespace savedtest

// This order, not that of the struct, decides the JSON: level comes second although level_ is the
// last member.
REFLECT_RECORD_NAMED(savedtest::Gauge, "SavedGauge") {
  REFLECT_FIELD(before);
  REFLECT_PROPERTY_SAVED(level, Level, SetLevel);
  REFLECT_FIELD(bits);
  REFLECT_FIELD(big);
  REFLECT_FIELD(box);
}

namespace {

using savedtest::Gauge;

TEST(SavedPropertyTest, JsonWritesItInDeclarationOrderAndReadsThroughTheSetter) {
  Gauge g;
  g.bits = 4000000000u;
  g.big = -9000000000;
  // The second argument is the full size, while JSON holds half of it: 4, 2, 0 becomes extents 2,
  // 1, 0.
  g.box = engine::Bounds({1, 2, 0}, {4, 2, 0});
  EXPECT_EQ(engine::Json::Write(g), R"({"before":1,"level":5,"bits":4000000000,"big":-9000000000,)"
                                    R"("box":{"center":{"x":1.0,"y":2.0,"z":0.0},"extents":{"x":2.0,"y":1.0,"z":0.0}}})");
  Gauge back;
  ASSERT_TRUE(engine::Json::Read(R"({"level":42,"bits":7,"big":123456789012})", back));
  EXPECT_EQ(back.Level(), 10) << "the setter's clamp applies";
  EXPECT_EQ(back.sets, 1);
  EXPECT_EQ(back.bits, 7u);
  EXPECT_EQ(back.big, 123456789012);
  Gauge silent;
  ASSERT_TRUE(engine::Json::Read(R"({"before":3})", silent));
  EXPECT_EQ(silent.sets, 0) << "a member the text leaves out is not set";
}

TEST(SavedPropertyTest, OutOfRangeWholeNumbersKeepTheValue) {
  struct Row {
    const char* text;
  };
  // One below the uint32_t range, one past its end (2^32), a fraction, and 2^64 - 1, too large for
  // int64_t.
  const Row rows[] = {{R"({"bits":-1})"}, {R"({"bits":4294967296})"}, {R"({"bits":1.5})"}, {R"({"big":18446744073709551615})"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Gauge g;
    g.bits = 9;
    g.big = 9;
    // Reading still succeeds; only the unfit member is skipped.
    ASSERT_TRUE(engine::Json::Read(row.text, g));
    EXPECT_EQ(g.bits, 9u);
    EXPECT_EQ(g.big, 9);
  }
}

TEST(SavedPropertyTest, CopyFieldsGoesThroughTheSetter) {
  Gauge from;
  from.SetLevel(8);
  from.bits = 3;
  Gauge to;
  ASSERT_TRUE(engine::CopyFields(engine::Instance::Of(from), engine::Instance::Of(to)));
  EXPECT_EQ(to.Level(), 8);
  // sets is not registered, so this is the target's own single setter call, not a copied count.
  EXPECT_EQ(to.sets, 1);
  EXPECT_EQ(to.bits, 3u);
}

}  // namespace
