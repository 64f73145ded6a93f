#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Reads what BinaryWriter writes, from bytes the caller keeps alive for the reader's life.
// Every read returns nullopt instead of reading past the end or accepting a malformed length;
// a failed read consumes nothing, so the position stays on the value that failed.
class BinaryReader final {
 public:
  explicit BinaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::optional<std::uint8_t> ReadUInt8();
  [[nodiscard]] std::optional<std::int8_t> ReadInt8();
  [[nodiscard]] std::optional<std::uint16_t> ReadUInt16();
  [[nodiscard]] std::optional<std::int16_t> ReadInt16();
  [[nodiscard]] std::optional<std::uint32_t> ReadUInt32();
  [[nodiscard]] std::optional<std::int32_t> ReadInt32();
  [[nodiscard]] std::optional<std::uint64_t> ReadUInt64();
  [[nodiscard]] std::optional<std::int64_t> ReadInt64();
  [[nodiscard]] std::optional<float> ReadFloat();
  [[nodiscard]] std::optional<double> ReadDouble();
  // Any non-zero byte reads true.
  [[nodiscard]] std::optional<bool> ReadBool();
  // At most 5 bytes, the fifth carrying only the top 4 bits; anything longer is malformed.
  [[nodiscard]] std::optional<std::int32_t> Read7BitEncodedInt();
  // Fails on a negative length or one longer than what is left.
  [[nodiscard]] std::optional<std::string> ReadString();
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadBytes(std::size_t count);

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  // Little-endian unsigned of `size` bytes; nullopt when fewer are left.
  std::optional<std::uint64_t> ReadLittleEndian(std::size_t size);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace engine
