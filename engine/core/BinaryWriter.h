#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Appends little-endian values to a byte buffer it owns. Strings are UTF-8 bytes after their
// byte count in 7-bit groups (low group first, high bit set on all but the last byte), the
// layout stored files use.
class BinaryWriter final {
 public:
  void WriteUInt8(std::uint8_t v) { bytes_.push_back(v); }
  void WriteInt8(std::int8_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void WriteUInt16(std::uint16_t v);
  void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
  void WriteUInt32(std::uint32_t v);
  void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
  void WriteUInt64(std::uint64_t v);
  void WriteInt64(std::int64_t v) { WriteUInt64(static_cast<std::uint64_t>(v)); }
  void WriteFloat(float v);
  void WriteDouble(double v);
  // One byte: 1 or 0.
  void WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }
  // 1 to 5 bytes; a negative value takes all 5 (it is written as its 32-bit pattern).
  void Write7BitEncodedInt(std::int32_t v);
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::uint8_t> data);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // Hands the buffer over and leaves the writer empty.
  std::vector<std::uint8_t> Take();

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
