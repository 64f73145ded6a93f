#include "port/companion/VOEmbedded.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

std::shared_ptr<engine::Texture> VOEmbedded::LoadTexture(std::string_view cacheName) {
  if (cacheName != "vods_sep_top" && cacheName != "vods_sep_bot") return nullptr;
  try {
    return BuildDivider();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VOEmbedded: divider build failed ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<engine::Texture> VOEmbedded::BuildDivider() {
  constexpr int w = SEP_W;
  constexpr int h = SEP_H;
  constexpr int row = 18;
  constexpr int mid = 585;
  std::vector<engine::Color32> px(size_t(w) * size_t(h), engine::Color32(255, 255, 255, 0));

  // The line: a smoothstep ramp over the outer 14 % at each end, and a gap at the centre
  // (|i| up to 6) with a soft edge out to |i| = 25 that leaves room for the diamond.
  for (int i = -mid; i < mid; ++i) {
    const int x = i + mid;
    const float p = float(x) / float(w - 1);
    const float ramp = std::clamp(std::min(p, 1.0f - p) / 0.14f, 0.0f, 1.0f);
    float a = ramp * ramp * (3.0f - 2.0f * ramp);
    const int ai = std::abs(i);
    if (ai <= 25) a *= std::clamp(float(ai - 6) / 20.0f, 0.0f, 1.0f);
    if (a > 0.0f) {
      Put(px, w, h, x, row, a);
      Put(px, w, h, x, row - 1, 0.35f * a);
      Put(px, w, h, x, row + 1, 0.35f * a);
    }
  }
  // The diamond: a bright rim around a softer inside.
  for (int r = -7; r <= 7; ++r) {
    for (int x = mid - 7; x <= mid + 7; ++x) {
      const float d = float(std::abs(r)) / 5.0f + float(std::abs(x - mid)) / 7.0f;
      if (d <= 1.0f) Put(px, w, h, x, row + r, d > 0.72f ? 1.0f : 0.55f);
    }
  }
  // Plus-shaped dots, the inner pair brighter.
  const auto dot = [&](int cx, float a) {
    Put(px, w, h, cx, row, a);
    Put(px, w, h, cx - 1, row, a);
    Put(px, w, h, cx + 1, row, a);
    Put(px, w, h, cx, row - 1, a);
    Put(px, w, h, cx, row + 1, a);
  };
  dot(569, 0.9f);
  dot(601, 0.9f);
  dot(560, 0.5f);
  dot(610, 0.5f);

  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32, false);
  texture->wrapMode = engine::WrapMode::Clamp;
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->name = "VODS_sep";
  if (!texture->WriteBlock(0, 0, w, h, px)) throw std::runtime_error("the divider's pixels were refused");
  texture->Upload();
  return texture;
}

void VOEmbedded::Put(std::span<engine::Color32> px, int w, int h, int x, int y, float a) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const size_t index = size_t(y) * size_t(w) + size_t(x);
  if (index >= px.size()) return;
  float level = std::nearbyint(a * 255.0f);  // halves to the even neighbour
  if (!(level >= 0.0f)) level = 0.0f;        // also NaN
  level = std::min(level, 255.0f);
  px[index].a = std::max(px[index].a, static_cast<uint8_t>(level));
}
