#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CryptoError {
  None,
  BadKey,         // the key is not 32 bytes
  BadLength,      // cipher text not a whole number of 16-byte blocks
  BadPadding,     // padding does not check out (also the usual sign of a wrong key)
  BadCharacter,   // a character outside the Base64 alphabet
  BadBase64Padding,
  Internal,       // the cipher library failed
};

template <class T>
struct CryptoResult {
  std::optional<T> value;
  CryptoError error = CryptoError::None;

  bool Ok() const { return value.has_value(); }
  explicit operator bool() const { return Ok(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

// Ciphers, digests and Base64. Stateless and thread-safe. The cipher key always comes from
// the caller (a build setting); nothing here stores, logs or shows it.
class Crypto final {
 public:
  Crypto() = delete;

  static constexpr size_t KeySize = 32;
  static constexpr size_t BlockSize = 16;

  // AES-256 in ECB mode with PKCS7 padding: the output is the input length rounded down to
  // 16 plus 16. Deterministic: equal plain texts give equal cipher texts.
  [[nodiscard]] static CryptoResult<std::vector<uint8_t>> EncryptAes256Ecb(std::span<const uint8_t> plain,
                                                                          std::span<const uint8_t> key);
  [[nodiscard]] static CryptoResult<std::vector<uint8_t>> DecryptAes256Ecb(std::span<const uint8_t> cipher,
                                                                          std::span<const uint8_t> key);

  // Standard alphabet with "=" padding, no line breaks.
  static std::string Base64Encode(std::span<const uint8_t> bytes);
  // Strict: the length must be a multiple of 4, "=" only as one or two final characters, no
  // white space, and the unused bits of the last character must be zero.
  [[nodiscard]] static CryptoResult<std::vector<uint8_t>> Base64Decode(std::string_view text);

  // SHA-256 as 64 lower-case hex digits.
  static std::string Sha256Hex(std::span<const uint8_t> bytes);
  // Reads the file in 1 MiB blocks; none when it cannot be read.
  [[nodiscard]] static std::optional<std::string> Sha256FileHex(const std::string& path);
  // The same, telling `hashed` the bytes read so far after each block.
  [[nodiscard]] static std::optional<std::string> Sha256FileHex(const std::string& path,
                                                                const std::function<void(int64_t hashed)>& hashed);

  static std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace engine
