/*
 * Keeps a texture's size, its CPU pixel buffer and its native handle in step. The constructor
 * takes a handle and allocates pixels; Release and the destructor give the handle up. The pixel
 * calls here first pass CanAccessPixels, then find their bytes at (y * width + x) * 4, with
 * coordinates either wrapped by WrapX and WrapY or checked by BlockFits. Upload only records its
 * state and may drop the CPU copy.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderState.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTarget.h"

namespace engine {

bool IsCompressed(TextureFormat format) {
  switch (format) {
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
    case TextureFormat::ETC2_RGBA8:
    case TextureFormat::ASTC_4x4:
      return true;
    default:
      return false;
  }
}

// A compressed format overrides a request for readable pixels, so AllocatePixels leaves its buffer
// empty.
Texture::Texture(int width, int height, TextureFormat format, bool mipmaps, bool readable)
    : format_(format), mipmaps_(mipmaps), readable_(readable && !IsCompressed(format)) {
  if (width < 0 || height < 0) {
    Log::Error(engine::Format("Texture: bad size {0}x{1}; made empty", width, height));
    width = height = 0;
  }
  width_ = width;
  height_ = height;
  handle_ = render_detail::NextNativeHandle(*this);
  AllocatePixels();
}

Texture::~Texture() { render_detail::ForgetNativeHandle(handle_); }

Texture* Texture::FindByNativeHandle(int64_t handle) {
  if (handle == 0) return nullptr;
  const auto& byHandle = render_detail::State().texturesByHandle;
  const auto it = byHandle.find(handle);
  return it == byHandle.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, bool mipmaps, bool readable) {
  return std::make_shared<Texture>(width, height, format, mipmaps, readable);
}

std::vector<Texture*> Texture::AllLoaded() {
  std::vector<Texture*> all;
  for (const detail::ObjectSlot& slot : detail::g_objectSlots.slots) {
    auto* texture = dynamic_cast<Texture*>(slot.object);
    // A RenderTarget is a Texture too, so the first cast accepts it and the second filters it out.
    // An empty slot casts to null.
    if (texture != nullptr && dynamic_cast<RenderTarget*>(texture) == nullptr) all.push_back(texture);
  }
  return all;
}

int Texture::MipCount() const {
  if (!mipmaps_) return 1;
  int count = 1;
  // The larger side decides: 300x20 halves through 150, 75, 37, 18, 9, 4 and 2 to 1, which gives 9
  // levels.
  for (int size = std::max(width_, height_); size > 1; size /= 2) ++count;
  return count;
}

void Texture::AllocatePixels() {
  pixels_.clear();
  // Widening to size_t before multiplying keeps large sizes from overflowing int. Zero bytes are
  // transparent black.
  if (readable_) pixels_.assign(size_t(width_) * size_t(height_) * 4u, 0);
}

bool Texture::CanAccessPixels(const char* operation) const {
  if (IsCompressed(format_)) {
    Log::Error(engine::Format("Texture '{0}': {1} on a compressed texture, which the CPU cannot read", name, operation));
    return false;
  }
  // An empty buffer is refused as well, which covers a texture with a zero side and one that was
  // released. Callers can therefore index pixels_ once this check has passed.
  if (!readable_ || pixels_.empty()) {
    Log::Error(engine::Format("Texture '{0}': {1} on a texture that is not readable", name, operation));
    return false;
  }
  return true;
}

namespace {

// A block from `start` of `length` lies inside [0, size); written so that no sum overflows.
bool BlockFits(int start, int length, int size) {
  // Start 6 and length 4 in size 8 fail, as only 2 remain. An empty block at start == size fits.
  return start >= 0 && length >= 0 && start <= size && length <= size - start;
}

// A sample coordinate kept where its floor and floor + 1 are ints (far past any texture).
float SampleRange(float f) { return std::clamp(f, -1073741824.0f, 1073741824.0f); }

}  // namespace

int Texture::WrapX(int x) const {
  if (width_ <= 0) return 0;
  if (wrapMode == WrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  if (wrapMode == WrapMode::Mirror) {
    const int64_t period = 2 * int64_t(width_);  // 2 x size does not fit an int for the widest sizes
    // Adding the period makes a negative remainder positive. For width 4 the period is 8: x = 5
    // stays 5 and reflects to 2, and x = -1 becomes 7 and reflects to 0, so edge pixels repeat
    // once.
    const int64_t m = ((int64_t(x) % period) + period) % period;
    return int(m < width_ ? m : period - 1 - m);
  }
  // Repeat: for width 4, x = -1 has remainder -1 and becomes 3.
  return ((x % width_) + width_) % width_;
}

// The same rules for rows; keep it in step with WrapX.
int Texture::WrapY(int y) const {
  if (height_ <= 0) return 0;
  if (wrapMode == WrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  if (wrapMode == WrapMode::Mirror) {
    const int64_t period = 2 * int64_t(height_);  // 2 x size does not fit an int for the widest sizes
    const int64_t m = ((int64_t(y) % period) + period) % period;
    return int(m < height_ ? m : period - 1 - m);
  }
  return ((y % height_) + height_) % height_;
}

bool Texture::SetPixel(int x, int y, Color color) {
  if (!CanAccessPixels("SetPixel")) return false;
  const Color32 c = Color32::FromColor(color);
  // Wrapping brings both coordinates inside the texture, so out-of-range input writes to a wrapped
  // pixel instead of failing.
  uint8_t* p = &pixels_[(size_t(WrapY(y)) * size_t(width_) + size_t(WrapX(x))) * 4u];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  return true;
}

std::optional<Color> Texture::GetPixel(int x, int y) const {
  if (!CanAccessPixels("GetPixel")) return std::nullopt;
  const uint8_t* p = &pixels_[(size_t(WrapY(y)) * size_t(width_) + size_t(WrapX(x))) * 4u];
  return Color32(p[0], p[1], p[2], p[3]).ToColor();
}

std::optional<std::vector<Color32>> Texture::ReadBlock(int x, int y, int blockWidth, int blockHeight) const {
  if (!CanAccessPixels("ReadBlock")) return std::nullopt;
  if (!BlockFits(x, blockWidth, width_) || !BlockFits(y, blockHeight, height_)) {
    Log::Error(engine::Format("Texture '{0}': block ({1}, {2}, {3}x{4}) lies outside the texture", name, x, y, blockWidth,
                      blockHeight));
    return std::nullopt;
  }
  std::vector<Color32> out;
  out.reserve(size_t(blockWidth) * size_t(blockHeight));
  for (int row = y; row < y + blockHeight; ++row) {
    for (int col = x; col < x + blockWidth; ++col) {
      const uint8_t* p = &pixels_[(size_t(row) * size_t(width_) + size_t(col)) * 4u];
      out.emplace_back(p[0], p[1], p[2], p[3]);
    }
  }
  return out;
}

bool Texture::WriteBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  if (!CanAccessPixels("WriteBlock")) return false;
  // The pixel count must match the block exactly; a mismatch is refused before a byte is written.
  if (!BlockFits(x, blockWidth, width_) || !BlockFits(y, blockHeight, height_) ||
      pixels.size() != size_t(blockWidth) * size_t(blockHeight)) {
    Log::Error(engine::Format("Texture '{0}': block ({1}, {2}, {3}x{4}) does not fit the texture or the pixel count", name,
                      x, y, blockWidth, blockHeight));
    return false;
  }
  // `i` runs on across rows, because the input is packed to the block's width, not the texture's.
  size_t i = 0;
  for (int row = y; row < y + blockHeight; ++row) {
    for (int col = x; col < x + blockWidth; ++col, ++i) {
      uint8_t* p = &pixels_[(size_t(row) * size_t(width_) + size_t(col)) * 4u];
      p[0] = pixels[i].r;
      p[1] = pixels[i].g;
      p[2] = pixels[i].b;
      p[3] = pixels[i].a;
    }
  }
  return true;
}

std::optional<Color> Texture::SampleBilinear(float u, float v) const {
  if (!CanAccessPixels("SampleBilinear")) return std::nullopt;
  if (width_ == 0 || height_ == 0) return Color();
  if (!std::isfinite(u) || !std::isfinite(v)) {
    Log::Error(engine::Format("Texture '{0}': SampleBilinear at a coordinate that is not finite", name));
    return std::nullopt;
  }
  // Subtracting 0.5 puts pixel centres on whole numbers. For width 4, u = 0.5 gives 1.5: an even
  // blend of pixels 1 and 2.
  const float fx = SampleRange(u * float(width_) - 0.5f);
  const float fy = SampleRange(v * float(height_) - 0.5f);
  // floor, unlike a plain cast, rounds negatives down: u = 0 gives -0.5, so x0 is -1 and tx 0.5.
  const int x0 = int(std::floor(fx));
  const int y0 = int(std::floor(fy));
  const float tx = fx - float(x0);
  const float ty = fy - float(y0);
  // Neighbours past an edge go through the wrap mode: pixel -1 is the last column under Repeat,
  // and column 0 under Clamp and Mirror.
  auto at = [this](int x, int y) {
    const uint8_t* p = &pixels_[(size_t(WrapY(y)) * size_t(width_) + size_t(WrapX(x))) * 4u];
    return Color32(p[0], p[1], p[2], p[3]).ToColor();
  };
  const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
  const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

// A refused size changes nothing. A valid one discards the old pixels, even when the size is the
// same, and keeps the handle. An unreadable texture gets no new buffer.
bool Texture::Resize(int width, int height) {
  if (width < 0 || height < 0) {
    Log::Error(engine::Format("Texture '{0}': bad size {1}x{2}", name, width, height));
    return false;
  }
  width_ = width;
  height_ = height;
  AllocatePixels();
  return true;
}

void Texture::Upload(bool updateMipmaps, bool makeNoLongerReadable) {
  ++uploads_;
  // Mips count as uploaded only if the texture was created with them.
  mipmapsUploaded_ = updateMipmaps && mipmaps_;
  if (makeNoLongerReadable) {
    readable_ = false;
    pixels_.clear();
    // clear() keeps the capacity, so the memory is only given back by asking for a shrink.
    pixels_.shrink_to_fit();
  }
}

void Texture::Release() {
  // The handle must be forgotten before it is zeroed, as its value identifies the entry. Size and
  // the readable flag stay; the empty buffer is what stops pixel access afterwards.
  render_detail::ForgetNativeHandle(handle_);
  handle_ = 0;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

}  // namespace engine
