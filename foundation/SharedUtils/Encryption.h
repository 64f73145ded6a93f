#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Crypto.h"

namespace Tolvane::SharedUtils {

// The data cipher of save slots, "shared.dat", enciphered preference entries and language
// sheets: AES-256, ECB, PKCS7, with the one build key (CipherKey). Deterministic on purpose:
// an enciphered preference key must name the same entry every time. It obfuscates, it does
// not protect; store nothing secret under it. Stateless and thread-safe.
class Encryption final {
 public:
  Encryption() = delete;

  // Base64 of the cipher bytes of the text's UTF-8 bytes.
  static std::string Encrypt(std::string_view text);
  // Inverse of Encrypt. Fails with BadCharacter or BadBase64Padding for text that is not strict
  // Base64, BadLength when the bytes are not whole blocks, BadPadding when the last block does
  // not check out (also what a wrong key gives). The bytes come back as they were enciphered.
  [[nodiscard]] static engine::CryptoResult<std::string> Decrypt(std::string_view cipherText);

  // 16 * (length / 16) + 16 bytes: a whole padding block is added to a multiple of 16.
  static std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes);
  // BadLength or BadPadding as for the text form.
  [[nodiscard]] static engine::CryptoResult<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipherBytes);
};

}  // namespace Tolvane::SharedUtils
