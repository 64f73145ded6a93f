/*
 * Pins the byte layout of a stream that carries one string, and what its reader accepts and
 * refuses. Small helpers and hand-written constants put the streams together, so the writer is
 * compared with bytes it did not produce itself. A stream is a header naming a root object id,
 * then records with ids of their own, then the end byte 0x0B; the reader answers with the text of
 * the string whose id is the root id. Broken and cut streams must fail to read.
 */
#include "persistence/Stores/NrbfStringStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Record type 0x00, then four little-endian int32 values: root id 1, header id -1, major version 1
// and minor version 0, which makes 1 + 4 * 4 = 17 bytes.
const Bytes HeaderBytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes StringRecordStart = {0x06, 0x01, 0x00, 0x00, 0x00};

// An inner list such as {0x0B} becomes a vector holding that one byte, not a vector of eleven
// zeros, because the initializer-list constructor is preferred over the size constructor.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Ascii(const std::string& text) { return {text.begin(), text.end()}; }

// Little-endian int32.
Bytes Int32(int32_t v) {
  // Shifting the unsigned pattern gives -1 as FF FF FF FF. The casts make the narrowing explicit,
  // which the brace list requires.
  const auto u = static_cast<uint32_t>(v);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

Bytes Header(int32_t rootId, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0) {
  return Concat({{0x00}, Int32(rootId), Int32(headerId), Int32(major), Int32(minor)});
}

// The length field is passed in as bytes and not derived from the text, so a case can use a longer
// form of the same length.
Bytes StringRecord(int32_t id, const Bytes& length, const std::string& text) {
  return Concat({{0x06}, Int32(id), length, Ascii(text)});
}

struct LengthCase {
  std::size_t length;
  Bytes field;  // the 7-bit length, worked out by hand
};

class NrbfLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(NrbfLengthTest, WritesHeaderLengthAndEnd) {
  const LengthCase& c = GetParam();
  const std::string text(c.length, 'Q');
  const Bytes written = NrbfStringStream::Write(text);

  const Bytes expected = Concat({HeaderBytes, StringRecordStart, c.field, Ascii(text), {0x0B}});
  // 17 header bytes, 5 bytes of record type and id and 1 end byte make the fixed 23.
  ASSERT_EQ(written.size(), 23 + c.field.size() + c.length);
  EXPECT_EQ(written, expected);

  const auto read = NrbfStringStream::Read(written);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(*read.text, text);
}

// The lengths sit on both sides of the points where the field grows to two, three and four bytes,
// since one byte carries seven bits. For 200, the low seven bits are 72 (0x48), which with the
// continuation bit 0x80 gives 0xC8, and 200 >> 7 leaves 0x01.
INSTANTIATE_TEST_SUITE_P(Lengths, NrbfLengthTest,
                         ::testing::Values(LengthCase{0, {0x00}}, LengthCase{1, {0x01}}, LengthCase{127, {0x7F}},
                                           LengthCase{128, {0x80, 0x01}}, LengthCase{200, {0xC8, 0x01}},
                                           LengthCase{16383, {0xFF, 0x7F}}, LengthCase{16384, {0x80, 0x80, 0x01}},
                                           LengthCase{2097151, {0xFF, 0xFF, 0x7F}},
                                           LengthCase{2097152, {0x80, 0x80, 0x80, 0x01}}));

TEST(NrbfStringStreamTest, TwoHundredCharactersMakeA225ByteStream) {
  const Bytes written = NrbfStringStream::Write(std::string(200, 'A'));
  ASSERT_EQ(written.size(), 225u);
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 17), HeaderBytes);
  EXPECT_EQ(Bytes(written.begin() + 17, written.begin() + 22), StringRecordStart);
  EXPECT_EQ(written[22], 0xC8);
  EXPECT_EQ(written[23], 0x01);
  EXPECT_EQ(written[24], 'A');
  EXPECT_EQ(written.back(), 0x0B);
}

// Streams another writer of the format may produce: all decode to the root string.
struct AcceptedCase {
  // Used as the test name suffix, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  Bytes stream;
  std::string root;
};

class NrbfAcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(NrbfAcceptedTest, ReadsTheRootString) {
  const auto read = NrbfStringStream::Read(GetParam().stream);
  ASSERT_TRUE(read.Ok()) << NrbfStringStream::Describe(read.error);
  EXPECT_EQ(*read.text, GetParam().root);
}

// The root is found by id and not by position: RootAfterAnotherString names id 2 in its header, so
// "x" under id 1 is passed over. Reading stops at 0x0B, so the bytes 0x99 0x00 behind it do not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfAcceptedTest,
    ::testing::Values(
        AcceptedCase{"OtherRootId", Concat({Header(7), StringRecord(7, {0x03}, "abc"), {0x0B}}), "abc"},
        AcceptedCase{"HeaderIdZero", Concat({Header(1, 0), StringRecord(1, {0x02}, "hi"), {0x0B}}), "hi"},
        // Non-minimal length: 0x82 0x00 is 2 with a redundant continuation byte.
        AcceptedCase{"LongLengthForm", Concat({Header(1), StringRecord(1, {0x82, 0x00}, "hi"), {0x0B}}), "hi"},
        AcceptedCase{"RootAfterAnotherString",
                     Concat({Header(2), StringRecord(1, {0x01}, "x"), StringRecord(2, {0x03}, "yes"), {0x0B}}), "yes"},
        AcceptedCase{"RootBeforeAnotherString",
                     Concat({Header(1), StringRecord(1, {0x03}, "yes"), StringRecord(2, {0x01}, "x"), {0x0B}}), "yes"},
        AcceptedCase{"BytesAfterTheEndRecord", Concat({Header(1), StringRecord(1, {0x02}, "ok"), {0x0B, 0x99, 0x00}}),
                     "ok"}),
    [](const ::testing::TestParamInfo<AcceptedCase>& info) { return std::string(info.param.name); });

