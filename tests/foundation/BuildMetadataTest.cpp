/*
 * Checks how a build's branch, revision, machine name and two times are packed, written as JSON
 * and read back from BuildMetadata.json in the streaming folder. Create and ToJson make the text,
 * the fixture writes it to disk, and Embedded finds and parses it. Embedded keeps its first
 * answer, so the fixture calls ResetForTests before and after each test; without that, one test
 * would see the file of another. The JSON and time tests at the end use no fixture, because
 * FromJson, ToBinary and FromBinary work on plain values.
 */
#include "foundation/BuildBot/BuildMetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvane::BuildBot::BuildMetadata;
using Tolvane::BuildBot::DateTimeKind;

// Ticks since 0001-01-01 worked out with Python's datetime, independently of the wall clock:
// (datetime(2024, 3, 5, 14, 30, 15, 250000) - datetime(1, 1, 1)) in 100-ns units.
constexpr int64_t CommitTicks = 638452458152500000;
// (datetime(2025, 11, 30, 23, 59, 59) - datetime(1, 1, 1)) in 100-ns units.
constexpr int64_t BuildTicks = 639001439990000000;
// The kind sits in the top two bits and the ticks in the 62 below. Both tick constants are smaller
// than 2^62 = 4611686018427387904, so the OR with this bit is the same as adding it.
constexpr int64_t UtcKind = int64_t(1) << 62;

class BuildMetadataTest : public testsupport::EngineTest {
 protected:
  // The remembered answer is dropped and the streaming folder is set before a test body runs, so
  // the first Embedded call looks in this folder. The file itself is not created here: tests that
  // need one write it, and the missing-file test relies on its absence.
  void SetUp() override {
    EngineTest::SetUp();
    BuildMetadata::ResetForTests();
    streaming = engine::Files::Combine(PersistentFolder(), "StreamingAssets");
    ASSERT_TRUE(engine::Files::CreateFolder(streaming).Ok());
    engine::App::SetStreamingFolder(streaming);
    file = engine::Files::Combine(streaming, "BuildMetadata.json");
  }
  // Undoes the process-wide state, the remembered metadata and the clock, before the base class
  // takes down the world.
  void TearDown() override {
    BuildMetadata::ResetForTests();
    engine::WallClock::Reset();
    EngineTest::TearDown();
  }

  // A failed assertion returns from this helper alone, but still marks the running test as failed.
  void WriteFile(std::string_view text) { ASSERT_TRUE(engine::Files::WriteAllText(file, text).Ok()); }

  std::string streaming;
  std::string file;
};

// Pins the stored number as well as the formula: 638452458152500000 + 4611686018427387904 =
// 5250138476579887904. A change of layout that packed and unpacked consistently would pass the
// round trip but fail here.
TEST_F(BuildMetadataTest, CreateStoresUniversalBinaryTimes) {
  const BuildMetadata made = BuildMetadata::Create("release/1.5", "a1b2c3d", engine::DateTime{2024, 3, 5, 14, 30, 15, 250},
                                                   "build-07", engine::DateTime{2025, 11, 30, 23, 59, 59, 0});
  EXPECT_EQ(made.commitTime, CommitTicks | UtcKind);
  EXPECT_EQ(made.commitTime, 5250138476579887904);
  EXPECT_EQ(made.buildTime, BuildTicks | UtcKind);
  EXPECT_EQ(BuildMetadata::KindOf(made.commitTime), DateTimeKind::Utc);
  EXPECT_EQ(made.CommitTime(), (engine::DateTime{2024, 3, 5, 14, 30, 15, 250}));
  EXPECT_EQ(made.BuildTime(), (engine::DateTime{2025, 11, 30, 23, 59, 59, 0}));
}

// Goes the whole way from Create through the file to Embedded. The quarter second in the commit
// time shows that milliseconds survive, and the empty log shows that a good file is read without a
// message.
TEST_F(BuildMetadataTest, WrittenFileReadsBack) {
  const BuildMetadata made = BuildMetadata::Create("main", "r12620", engine::DateTime{2024, 3, 5, 14, 30, 15, 250},
                                                   "ci-runner", engine::DateTime{2025, 11, 30, 23, 59, 59, 0});
  WriteFile(made.ToJson());
  const BuildMetadata* read = BuildMetadata::Embedded();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, made);
  EXPECT_EQ(read->BranchName(), "main");
  EXPECT_EQ(read->Revision(), "r12620");
  EXPECT_EQ(read->MachineName(), "ci-runner");
  EXPECT_EQ(read->CommitTime(), (engine::DateTime{2024, 3, 5, 14, 30, 15, 250}));
  EXPECT_TRUE(log.Entries().empty());
}

// Compares the exact text, so renaming or reordering a field breaks this test. Files already
// written depend on these keys. The times are plain integers with the kind bits included, not date
// strings.
TEST_F(BuildMetadataTest, FileKeysAreTheFieldNamesInOrder) {
  const std::string json = BuildMetadata::Create("b", "r", engine::DateTime{2024, 3, 5, 14, 30, 15, 250}, "m",
                                                 engine::DateTime{2025, 11, 30, 23, 59, 59, 0})
                               .ToJson();
  EXPECT_EQ(json,
            "{\"branchName\":\"b\",\"revision\":\"r\",\"commitTime\":5250138476579887904,\"machineName\":\"m\","
            "\"buildTime\":5250687458417387904}");
}

