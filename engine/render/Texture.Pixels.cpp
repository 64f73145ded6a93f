/*
 * Moves whole pictures in and out of a texture's CPU buffer: PNG decoding, PNG encoding and a copy
 * from the active render target. Each works on tightly packed RGBA8 rows and touches only CPU
 * state, so none of them counts as an upload.
 */
#include <cmath>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

bool Texture::DecodePng(std::span<const uint8_t> bytes) {
  std::string error;
  if (DecodePng(bytes, &error)) return true;
  Log::Error(engine::Format("Texture '{0}': PNG refused: {1}", name, error));
  return false;
}

bool Texture::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  // Decoding goes to a separate image first, so a refused file returns before a member changes.
  std::optional<PngImage> image = DecodePngImage(bytes, error);
  if (!image) return false;
  width_ = image->width;
  height_ = image->height;
  format_ = TextureFormat::RGBA32;
  // Decoding makes an unreadable texture readable again, since it now has a CPU buffer.
  readable_ = true;
  pixels_ = std::move(image->rgba);
  return true;
}

std::optional<std::vector<uint8_t>> Texture::EncodePng() const {
  if (!CanAccessPixels("EncodePng")) return std::nullopt;
  std::string error;
  auto bytes = EncodePngImage(width_, height_, pixels_, &error);
  if (!bytes) Log::Error(engine::Format("Texture '{0}': {1}", name, error));
  return bytes;
}

bool Texture::CopyFromTarget(Rect rect, int x, int y) {
  const RenderTarget* source = RenderTarget::Active();
  if (!CanAccessPixels("CopyFromTarget")) return false;
  if (source == nullptr || !source->HasPixels()) {
    Log::Error(engine::Format("Texture '{0}': CopyFromTarget without an active target holding pixels", name));
    return false;
  }
  // Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3. The checks and the copy use
  // these integers, not the float rect.
  const int rx = int(std::lround(rect.x)), ry = int(std::lround(rect.y));
  const int rw = int(std::lround(rect.width)), rh = int(std::lround(rect.height));
  const bool sourceFits = rx >= 0 && ry >= 0 && rw >= 0 && rh >= 0 && rx + rw <= source->Width() &&
                          ry + rh <= source->Height();
  const bool destinationFits = x >= 0 && y >= 0 && x + rw <= width_ && y + rh <= height_;
  if (!sourceFits || !destinationFits) {
    Log::Error(engine::Format("Texture '{0}': CopyFromTarget of ({1}, {2}, {3}x{4}) to ({5}, {6}) lies outside a texture",
                              name, rx, ry, rw, rh, x, y));
    return false;
  }
  const std::vector<uint8_t>& from = source->PixelData();
  for (int row = 0; row < rh; ++row) {
    // Each buffer is indexed by its own width. In a source 100 wide, a rect at (3, 2) starts at
    // byte (2 * 100 + 3) * 4 = 812.
    const uint8_t* src = &from[(size_t(ry + row) * size_t(source->Width()) + size_t(rx)) * 4u];
    uint8_t* dst = &pixels_[(size_t(y + row) * size_t(width_) + size_t(x)) * 4u];
    std::memmove(dst, src, size_t(rw) * 4u);
  }
  return true;
}

}  // namespace engine
