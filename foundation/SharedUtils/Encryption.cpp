#include "foundation/SharedUtils/Encryption.h"

#include <stdexcept>

#include "foundation/CipherKey.h"

namespace Tolvane::SharedUtils {

namespace {

std::span<const uint8_t> KeyArray() { return CipherKey::Bytes(); }

}  // namespace

std::vector<uint8_t> Encryption::Encrypt(std::span<const uint8_t> bytes) {
  auto result = engine::Crypto::EncryptAes256Ecb(bytes, KeyArray());
  // The key length is checked when the build is configured, so only the cipher library
  // itself can fail here; no input can cause it.
  if (!result) throw std::runtime_error("the cipher library failed to encipher");
  return std::move(*result.value);
}

engine::CryptoResult<std::vector<uint8_t>> Encryption::Decrypt(std::span<const uint8_t> cipherBytes) {
  return engine::Crypto::DecryptAes256Ecb(cipherBytes, KeyArray());
}

std::string Encryption::Encrypt(std::string_view text) {
  // The text's own bytes, without a copy: a save slot runs to some hundred kilobytes.
  return engine::Crypto::Base64Encode(Encrypt(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

engine::CryptoResult<std::string> Encryption::Decrypt(std::string_view cipherText) {
  auto bytes = engine::Crypto::Base64Decode(cipherText);
  if (!bytes) return {std::nullopt, bytes.error};
  auto plain = Decrypt(std::span<const uint8_t>(*bytes.value));
  if (!plain) return {std::nullopt, plain.error};
  return {std::string(plain.value->begin(), plain.value->end()), engine::CryptoError::None};
}

}  // namespace Tolvane::SharedUtils
