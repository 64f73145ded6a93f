#include "engine/platform/Crypto.h"

#include <array>

namespace engine {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> DecodeTable = MakeDecodeTable();

}  // namespace

// Both directions work on whole groups of three bytes and four characters into storage sized
// once, so a slot of some hundred kilobytes costs one allocation and no per-character appends.
std::string Crypto::Base64Encode(std::span<const uint8_t> bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  const uint8_t* p = bytes.data();
  const size_t whole = bytes.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, o += 4) {
    const uint32_t n = (uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2];
    o[0] = Alphabet[(n >> 18) & 63];
    o[1] = Alphabet[(n >> 12) & 63];
    o[2] = Alphabet[(n >> 6) & 63];
    o[3] = Alphabet[n & 63];
  }
  const size_t rest = bytes.size() - whole;
  if (rest > 0) {
    const uint32_t n = (uint32_t(p[whole]) << 16) | (rest == 2 ? uint32_t(p[whole + 1]) << 8 : 0u);
    o[0] = Alphabet[(n >> 18) & 63];
    o[1] = Alphabet[(n >> 12) & 63];
    if (rest == 2) o[2] = Alphabet[(n >> 6) & 63];
  }
  return out;
}

CryptoResult<std::vector<uint8_t>> Crypto::Base64Decode(std::string_view text) {
  using Result = CryptoResult<std::vector<uint8_t>>;
  // Characters first, so that a stray character is reported as such whatever the length.
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      ++padding;
      continue;
    }
    if (DecodeTable[static_cast<unsigned char>(c)] < 0) return Result{std::nullopt, CryptoError::BadCharacter};
    if (padding > 0) return Result{std::nullopt, CryptoError::BadBase64Padding};  // data after "="
  }
  if (text.size() % 4 != 0 || padding > 2) return Result{std::nullopt, CryptoError::BadBase64Padding};

  std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
  uint8_t* o = out.data();
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  auto value = [](unsigned char c) { return c == '=' ? 0u : static_cast<uint32_t>(DecodeTable[c]); };
  const size_t groups = text.size() / 4;
  const size_t full = padding > 0 ? groups - 1 : groups;
  for (size_t g = 0; g < full; ++g, t += 4, o += 3) {
    const uint32_t n = (uint32_t(DecodeTable[t[0]]) << 18) | (uint32_t(DecodeTable[t[1]]) << 12) |
                       (uint32_t(DecodeTable[t[2]]) << 6) | uint32_t(DecodeTable[t[3]]);
    o[0] = static_cast<uint8_t>(n >> 16);
    o[1] = static_cast<uint8_t>(n >> 8);
    o[2] = static_cast<uint8_t>(n);
  }
  if (full < groups) {
    const uint32_t n = (value(t[0]) << 18) | (value(t[1]) << 12) | (value(t[2]) << 6) | value(t[3]);
    // Bits that the padding says are unused must be zero, or two texts would decode alike.
    if ((padding == 1 && (n & 0xFF) != 0) || (padding == 2 && (n & 0xFFFF) != 0)) {
      return Result{std::nullopt, CryptoError::BadBase64Padding};
    }
    o[0] = static_cast<uint8_t>(n >> 16);
    if (padding < 2) o[1] = static_cast<uint8_t>(n >> 8);
  }
  return Result{std::move(out), CryptoError::None};
}

}  // namespace engine
