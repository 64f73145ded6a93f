// PNG bytes through the picture reader; what it accepts must survive a write and a second read.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  (void)engine::PeekPngSize(bytes);
  const auto image = engine::DecodePngImage(bytes);
  // Refused bytes are an ordinary outcome; only a broken promise about an accepted picture aborts.
  if (!image) return 0;
  // The sign tests run before the casts, which would turn a negative side into a huge size_t. Four
  // bytes a pixel: 2 by 3 needs 24.
  if (image->width <= 0 || image->height <= 0 || image->width > engine::kMaxPngSide ||
      image->height > engine::kMaxPngSide ||
      image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
    std::abort();
  }
  const auto encoded = engine::EncodePngImage(image->width, image->height, image->rgba);
  if (!encoded) std::abort();
  const auto again = engine::DecodePngImage(*encoded);
  // Sides are compared too, since 2 by 3 and 3 by 2 hold equally many bytes.
  if (!again || again->width != image->width || again->height != image->height || again->rgba != image->rgba) {
    std::abort();
  }
  return 0;
}
