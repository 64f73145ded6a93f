#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace engine {

enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8, RGBAHalf, DXT1, DXT5, ETC2_RGBA8, ASTC_4x4, Depth };
// Compressed formats are GPU-only: the CPU cannot read or write their pixels.
bool IsCompressed(TextureFormat format);

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

// A texture: size, format, sampling settings and, when CPU-readable, an RGBA8 pixel buffer
// (rows bottom to top, 4 bytes a pixel, whatever the declared format). Held by std::shared_ptr.
// Resident from creation: the native handle is non-zero until Release or destruction.
// Pixel access on a compressed or unreadable texture logs an error and gives nothing.
class Texture : public Object, public std::enable_shared_from_this<Texture> {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false,
          bool readable = true);
  ~Texture() override;
  static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                         bool mipmaps = false, bool readable = true);
  // Every 2D texture that exists, in use by a scene or not (render targets left out).
  static std::vector<Texture*> AllLoaded();

  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  TextureFormat Format() const noexcept { return format_; }
  bool HasMipmaps() const noexcept { return mipmaps_; }
  // 1 without mipmaps; else down to 1x1.
  int MipCount() const;
  bool IsReadable() const noexcept { return readable_; }
  bool HasPixels() const noexcept { return !pixels_.empty(); }

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  int anisoLevel = 1;

  // Coordinates outside the texture wrap or clamp by `wrapMode`.
  bool SetPixel(int x, int y, Color color);
  [[nodiscard]] std::optional<Color> GetPixel(int x, int y) const;
  // A block of pixels, rows bottom to top; the block must lie inside the texture.
  [[nodiscard]] std::optional<std::vector<Color32>> ReadBlock(int x, int y, int blockWidth, int blockHeight) const;
  bool WriteBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  [[nodiscard]] std::optional<std::vector<Color32>> ReadAll() const { return ReadBlock(0, 0, width_, height_); }
  // Bilinear sample at normalised (u, v), pixel centres at (i + 0.5) / width.
  [[nodiscard]] std::optional<Color> SampleBilinear(float u, float v) const;
  // New size, pixels cleared to transparent black.
  bool Resize(int width, int height);
  // Sends the pixels to the GPU side. `makeNoLongerReadable` drops the CPU copy.
  void Upload(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  int UploadCount() const noexcept { return uploads_; }
  // Whether the last upload rebuilt the mip chain.
  bool MipmapsUploaded() const noexcept { return mipmapsUploaded_; }

  // Replaces size and pixels by a PNG picture's: the texture becomes RGBA32 and readable. A
  // truncated or corrupt file, or one declaring more than 8192 pixels a side, is refused with
  // one error and leaves the texture as it was.
  bool DecodePng(std::span<const uint8_t> bytes);
  // The same without the log line: the reason goes to `error` when it is given.
  bool DecodePng(std::span<const uint8_t> bytes, std::string* error);
  // The pixels as a PNG file; nothing, with an error, when they cannot be read.
  [[nodiscard]] std::optional<std::vector<uint8_t>> EncodePng() const;
  // Copies `rect` (pixels, from the bottom left) of the active render target into this texture
  // with its corner at (x, y). Both rectangles must lie inside their textures.
  bool CopyFromTarget(Rect rect, int x, int y);

  // Non-zero while resident.
  int64_t NativeHandle() const noexcept { return handle_; }
  // The resident texture with this handle (a native plug-in's view of it); null for 0, a
  // released or a destroyed texture.
  static Texture* FindByNativeHandle(int64_t handle);
  // Frees the GPU side and the pixels; the handle reads 0 afterwards.
  virtual void Release();

  // Raw RGBA8 buffer for engine code (blits, the compositor); empty when there is none.
  std::vector<uint8_t>& PixelData() noexcept { return pixels_; }
  const std::vector<uint8_t>& PixelData() const noexcept { return pixels_; }
  // Pixel index after wrapping; -1 outside a clamped range cannot happen.
  int WrapX(int x) const;
  int WrapY(int y) const;

 protected:
  // Readability checks with the error log; true when pixels may be touched.
  bool CanAccessPixels(const char* operation) const;
  void AllocatePixels();

  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmaps_ = false;
  bool readable_ = true;
  int uploads_ = 0;
  bool mipmapsUploaded_ = false;
  int64_t handle_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
