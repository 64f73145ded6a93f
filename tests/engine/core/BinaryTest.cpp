/*
 * Pins the byte format that BinaryWriter produces and BinaryReader consumes: little-endian
 * numbers, strings behind a 7-bit encoded byte length, and the handling of damaged input. Tests
 * compare the written bytes exactly, then read them back in the order of writing, because the
 * format holds no type tags. A read that cannot be completed returns an empty optional, and the
 * truncation cases show the position staying where it was.
 */
#include "engine/core/BinaryReader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/BinaryWriter.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The prefix holds seven bits per byte, lowest group first, and the top bit is set on each byte
// but the last. For 300 the low group is 0x2C, stored as 0x2C | 0x80 = 0xAC, and 300 >> 7 = 2
// follows as 0x02.
TEST(BinaryTest, StringLengthPrefixBytes) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // 128 = 0b1_0000000 -> 0x80 0x01; 300 = 0b10_0101100 -> 0xAC 0x02; 16384 = 2^14 -> 0x80 0x80 0x01.
  const std::vector<Case> cases = {
      {0, {0x00}}, {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    BinaryWriter w;
    const std::string text(c.length, 'a');
    w.WriteString(text);
    const Bytes& bytes = w.Bytes();
    // The size must be asserted first, or the prefix slice below could run past the end of a short
    // buffer.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadString(), text);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(BinaryTest, LittleEndianLayout) {
  BinaryWriter w;
  w.WriteInt32(0x01020304);
  w.WriteUInt16(0xBEEF);
  // Stored as two's complement 0xFFFE, so the low byte 0xFE comes first.
  w.WriteInt16(-2);
  w.WriteFloat(1.0f);      // 0x3F800000
  w.WriteDouble(-2.0);     // 0xC000000000000000
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteInt64(-1);
  w.WriteString("hé");     // 3 UTF-8 bytes
  const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0xEF, 0xBE, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                          0, 0, 0, 0, 0, 0, 0x00, 0xC0, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0x03, 'h', 0xC3, 0xA9};
  EXPECT_EQ(w.Bytes(), expected);

  BinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadInt32(), 0x01020304);
  EXPECT_EQ(r.ReadUInt16(), 0xBEEF);
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadFloat(), 1.0f);
  EXPECT_EQ(r.ReadDouble(), -2.0);
  EXPECT_EQ(r.ReadBool(), true);
  EXPECT_EQ(r.ReadBool(), false);
  EXPECT_EQ(r.ReadInt64(), -1);
  EXPECT_EQ(r.ReadString(), "hé");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadUInt8(), std::nullopt);
}

TEST(BinaryTest, SevenBitIntegers) {
  struct Case {
    std::int32_t value;
    Bytes bytes;
  };
  // Values are encoded by their 32-bit pattern. Four groups of seven cover 28 bits; the four left
  // over are 0111 for the largest integer, giving 0x07, and 1111 for -1, giving 0x0F.
  const std::vector<Case> cases = {
      {0, {0x00}},
      {2147483647, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BinaryWriter w;
    w.Write7BitEncodedInt(c.value);
    EXPECT_EQ(w.Bytes(), c.bytes);
    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.Read7BitEncodedInt(), c.value);
  }
  // Five groups are enough for 32 bits, so a fifth byte that still announces another one is
  // refused.
  const Bytes tooLong = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  EXPECT_EQ(BinaryReader(tooLong).Read7BitEncodedInt(), std::nullopt);
  // The fifth byte has room for only four value bits. 0x1F sets one more, which would be bit 32.
  const Bytes overflow = {0xFF, 0xFF, 0xFF, 0xFF, 0x1F};
  EXPECT_EQ(BinaryReader(overflow).Read7BitEncodedInt(), std::nullopt);
}

TEST(BinaryTest, TruncatedReadsFailWithoutMoving) {
  const Bytes three = {1, 2, 3};
  BinaryReader r(three);
  EXPECT_EQ(r.ReadInt32(), std::nullopt);
  EXPECT_EQ(r.Position(), 0u);
  EXPECT_EQ(r.ReadDouble(), std::nullopt);
  // The failed reads consumed nothing, so this one starts at the first byte: 1 and 2 give 0x0201.
  // The single byte left is too short for another 16-bit read but still available to ReadUInt8.
  EXPECT_EQ(r.ReadUInt16(), 0x0201);
  EXPECT_EQ(r.ReadUInt16(), std::nullopt);
  EXPECT_EQ(r.ReadUInt8(), 3);
  EXPECT_EQ(r.ReadBool(), std::nullopt);

  // A string whose length says 5 but only 2 bytes follow.
  const Bytes shortString = {0x05, 'a', 'b'};
  BinaryReader s(shortString);
  EXPECT_EQ(s.ReadString(), std::nullopt);
  // The length byte had to be read before the shortage could show, yet the read is undone as a
  // whole and the same byte comes back as 5.
  EXPECT_EQ(s.Position(), 0u);
  EXPECT_EQ(s.ReadUInt8(), 5);

  // A length prefix cut off in the middle, and a negative length.
  const Bytes cutPrefix = {0x80};
  EXPECT_EQ(BinaryReader(cutPrefix).ReadString(), std::nullopt);
  // The first five bytes decode to -1, which must be refused and not taken as a huge unsigned
  // size.
  const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'x'};
  EXPECT_EQ(BinaryReader(negative).ReadString(), std::nullopt);
  EXPECT_EQ(BinaryReader(Bytes{}).ReadString(), std::nullopt);
  BinaryReader b(three);
  // There is no partial result: asking for 4 of 3 bytes fails, and the next call still finds all
  // three.
  EXPECT_EQ(b.ReadBytes(4), std::nullopt);
  EXPECT_EQ(b.ReadBytes(3), three);
}

TEST(BinaryTest, TakeEmptiesTheWriter) {
  BinaryWriter w;
  w.WriteUInt8(9);
  // Take moves the content out and leaves a writer that is empty but can be used again.
  const Bytes taken = w.Take();
  EXPECT_EQ(taken, Bytes{9});
  EXPECT_TRUE(w.Bytes().empty());
  w.WriteBytes(taken);
  EXPECT_EQ(w.Bytes(), Bytes{9});
}

}  // namespace
}  // namespace engine
