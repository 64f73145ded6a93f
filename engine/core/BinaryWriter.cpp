/*
 * Appends each value to one growing buffer, low byte first, with floats going through the integer
 * writers as their bit patterns. Nothing marks a value's type or the length of raw bytes, so a
 * reader must know the layout.
 */
#include "engine/core/BinaryWriter.h"

#include <bit>
#include <utility>

namespace engine {

void BinaryWriter::WriteUInt16(std::uint16_t v) {
  bytes_.push_back(static_cast<std::uint8_t>(v));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void BinaryWriter::WriteUInt32(std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void BinaryWriter::WriteUInt64(std::uint64_t v) {
  for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void BinaryWriter::WriteFloat(float v) { WriteUInt32(std::bit_cast<std::uint32_t>(v)); }

void BinaryWriter::WriteDouble(double v) { WriteUInt64(std::bit_cast<std::uint64_t>(v)); }

void BinaryWriter::Write7BitEncodedInt(std::int32_t v) {
  // Unsigned, so that the shift brings in zeros and the loop ends for negative values too: -1 is
  // written as FF FF FF FF 0F.
  auto rest = static_cast<std::uint32_t>(v);
  while (rest >= 0x80) {
    // The cast keeps the low 8 bits: 300 (0x12C) writes AC, then 02.
    bytes_.push_back(static_cast<std::uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::WriteString(std::string_view text) {
  Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

std::vector<std::uint8_t> BinaryWriter::Take() { return std::exchange(bytes_, {}); }

}  // namespace engine
