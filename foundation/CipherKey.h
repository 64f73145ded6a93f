#pragma once

#include <cstdint>
#include <span>

// The key of the data cipher: the UTF-8 bytes of the build setting EMBERWAKE_CIPHER_KEY (32 ASCII
// characters). Enciphered slots, "shared.dat", enciphered preference entries and language
// sheets read back only with the key that wrote them, so the default must stay the text
// shipped builds used. Only the cipher classes read it; never log, show or store it.
class CipherKey final {
 public:
  CipherKey() = delete;

  static constexpr std::size_t Size = 32;

  // Valid for the whole run.
  static std::span<const uint8_t, Size> Bytes();
};
