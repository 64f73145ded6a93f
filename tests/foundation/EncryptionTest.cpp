/*
 * Checks Encrypt and Decrypt in their text and byte forms: output sizes, repeatability, round
 * trips, and the error for each kind of bad input. Text is padded, enciphered in 16-byte blocks
 * and written as base64; Decrypt runs the same path backwards and gives a result that is tested
 * with Ok() before it is dereferenced. KeyHex hands the shared key to OpensslBase64, whose output
 * is the expected value in the known-answer test and the source of one badly padded block. The
 * last test holds StringEncrypt to the same cipher text.
 */
#include "foundation/SharedUtils/Encryption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Crypto.h"
#include "engine/platform/Process.h"
#include "foundation/CipherKey.h"
#include "foundation/StringEncrypt.h"

namespace {

using Tolvane::SharedUtils::Encryption;

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Two lower-case digits per byte, high half first, which is the form openssl's -K takes: 0x5a
// gives 5 and 10, so "5a".
std::string KeyHex() {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : CipherKey::Bytes()) {
    hex += Digits[b >> 4];
    hex += Digits[b & 15];
  }
  return hex;
}

// The system's openssl tool as an independent oracle. The key goes only into the child's
// argument vector; no assertion message ever prints it.
std::string OpensslBase64(std::string_view plain, bool noPadding = false) {
  // -K passes the raw key, so no password is stretched into one, and -A keeps the base64 on a
  // single line, as the comparison with Encrypt needs.
  std::vector<std::string> argv{"openssl", "enc", "-aes-256-ecb", "-K", KeyHex(), "-nosalt", "-base64", "-A"};
  // With -nopad openssl adds no bytes of its own, so the input must already be whole 16-byte
  // blocks.
  if (noPadding) argv.push_back("-nopad");
  auto run = engine::Process::Run(argv, plain);
  if (!run || run->exitCode != 0) {
    // ADD_FAILURE records the failure and carries on; the fatal ASSERT macros cannot be used in a
    // function that returns a value. The caller then gets an empty string.
    ADD_FAILURE() << "openssl enc could not be run";
    return {};
  }
  std::string out = run->output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST(EncryptionTest, EmptyTextIsOneBlock) {
  const std::string cipher = Encryption::Encrypt(std::string_view{});
  // An empty text still becomes one full padding block. 16 bytes make five groups of three and one
  // byte over, so 6 * 4 = 24 characters ending in "==".
  EXPECT_EQ(cipher.size(), 24u);
  EXPECT_EQ(cipher.substr(22), "==");
  EXPECT_NE(cipher[21], '=');
  auto plain = Encryption::Decrypt(cipher);
  ASSERT_TRUE(plain.Ok());
  EXPECT_EQ(*plain, "");
}

TEST(EncryptionTest, SixteenCharactersGiveTwoBlocks) {
  const std::string cipher = Encryption::Encrypt("ABCDEFGHIJKLMNOP");
  // A text that fills its block gets a second block of padding: 32 bytes, 11 base64 groups, 44
  // characters. The last group holds two bytes, hence a single '='.
  EXPECT_EQ(cipher.size(), 44u);
  EXPECT_EQ(cipher.back(), '=');
  EXPECT_NE(cipher[42], '=');
  auto bytes = engine::Crypto::Base64Decode(cipher);
  ASSERT_TRUE(bytes.Ok());
  EXPECT_EQ(bytes->size(), 32u);
}

TEST(EncryptionTest, SameTextSameCipherText) {
  const std::string text = "{\"geo\":120,\"health\":5}";
  EXPECT_EQ(Encryption::Encrypt(text), Encryption::Encrypt(text));
  EXPECT_NE(Encryption::Encrypt(text), Encryption::Encrypt("{\"geo\":121,\"health\":5}"));
}

TEST(EncryptionTest, EqualBlocksGiveEqualCipherBlocks) {
  const std::vector<uint8_t> plain = BytesOf("0123456789abcdef0123456789abcdef");
  const std::vector<uint8_t> cipher = Encryption::Encrypt(plain);
  ASSERT_EQ(cipher.size(), 48u);
  // Blocks are enciphered independently of each other, so the two equal halves match. The third
  // block holds only padding and differs.
  EXPECT_TRUE(std::equal(cipher.begin(), cipher.begin() + 16, cipher.begin() + 16));
  EXPECT_FALSE(std::equal(cipher.begin(), cipher.begin() + 16, cipher.begin() + 32));
}

TEST(EncryptionTest, NonAsciiTextRoundTrips) {
  const std::string text = "Grüße aus Ærø – 世界 🌍 ñ";
  auto plain = Encryption::Decrypt(Encryption::Encrypt(text));
  ASSERT_TRUE(plain.Ok());
  EXPECT_EQ(*plain, text);
}

TEST(EncryptionTest, CipherLengthIsWholeBlocksPlusPadding) {
  // Worked by hand: 16 * (n / 16) + 16.
  const std::vector<std::pair<size_t, size_t>> table{{0, 16},  {1, 16},  {15, 16}, {16, 32}, {17, 32},
                                                     {31, 32}, {32, 48}, {33, 48}, {100, 112}};
  for (const auto& [length, expected] : table) {
    SCOPED_TRACE("input length " + std::to_string(length));
    const std::vector<uint8_t> plain(length, uint8_t(0x5a));
    // The byte overload returns raw blocks without base64. For 15 bytes one padding byte completes
    // the block; for 16 a whole block is added, giving 32.
    const std::vector<uint8_t> cipher = Encryption::Encrypt(plain);
    EXPECT_EQ(cipher.size(), expected);
    auto back = Encryption::Decrypt(cipher);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(*back, plain);
  }
}

TEST(EncryptionTest, MatchesOpensslKnownAnswers) {
  const std::vector<std::string> texts{"", "ABCDEFGHIJKLMNOP", "Grüße – 世界 🌍",
                                       "{\"playerData\":{\"geo\":9999,\"respawnScene\":\"Tutorial_01\"}}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE("text \"" + text + "\"");
    const std::string expected = OpensslBase64(text);
    // Even the empty text yields 24 characters, so an empty value here means that openssl did not
    // run.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Encryption::Encrypt(text), expected);
    // Decrypt reads openssl's text, not Encrypt's, so an error shared by both directions cannot
    // cancel itself out.
    auto plain = Encryption::Decrypt(expected);
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(*plain, text);
  }
}

