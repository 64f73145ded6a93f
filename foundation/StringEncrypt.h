#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"

// The older text cipher: the same cipher, key and Base64 form as Tolvane::SharedUtils::Encryption,
// so either reads what the other wrote.
class StringEncrypt final {
 public:
  StringEncrypt() = delete;

  static std::string EncryptData(std::string_view toEncrypt);
  // Fails as Encryption::Decrypt does.
  [[nodiscard]] static engine::CryptoResult<std::string> DecryptData(std::string_view toDecrypt);
};