struct RejectedCase {
  const char* name;
  Bytes stream;
  NrbfError error;
};

class NrbfRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(NrbfRejectedTest, Fails) {
  const auto read = NrbfStringStream::Read(GetParam().stream);
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(read.error, GetParam().error);
}

// Takes 26 bytes: header 0 to 16, record type 17, object id 18 to 21, length 22, text 23 and 24,
// end byte 25. The cut cases rely on these offsets. It must stay below the constants it copies, as
// namespace-scope objects in a file are initialised in order of definition.
const Bytes Good = Concat({HeaderBytes, StringRecordStart, {0x02}, Ascii("ok"), {0x0B}});

// Running out of bytes and finding bad bytes are separate errors. Two length bytes that both
// announce another, with nothing behind them, are Truncated, while five such bytes are BadLength
// because a 32-bit length has no sixth byte. An end record straight after the header is
// RootNotString, but a bare header is Truncated.
INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfRejectedTest,
    ::testing::Values(
        RejectedCase{"Empty", {}, NrbfError::NoHeader},
        RejectedCase{"PlainJson", Ascii("{\"a\":1}"), NrbfError::NoHeader},
        RejectedCase{"StartsWithStringRecord", Concat({StringRecordStart, {0x02}, Ascii("ok"), {0x0B}}),
                     NrbfError::NoHeader},
        RejectedCase{"HeaderCut", Bytes(Good.begin(), Good.begin() + 10), NrbfError::Truncated},
        RejectedCase{"HeaderOnly", HeaderBytes, NrbfError::Truncated},
        RejectedCase{"ObjectIdCut", Bytes(Good.begin(), Good.begin() + 20), NrbfError::Truncated},
        RejectedCase{"LengthMissing", Bytes(Good.begin(), Good.begin() + 22), NrbfError::Truncated},
        RejectedCase{"ValueCut", Bytes(Good.begin(), Good.begin() + 24), NrbfError::Truncated},
        RejectedCase{"EndRecordMissing", Bytes(Good.begin(), Good.end() - 1), NrbfError::Truncated},
        RejectedCase{"LengthCutInside", Concat({HeaderBytes, StringRecordStart, {0x80, 0x80}}), NrbfError::Truncated},
        RejectedCase{"LengthOfSixBytes",
                     Concat({HeaderBytes, StringRecordStart, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, {0x0B}}),
                     NrbfError::BadLength},
        // 0xFF 0xFF 0xFF 0xFF 0x0F is the 32-bit pattern of -1.
        RejectedCase{"NegativeLength", Concat({HeaderBytes, StringRecordStart, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, {0x0B}}),
                     NrbfError::BadLength},
        RejectedCase{"VersionTwo", Concat({Header(1, -1, 2, 0), StringRecord(1, {0x02}, "ok"), {0x0B}}),
                     NrbfError::UnsupportedVersion},
        RejectedCase{"MinorVersionOne", Concat({Header(1, -1, 1, 1), StringRecord(1, {0x02}, "ok"), {0x0B}}),
                     NrbfError::UnsupportedVersion},
        // An object-null record (0x0A) as the root object.
        RejectedCase{"NullRoot", Concat({HeaderBytes, {0x0A}, {0x0B}}), NrbfError::UnsupportedRecord},
        // A class record (0x04, system class with members) where the string should be.
        RejectedCase{"ClassRoot", Concat({HeaderBytes, {0x04}, Int32(1), {0x01, 'C'}, Int32(0), {0x0B}}),
                     NrbfError::UnsupportedRecord},
        RejectedCase{"NoRecords", Concat({HeaderBytes, {0x0B}}), NrbfError::RootNotString},
        RejectedCase{"RootIdNotPresent", Concat({Header(2), StringRecord(1, {0x02}, "ok"), {0x0B}}),
                     NrbfError::RootNotString},
        RejectedCase{"DuplicateId",
                     Concat({HeaderBytes, StringRecord(1, {0x01}, "a"), StringRecord(1, {0x01}, "b"), {0x0B}}),
                     NrbfError::DuplicateId}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

TEST(NrbfStringStreamTest, EveryCutOfAValidStreamFails) {
  const Bytes stream = NrbfStringStream::Write("a text long enough to have a few bytes");
  // The bound leaves out the full length, the one prefix that must read.
  for (std::size_t cut = 0; cut < stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(NrbfStringStream::Read(std::span(stream.data(), cut)).Ok());
  }
}

}  // namespace
