/*
 * Wraps the EVP interface of OpenSSL for AES-256 and SHA-256. Both cipher directions run through
 * one routine that checks the lengths, feeds the input and then finishes the padding. The digest
 * functions hash a span in one call or a file block by block, and share one hex formatter.
 * Contexts made here are owned by smart pointers, so an early return still frees them.
 */
#include "engine/platform/Crypto.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include <openssl/evp.h>

namespace engine {

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct DigestContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

using Bytes = std::vector<uint8_t>;

CryptoResult<Bytes> Fail(CryptoError error) { return {std::nullopt, error}; }

CryptoResult<Bytes> RunCipher(std::span<const uint8_t> input, std::span<const uint8_t> key, bool encrypt) {
  if (key.size() != Crypto::KeySize) return Fail(CryptoError::BadKey);
  // Padding always adds at least one byte, so valid cipher text is never empty. Plain text may
  // have any length, including zero.
  if (!encrypt && (input.empty() || input.size() % Crypto::BlockSize != 0)) return Fail(CryptoError::BadLength);
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Fail(CryptoError::Internal);
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    return Fail(CryptoError::Internal);
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  // One spare block leaves room for the padding: 5 input bytes reserve 21, and encryption uses 16
  // of them.
  Bytes out(input.size() + Crypto::BlockSize);
  int written = 0;
  // Empty plain text skips the update; the final step alone then produces one whole block of
  // padding.
  if (!input.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Fail(CryptoError::Internal);
  }
  int last = 0;
  // When decrypting, this step checks and strips the padding, so its failure is reported as
  // BadPadding rather than Internal.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    return Fail(encrypt ? CryptoError::Internal : CryptoError::BadPadding);
  }
  out.resize(static_cast<size_t>(written + last));
  return {std::move(out), CryptoError::None};
}

std::string Hex(const unsigned char* digest, unsigned int size) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0xa7 becomes "a7".
    hex += Digits[digest[i] >> 4];
    hex += Digits[digest[i] & 15];
  }
  return hex;
}

}  // namespace

CryptoResult<Bytes> Crypto::EncryptAes256Ecb(std::span<const uint8_t> plain, std::span<const uint8_t> key) {
  return RunCipher(plain, key, true);
}

CryptoResult<Bytes> Crypto::DecryptAes256Ecb(std::span<const uint8_t> cipher, std::span<const uint8_t> key) {
  return RunCipher(cipher, key, false);
}

std::string Crypto::Sha256Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

std::optional<std::string> Crypto::Sha256FileHex(const std::string& path) { return Sha256FileHex(path, nullptr); }

std::optional<std::string> Crypto::Sha256FileHex(const std::string& path,
                                                 const std::function<void(int64_t hashed)>& hashed) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
    ::close(fd);
    return std::nullopt;
  }
  constexpr size_t BlockBytes = 1 << 20;
  std::vector<unsigned char> block(BlockBytes);
  int64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0) {
      // A signal interrupted the read before any data came; nothing was hashed, so the same read
      // is simply tried again.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    EVP_DigestUpdate(ctx.get(), block.data(), static_cast<size_t>(n));
    total += n;
    // The count is cumulative and runs on the calling thread. An empty file makes no call at all.
    if (hashed) hashed(total);
  }
  ::close(fd);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) return std::nullopt;
  return Hex(digest, size);
}

}  // namespace engine
