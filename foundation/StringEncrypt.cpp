#include "foundation/StringEncrypt.h"

#include "foundation/SharedUtils/Encryption.h"

// One key setting serves both classes: a copy of the key here could drift from the other.
std::string StringEncrypt::EncryptData(std::string_view toEncrypt) {
  return Tolvane::SharedUtils::Encryption::Encrypt(toEncrypt);
}

engine::CryptoResult<std::string> StringEncrypt::DecryptData(std::string_view toDecrypt) {
  return Tolvane::SharedUtils::Encryption::Decrypt(toDecrypt);
}