// The second call returns the same pointer, so the object behind it must stay alive and unchanged.
// Neither rewriting nor deleting the file affects what was read first.
TEST_F(BuildMetadataTest, FileIsReadOnce) {
  WriteFile(R"({"branchName":"first","revision":"1"})");
  const BuildMetadata* first = BuildMetadata::Embedded();
  ASSERT_NE(first, nullptr);
  WriteFile(R"({"branchName":"second","revision":"2"})");
  const BuildMetadata* second = BuildMetadata::Embedded();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->branchName, "first");
  ASSERT_TRUE(engine::Files::DeleteFile(file).Ok());
  ASSERT_NE(BuildMetadata::Embedded(), nullptr);
  EXPECT_EQ(BuildMetadata::Embedded()->revision, "1");
}

// A partial file is accepted. Absent texts stay empty and absent times stay 0, and 0 ticks reads
// back as the first instant of year 1, so a caller can tell an unset time by its raw value.
TEST_F(BuildMetadataTest, MissingKeysStayUnset) {
  WriteFile(R"({"revision":"5f3e","machineName":"BUILD-PC"})");
  const BuildMetadata* read = BuildMetadata::Embedded();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->revision, "5f3e");
  EXPECT_EQ(read->machineName, "BUILD-PC");
  EXPECT_EQ(read->branchName, "");
  EXPECT_EQ(read->commitTime, 0);
  EXPECT_EQ(read->buildTime, 0);
  EXPECT_EQ(read->CommitTime(), (engine::DateTime{1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(BuildMetadataTest, MissingFileOrFolderIsNoneSilently) {
  EXPECT_EQ(BuildMetadata::Embedded(), nullptr);
  // Without this reset the second lookup could be answered from memory, and the absent folder
  // would not be tested.
  BuildMetadata::ResetForTests();
  engine::App::SetStreamingFolder(engine::Files::Combine(PersistentFolder(), "NoSuchFolder"));
  EXPECT_EQ(BuildMetadata::Embedded(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

// A failure is remembered just like a success. The text ends after a comma, so parsing fails and
// one exception is logged; the corrected file is then ignored and the count stays at 1.
TEST_F(BuildMetadataTest, BrokenFileIsLoggedOnceAndNotRetried) {
  WriteFile("{\"revision\": \"abc\",");
  EXPECT_EQ(BuildMetadata::Embedded(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
  WriteFile(R"({"revision":"fixed"})");
  EXPECT_EQ(BuildMetadata::Embedded(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
}

TEST_F(BuildMetadataTest, FolderNamedLikeTheFileCountsAsNoFile) {
  // Takes the file's own path for a folder, so a test for mere existence of the path would not be
  // enough to pass.
  ASSERT_TRUE(engine::Files::CreateFolder(file).Ok());
  EXPECT_EQ(BuildMetadata::Embedded(), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

// Covers each way to be refused: no JSON at all, a root that is not an object, a value of the
// wrong type, and numbers that do not fit. 18446744073709551615 is 2^64 - 1, beyond int64_t, and
// 1e400 is beyond a double. The last text holds bytes that are not valid UTF-8.
TEST(BuildMetadataJsonTest, MalformedTextsAreRefused) {
  const std::vector<std::string> texts{"",
                                       "not json",
                                       "[1, 2]",
                                       "\"text\"",
                                       R"({"revision": 7})",
                                       R"({"commitTime": "yesterday"})",
                                       R"({"buildTime": 1.5})",
                                       R"({"buildTime": 18446744073709551615})",
                                       R"({"buildTime": 1e400})",
                                       "{\"revision\": \"\xff\xfe\"}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_FALSE(BuildMetadata::FromJson(text, &why).has_value());
    // A refusal has to come with a reason.
    EXPECT_FALSE(why.empty());
  }
}

// Null counts as absent rather than as a wrong type, and unknown keys do not stop the read. A raw
// time of 42 is taken as it stands, with no kind bits required.
TEST(BuildMetadataJsonTest, NullValuesAndUnknownKeysAreIgnored) {
  auto read = BuildMetadata::FromJson(R"({"branchName":null,"revision":"r","extra":[1],"buildTime":42})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->branchName, "");
  EXPECT_EQ(read->revision, "r");
  EXPECT_EQ(read->buildTime, 42);
}

TEST(BuildMetadataTimeTest, LocalTimeIsStoredAsUniversal) {
  // The machine runs two hours ahead of universal time.
  engine::WallClock::Set({[] { return engine::DateTime{2025, 6, 1, 12, 0, 0, 0}; },
                          [] { return engine::WallClock::TicksOf(engine::DateTime{2025, 6, 1, 10, 0, 0, 0}); }, {}});
  // (datetime(2025, 6, 1, 10, 0, 0) - datetime(1, 1, 1)) in 100-ns units, kind 2 in the top bits.
  const int64_t expected = static_cast<int64_t>(uint64_t(638843688000000000) | (uint64_t(2) << 62));
  // Noon local is stored as 10:00 universal, using the offset between the two clock functions set
  // above. Kind 2 sets the highest bit, so the result is negative, which is why the expected value
  // is built in uint64_t.
  const int64_t binary = BuildMetadata::ToBinary(engine::DateTime{2025, 6, 1, 12, 0, 0, 0}, DateTimeKind::Local);
  EXPECT_EQ(binary, expected);
  EXPECT_EQ(BuildMetadata::KindOf(binary), DateTimeKind::Local);
  EXPECT_EQ(BuildMetadata::FromBinary(binary), (engine::DateTime{2025, 6, 1, 12, 0, 0, 0}));
  // Unspecified and universal times read back as stored.
  EXPECT_EQ(BuildMetadata::FromBinary(638843688000000000), (engine::DateTime{2025, 6, 1, 10, 0, 0, 0}));
  // There is no fixture here to restore the clock, so the test does it; otherwise later tests
  // would run with the fixed times.
  engine::WallClock::Reset();
}

}  // namespace