TEST(EncryptionTest, BadCipherTextIsRefused) {
  const std::string good = Encryption::Encrypt("ABCDEFGHIJKLMNOP");
  struct Case {
    const char* name;
    std::string text;
    engine::CryptoError error;
  };
  // The good text has 44 characters with one '=' at the end, and the cuts count on that. The line
  // break row joins 20 + 1 + 23 and the middle padding row 20 + 2 + 22, so both stay at 44 and
  // only the intended defect shows. Fifteen bytes are valid base64 but no whole block. The empty
  // text decodes to nothing and is a length error, because a real cipher text has at least one
  // block.
  const std::vector<Case> cases{
      {"character outside the alphabet", "*" + good.substr(1), engine::CryptoError::BadCharacter},
      {"line break inside", good.substr(0, 20) + "\n" + good.substr(20, 23), engine::CryptoError::BadCharacter},
      {"url-safe alphabet", "-_-_" + good.substr(4), engine::CryptoError::BadCharacter},
      {"padding in the middle", good.substr(0, 20) + "==" + good.substr(22), engine::CryptoError::BadBase64Padding},
      {"length not a multiple of four", good.substr(0, 43), engine::CryptoError::BadBase64Padding},
      {"bytes not whole blocks", engine::Crypto::Base64Encode(BytesOf("fifteen bytes!!")), engine::CryptoError::BadLength},
      {"no bytes at all", "", engine::CryptoError::BadLength},
      // A block whose last byte (0x41) is no PKCS7 padding, enciphered without padding by openssl.
      {"padding does not check out", OpensslBase64("AAAAAAAAAAAAAAAA", true), engine::CryptoError::BadPadding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto plain = Encryption::Decrypt(c.text);
    EXPECT_FALSE(plain.Ok());
    EXPECT_EQ(plain.error, c.error);
  }
}

TEST(EncryptionTest, BadCipherBytesAreRefused) {
  // Ten bytes encipher to one block of 16; dropping one leaves 15, and the byte overload reports
  // the length before looking at padding.
  std::vector<uint8_t> cipher = Encryption::Encrypt(BytesOf("some bytes"));
  cipher.pop_back();
  auto shortBlock = Encryption::Decrypt(cipher);
  EXPECT_EQ(shortBlock.error, engine::CryptoError::BadLength);
  EXPECT_FALSE(shortBlock.Ok());
}

TEST(StringEncryptTest, SameCipherAsEncryption) {
  const std::vector<std::string> texts{"", "RecPermadeathMode", "Grüße – 世界"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string cipher = StringEncrypt::EncryptData(text);
    EXPECT_EQ(cipher, Encryption::Encrypt(text));
    auto plain = StringEncrypt::DecryptData(Encryption::Encrypt(text));
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(*plain, text);
  }
  // The text has 11 characters, also a wrong length for base64, yet the character error is the one
  // reported.
  EXPECT_EQ(StringEncrypt::DecryptData("not base64!").error, engine::CryptoError::BadCharacter);
}

}  // namespace
