#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG pictures as RGBA8, rows bottom to top (the texture layout). Reading checks the declared
// size against `kMaxPngSide` from the header, before any pixel buffer exists, so a small file
// that claims a huge picture costs nothing.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

inline constexpr int kMaxPngSide = 8192;

// The picture, or nothing with `error` set (truncated, corrupt, empty or too large).
[[nodiscard]] std::optional<PngImage> DecodePngImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
// Just the declared size, from the header; nothing when it cannot be read.
[[nodiscard]] std::optional<std::pair<int, int>> PeekPngSize(std::span<const uint8_t> bytes);
// RGBA8 pixels rows bottom to top as a PNG file; nothing with `error` set on a bad size.
[[nodiscard]] std::optional<std::vector<uint8_t>> EncodePngImage(int width, int height,
                                                                 std::span<const uint8_t> rgba,
                                                                 std::string* error = nullptr);

}  // namespace engine
