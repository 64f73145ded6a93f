#include "engine/platform/Crypto.h"

#include <array>
#include <cstring>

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

// The two characters of every 12-bit value, so a group of three bytes takes two look-ups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> table{};
  for (int i = 0; i < 4096; ++i) table[size_t(i)] = {Alphabet[i >> 6], Alphabet[i & 63]};
  return table;
}

constexpr std::array<std::array<char, 2>, 4096> PairTable = MakePairTable();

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
    std::memcpy(o, PairTable[n >> 12].data(), 2);
    std::memcpy(o + 2, PairTable[n & 4095].data(), 2);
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
  // Shape first: a length of whole groups with at most two "=" at the very end. Anything else
  // (or a stray character met while decoding) goes to the character check below, so that a
  // stray character is reported as such whatever the length.
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const bool shaped = text.size() % 4 == 0;
  std::vector<uint8_t> out;
  if (shaped) {
    out.resize(text.size() / 4 * 3 - padding);
    uint8_t* o = out.data();
    const size_t groups = text.size() / 4;
    const size_t full = padding > 0 ? groups - 1 : groups;
    int bad = 0;  // any table entry below zero sets the sign bit
    for (size_t g = 0; g < full; ++g, t += 4, o += 3) {
      const int a = DecodeTable[t[0]], b = DecodeTable[t[1]], c = DecodeTable[t[2]], d = DecodeTable[t[3]];
      bad |= a | b | c | d;
      const uint32_t n = (uint32_t(a & 63) << 18) | (uint32_t(b & 63) << 12) | (uint32_t(c & 63) << 6) | uint32_t(d & 63);
      o[0] = static_cast<uint8_t>(n >> 16);
      o[1] = static_cast<uint8_t>(n >> 8);
      o[2] = static_cast<uint8_t>(n);
    }
    if (full < groups) {
      const int a = DecodeTable[t[0]], b = DecodeTable[t[1]];
      const int c = padding == 2 ? 0 : DecodeTable[t[2]];
      bad |= a | b | c;
      const uint32_t n = (uint32_t(a & 63) << 18) | (uint32_t(b & 63) << 12) | (uint32_t(c & 63) << 6);
      // Bits that the padding says are unused must be zero, or two texts would decode alike.
      if (bad >= 0 && ((padding == 1 && (n & 0xFF) != 0) || (padding == 2 && (n & 0xFFFF) != 0))) {
        return Result{std::nullopt, CryptoError::BadBase64Padding};
      }
      o[0] = static_cast<uint8_t>(n >> 16);
      if (padding < 2) o[1] = static_cast<uint8_t>(n >> 8);
    }
    if (bad >= 0) return Result{std::move(out), CryptoError::None};
  }
  // Not valid: find out why, in the order the errors are promised.
  size_t seen = 0;
  for (const char c : text) {
    if (c == '=') {
      ++seen;
      continue;
    }
    if (DecodeTable[static_cast<unsigned char>(c)] < 0) return Result{std::nullopt, CryptoError::BadCharacter};
    if (seen > 0) return Result{std::nullopt, CryptoError::BadBase64Padding};  // data after "="
  }
  return Result{std::nullopt, CryptoError::BadBase64Padding};
}

}  // namespace engine
