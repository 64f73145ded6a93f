/*
 * Checks Base64, AES-256 in ECB mode and SHA-256 against published vectors and against the openssl
 * and sha256sum programs, which must be installed where the tests run. Results carry either a
 * value or a CryptoError, and the tests pin which error belongs to which kind of bad input. The
 * hex helpers turn keys, blocks and digests into bytes and back so that they can be written and
 * compared as text.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::Crypto;
using engine::CryptoError;

// Takes two digits at a time and drops an odd last one, so "abc" gives the single byte ab. Writing
// the condition as i + 1 < size keeps it right for empty text, where size - 1 would wrap around. A
// pair that does not start with a number makes std::stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    // The high half comes first: 8e gives '8' from 8e >> 4 and 'e' from 8e & 15.
    hex += Digits[b >> 4];
    hex += Digits[b & 15];
  }
  return hex;
}

std::vector<uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

// A test key; real keys come from the build configuration.
const std::string KeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(CryptoTest, Base64MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes(plain)), encoded);
    auto decoded = Crypto::Base64Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, ToBytes(plain));
  }
  // The first three bytes split into the six-bit values 62, 63, 62, 63, which are '+' and '/' in
  // the standard alphabet. The URL variant would give '-' and '_' instead, and those are rejected
  // when decoding.
  const std::vector<uint8_t> all = {0xfb, 0xff, 0xbf, 0x00};
  EXPECT_EQ(Crypto::Base64Encode(all), "+/+/AA==");
}

TEST(CryptoTest, Base64RejectsBadTextWithAnError) {
  // A foreign character is reported as such even when the length is wrong too, as in "Zm 9v" with
  // its five characters. Padding errors also cover unused bits that are not zero: 'h' is 33,
  // binary 100001, so "Zh==" leaves a stray 1 behind, while the proper form for that byte is
  // "Zg==".
  const std::pair<const char*, CryptoError> cases[] = {
      {"Zm9v!A==", CryptoError::BadCharacter}, {"Zm 9v", CryptoError::BadCharacter},
      {"Zm9v\n", CryptoError::BadCharacter},   {"Zm-_", CryptoError::BadCharacter},
      {"Zm9", CryptoError::BadBase64Padding},  {"Zg=", CryptoError::BadBase64Padding},
      {"Z===", CryptoError::BadBase64Padding}, {"Zg==Zm9v", CryptoError::BadBase64Padding},
      {"Zm=v", CryptoError::BadBase64Padding}, {"Zh==", CryptoError::BadBase64Padding},
      {"Zm9=", CryptoError::BadBase64Padding}, {"====", CryptoError::BadBase64Padding},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    auto decoded = Crypto::Base64Decode(text);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(decoded.error, error);
  }
}

TEST(CryptoTest, AesFirstBlockMatchesTheStandardVector) {
  // AES-256 known answer: key 00..1f, block 00112233..ff.
  auto cipher = Crypto::EncryptAes256Ecb(FromHex("00112233445566778899aabbccddeeff"), FromHex(KeyHex));
  ASSERT_TRUE(cipher);
  // A text that fills its block exactly gets a whole block of padding after it, hence 32 bytes for
  // 16. In ECB mode blocks are independent, so the first 16 bytes can still be compared with the
  // vector.
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(ToHex(std::span(*cipher).first(16)), "8ea2b7ca516745bfeafc49904b496089");
}

TEST(CryptoTest, AesAgreesWithTheOpenSslCommandLine) {
  struct Case {
    const char* name;
    std::string plain;
    size_t cipherSize;
    size_t base64Size;
  };
  const Case cases[] = {
      {"empty", "", 16, 24},
      {"one block", "0123456789abcdef", 32, 44},
      {"utf-8", "Grüße, 世界 — ünïcödé text over two blocks", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cipher = Crypto::EncryptAes256Ecb(Crypto::Bytes(c.plain), FromHex(KeyHex));
    ASSERT_TRUE(cipher);
    // Padding adds between 1 and 16 bytes: 0 bytes become 16, 15 become 16, and 16 become 32.
    const size_t expectedSize = c.plain.size() / 16 * 16 + 16;
    EXPECT_EQ(cipher->size(), expectedSize);
    // Zero in the table means that no size was written down for this text; the formula above still
    // covers it.
    if (c.cipherSize != 0) {
      EXPECT_EQ(cipher->size(), c.cipherSize);
    }
    const std::string base64 = Crypto::Base64Encode(*cipher);
    if (c.base64Size != 0) {
      EXPECT_EQ(base64.size(), c.base64Size);
      // 16 bytes leave a remainder of 1 when split into threes, which needs "=="; 32 bytes leave
      // 2, which needs a single '='.
      EXPECT_TRUE(base64.ends_with(c.cipherSize == 16 ? "==" : "="));
    }

    // The plain text goes in through standard input. openssl applies the same padding by default,
    // so the outputs must be equal byte for byte.
    auto reference = engine::Process::Run({"openssl", "enc", "-aes-256-ecb", "-K", KeyHex, "-nosalt"}, c.plain);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->exitCode, 0) << reference->errorOutput;
    EXPECT_EQ(ToHex(*cipher), ToHex(ToBytes(reference->output)));

    auto back = Crypto::DecryptAes256Ecb(*cipher, FromHex(KeyHex));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    // Deterministic: the same text gives the same cipher text.
    EXPECT_EQ(*Crypto::EncryptAes256Ecb(Crypto::Bytes(c.plain), FromHex(KeyHex)), *cipher);
  }
}

TEST(CryptoTest, DecryptReportsBadInput) {
  auto cipher = Crypto::EncryptAes256Ecb(Crypto::Bytes("sixteen bytes!!!"), FromHex(KeyHex));
  ASSERT_TRUE(cipher);
  const auto wrongKey = FromHex("ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  // ECB holds no check of the key, so a wrong one is noticed just by the padding it produces. This
  // key and text give bad padding, but another pair could end in valid padding by chance, so
  // changing either may change the result.
  EXPECT_EQ(Crypto::DecryptAes256Ecb(*cipher, wrongKey).error, CryptoError::BadPadding);
  // The first block alone decrypts to text ending in '!', which is no padding.
  EXPECT_EQ(Crypto::DecryptAes256Ecb(std::span(*cipher).first(16), FromHex(KeyHex)).error, CryptoError::BadPadding);
  EXPECT_EQ(Crypto::DecryptAes256Ecb(std::span(*cipher).first(15), FromHex(KeyHex)).error, CryptoError::BadLength);
  // Even an empty text encrypts to one block, so empty cipher text cannot be genuine and counts as
  // a bad length.
  EXPECT_EQ(Crypto::DecryptAes256Ecb({}, FromHex(KeyHex)).error, CryptoError::BadLength);
  EXPECT_EQ(Crypto::EncryptAes256Ecb(Crypto::Bytes("x"), FromHex("0011")).error, CryptoError::BadKey);
}

TEST(CryptoTest, Sha256OfBytesAndOfALargeFile) {
  EXPECT_EQ(Crypto::Sha256Hex(Crypto::Bytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Crypto::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Crypto::Sha256Hex(Crypto::Bytes(std::string(1000000, 'a'))),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

  platformtest::TempFolder dir;
  // Three blocks and a bit, so that the block boundaries are crossed.
  std::vector<uint8_t> data(3 * 1024 * 1024 + 12345);
  // The shifted term changes the pattern every 512 bytes, so neighbouring stretches differ: byte 0
  // is 0 and byte 512 is 1.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  ASSERT_TRUE(engine::Files::WriteAllBytes(dir / "big.bin", data));
  auto reference = engine::Process::Run({"sha256sum", dir / "big.bin"});
  ASSERT_TRUE(reference);
  const auto hex = Crypto::Sha256FileHex(dir / "big.bin");
  ASSERT_TRUE(hex);
  // sha256sum prints the 64 hex digits first and then the file name, which is cut off here.
  EXPECT_EQ(*hex, reference->output.substr(0, 64));
  EXPECT_EQ(*hex, Crypto::Sha256Hex(data));
  EXPECT_FALSE(Crypto::Sha256FileHex(dir / "missing"));
}

}  // namespace
