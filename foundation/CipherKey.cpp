/*
 * Converts the key text to bytes at compile time and hands out a view of that one array, so no
 * call copies or computes anything.
 */
#include "foundation/CipherKey.h"

#include <array>
#include <string_view>

#ifndef EMBERWAKE_CIPHER_KEY
#error "EMBERWAKE_CIPHER_KEY must be defined by the build (foundation/CMakeLists.txt)"
#endif

namespace {

constexpr std::string_view KeyText = EMBERWAKE_CIPHER_KEY;
// The closing null is not counted, so 31 or 33 characters stop the build instead of giving a short
// or cut key.
static_assert(KeyText.size() == CipherKey::Size, "EMBERWAKE_CIPHER_KEY must be 32 ASCII characters");

constexpr std::array<uint8_t, CipherKey::Size> KeyBytes() {
  std::array<uint8_t, CipherKey::Size> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(KeyText[i]);
  return bytes;
}

// Constant-initialised, so the cipher can be used from any static initialiser.
constexpr std::array<uint8_t, CipherKey::Size> Key = KeyBytes();

}  // namespace

std::span<const uint8_t, CipherKey::Size> CipherKey::Bytes() { return Key; }
