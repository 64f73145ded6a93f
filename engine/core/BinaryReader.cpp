/*
 * Decodes fixed-width numbers, length-prefixed strings and raw bytes from a borrowed span by
 * moving one shared cursor. The fixed-width reads go through ReadLittleEndian, which checks the
 * remaining length before it touches a byte; the typed methods then narrow or reinterpret its
 * 64-bit result. The values carry no type tag, so the calls must follow the order in which the
 * data was written.
 */
#include "engine/core/BinaryReader.h"

#include <bit>

namespace engine {

std::optional<std::uint64_t> BinaryReader::ReadLittleEndian(std::size_t size) {
  if (Remaining() < size) return std::nullopt;
  std::uint64_t v = 0;
  // The cast to 64 bits comes before the shift, since a byte promotes to int and shifting that by
  // 32 or more is undefined. The bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234, whatever the host's
  // byte order.
  for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
  position_ += size;
  return v;
}

std::optional<std::uint8_t> BinaryReader::ReadUInt8() {
  const auto v = ReadLittleEndian(1);
  if (!v) return std::nullopt;
  return static_cast<std::uint8_t>(*v);
}

std::optional<std::int8_t> BinaryReader::ReadInt8() {
  const auto v = ReadLittleEndian(1);
  if (!v) return std::nullopt;
  // The unsigned cast keeps the low 8 bits and the signed one reads them as two's complement: 0xFF
  // becomes -1, not 255.
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(*v));
}

std::optional<std::uint16_t> BinaryReader::ReadUInt16() {
  const auto v = ReadLittleEndian(2);
  if (!v) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}

std::optional<std::int16_t> BinaryReader::ReadInt16() {
  const auto v = ReadLittleEndian(2);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(*v));
}

std::optional<std::uint32_t> BinaryReader::ReadUInt32() {
  const auto v = ReadLittleEndian(4);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

std::optional<std::int32_t> BinaryReader::ReadInt32() {
  const auto v = ReadLittleEndian(4);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

std::optional<std::uint64_t> BinaryReader::ReadUInt64() { return ReadLittleEndian(8); }

std::optional<std::int64_t> BinaryReader::ReadInt64() {
  const auto v = ReadLittleEndian(8);
  if (!v) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

std::optional<float> BinaryReader::ReadFloat() {
  const auto v = ReadUInt32();
  if (!v) return std::nullopt;
  // The bits are reused, not converted: 0x3F800000 reads 1.0f.
  return std::bit_cast<float>(*v);
}

std::optional<double> BinaryReader::ReadDouble() {
  const auto v = ReadUInt64();
  if (!v) return std::nullopt;
  return std::bit_cast<double>(*v);
}

std::optional<bool> BinaryReader::ReadBool() {
  const auto v = ReadUInt8();
  if (!v) return std::nullopt;
  return *v != 0;
}

std::optional<std::int32_t> BinaryReader::Read7BitEncodedInt() {
  std::uint32_t result = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    // Bytes are peeked at ahead of the cursor, which moves only once the last group is found.
    if (position_ + i >= bytes_.size()) return std::nullopt;
    const std::uint8_t b = bytes_[position_ + i];
    // Four groups fill bits 0 to 27, leaving room for 4 more. The test also refuses a continuation
    // bit here, so a sixth byte is never asked for.
    if (i == 4 && b > 0x0F) return std::nullopt;  // would overflow 32 bits
    // Low group first: AC 02 gives 0x2C | 0x02 << 7 = 300.
    result |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) {
      position_ += i + 1;
      return static_cast<std::int32_t>(result);
    }
  }
  return std::nullopt;
}

std::optional<std::string> BinaryReader::ReadString() {
  // Reading the length moves the cursor before the length can be judged, so the start is kept to
  // undo that.
  const std::size_t start = position_;
  const auto length = Read7BitEncodedInt();
  if (!length || *length < 0 || static_cast<std::size_t>(*length) > Remaining()) {
    position_ = start;
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<std::size_t>(*length));
  position_ += static_cast<std::size_t>(*length);
  return text;
}

std::optional<std::vector<std::uint8_t>> BinaryReader::ReadBytes(std::size_t count) {
  // Comparing with the remainder cannot wrap for a huge count, as position_ + count could.
  if (Remaining() < count) return std::nullopt;
  std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                                bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
  position_ += count;
  return out;
}

}  // namespace engine
