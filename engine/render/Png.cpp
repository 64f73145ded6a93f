/*
 * Converts between PNG files in memory and RGBA8 pixels through libpng's simplified API. Decoding
 * runs from cheap to costly: the header is read by hand, the declared size is tested, libpng opens
 * the data, and only then is the pixel buffer allocated and filled. Encoding checks its input,
 * asks libpng for the size and then writes. When either fails it returns nothing and puts a
 * message in the caller's string, if one was given.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>

#include "engine/core/Format.h"

namespace engine {

namespace {

// libpng's simplified reader: it reads the header first and decodes only on finish, which is
// where the size check sits. It reports errors through the image's message, never longjmp
// into our frames.
struct ImageGuard {
  png_image image{};
  ImageGuard() {
    // libpng expects the struct zeroed, which the initialiser above does, and the version set
    // before the first call.
    image.version = PNG_IMAGE_VERSION;
  }
  // Covers each early return. A copy of the struct would free the same libpng state twice, hence
  // the deleted copy operations.
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
};

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

// The 24 bytes are 8 of signature, 4 of length, 4 of type and two 4-byte sides, so the reads at 16
// and 20 stay in range.
std::optional<std::pair<int, int>> PeekPngSize(std::span<const uint8_t> bytes) {
  // Signature, IHDR length and type, then width and height big-endian.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  // Bytes 0, 0, 1, 0 give 256. Each is widened to unsigned first, so the shift by 24 cannot reach
  // an int's sign bit.
  auto be32 = [&](size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
  };
  const uint32_t w = be32(16), h = be32(20);
  // Larger values would not fit the int result. Zero passes here and is turned down by
  // DecodePngImage.
  if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
  return std::pair<int, int>(int(w), int(h));
}

std::optional<PngImage> DecodePngImage(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    SetError(error, "empty PNG data");
    return std::nullopt;
  }
  // Our own header read first: libpng's header reader would accept sides up to its own,
  // much larger, limit.
  const auto declared = PeekPngSize(bytes);
  if (!declared) {
    SetError(error, "not a PNG file (bad signature or header)");
    return std::nullopt;
  }
  // With both sides at the limit the buffer is 8192 * 8192 * 4 = 268435456 bytes, the most a
  // decode allocates for pixels.
  if (declared->first <= 0 || declared->second <= 0 || declared->first > kMaxPngSide ||
      declared->second > kMaxPngSide) {
    SetError(error, engine::Format("PNG declares {0}x{1} pixels; the limit is {2} a side", declared->first,
                                   declared->second, kMaxPngSide));
    return std::nullopt;
  }
  ImageGuard guard;
  png_image& image = guard.image;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    SetError(error, engine::Format("truncated or corrupt PNG: {0}", image.message));
    return std::nullopt;
  }
  // The buffer is sized from libpng's numbers, so they have to be the ones that passed the limit.
  if (int(image.width) != declared->first || int(image.height) != declared->second) {
    SetError(error, "truncated or corrupt PNG: the header disagrees with itself");
    return std::nullopt;
  }
  // Comes before the size and stride macros, which work out the channel count from it. A 3x2
  // picture then has 12 bytes a row and 24 in all.
  image.format = PNG_FORMAT_RGBA;
  PngImage out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A negative stride stores the last row first: rows bottom to top.
  const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr) == 0) {
    SetError(error, engine::Format("truncated or corrupt PNG: {0}", image.message));
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<uint8_t>> EncodePngImage(int width, int height, std::span<const uint8_t> rgba,
                                                   std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide ||
      rgba.size() != size_t(width) * size_t(height) * 4u) {
    SetError(error, engine::Format("cannot encode {0}x{1} pixels from {2} bytes", width, height, rgba.size()));
    return std::nullopt;
  }
  ImageGuard guard;
  png_image& image = guard.image;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With a null destination libpng only reports the bytes needed, in size.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr) == 0) {
    SetError(error, engine::Format("PNG encoding failed: {0}", image.message));
    return std::nullopt;
  }
  std::vector<uint8_t> out(size);
  if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr) == 0) {
    SetError(error, engine::Format("PNG encoding failed: {0}", image.message));
    return std::nullopt;
  }
  // The second call sets size to the bytes it wrote, so the vector is cut to that.
  out.resize(size);
  return out;
}

}  // namespace engine
