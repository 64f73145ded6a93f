/*
 * Draws clears, triangles, upright rectangles and coverage masks into an RGBA8 pixel buffer on the
 * CPU. Each entry point turns away unusable input, cuts its pixel range to the clip box and writes
 * row by row. Triangles and rectangles test pixel centres, at x + 0.5 and y + 0.5, under one
 * ownership rule, so shapes that meet neither overlap nor leave a gap. Apart from Clear, which
 * overwrites, the functions share one blend: zero alpha skips the pixel, full alpha replaces it,
 * and anything between is mixed over what is there.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/render/Texture.h"

namespace engine::render_detail {

namespace {

// Twice the signed area of a, b, p: positive when p lies to the left of a to b with y up. For
// (0,0), (4,0) and (0,3) it is 12.
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The box is half-open: x1 and y1 are one past the last pixel. A negative upper clip means no
// limit, so clipX1 = -1 on a canvas 100 wide gives 100. The result can be empty, which callers
// test.
void ClipBox(const Canvas& canvas, int& x0, int& y0, int& x1, int& y1) {
  x0 = std::clamp(canvas.clipX0, 0, canvas.width);
  y0 = std::clamp(canvas.clipY0, 0, canvas.height);
  x1 = canvas.clipX1 < 0 ? canvas.width : std::clamp(canvas.clipX1, 0, canvas.width);
  y1 = canvas.clipY1 < 0 ? canvas.height : std::clamp(canvas.clipY1, 0, canvas.height);
}

// floor without a library call.
inline int FloorToInt(float v) {
  // The cast truncates toward zero: -1.25 becomes -1, and as -1.25 is below -1 the result is -2.
  // The value must fit an int.
  const int i = int(v);
  return i - (v < float(i) ? 1 : 0);
}

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
inline uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void Clear(Canvas canvas, Color color) {
  const Color32 c = Color32::FromColor(color);
  int x0, y0, x1, y1;
  ClipBox(canvas, x0, y0, x1, y1);
  if (canvas.pixels == nullptr || x0 >= x1 || y0 >= y1) return;
  // One row by pixels, the others copied from it.
  const uint8_t pattern[4] = {c.r, c.g, c.b, c.a};
  // Four bytes a pixel, with no padding between rows.
  uint8_t* first = canvas.pixels + (size_t(y0) * size_t(canvas.width) + size_t(x0)) * 4u;
  for (int x = x0; x < x1; ++x) std::memcpy(first + size_t(x - x0) * 4u, pattern, 4);
  const size_t rowBytes = size_t(x1 - x0) * 4u;
  for (int y = y0 + 1; y < y1; ++y) {
    std::memcpy(canvas.pixels + (size_t(y) * size_t(canvas.width) + size_t(x0)) * 4u, first, rowBytes);
  }
}

void FillTriangle(Canvas canvas, const RasterVertex& a, const RasterVertex& bIn, const RasterVertex& cIn,
                  const Texture* texture, Color tint) {
  if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
  float area = Edge(a.x, a.y, bIn.x, bIn.y, cIn.x, cIn.y);
  // A zero area has no inside and would divide by zero below; the second test drops NaN and
  // infinite corners.
  if (area == 0.0f || !std::isfinite(area)) return;
  // Counter-clockwise from here on, so that the edge rule below is one rule.
  const bool swap = area < 0.0f;
  // Exchanging b and c reverses the winding, and the area's sign with it.
  const RasterVertex& b = swap ? cIn : bIn;
  const RasterVertex& c = swap ? bIn : cIn;
  area = std::fabs(area);

  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  int cx0, cy0, cx1, cy1;
  ClipBox(canvas, cx0, cy0, cx1, cy1);
  // Negated so that NaN fails it too. The limit also keeps the casts to int below in range.
  if (!(minX > -1e7f && maxX < 1e7f && minY > -1e7f && maxY < 1e7f)) return;  // off any canvas
  // The range may hold a spare pixel on either side, which the edge tests reject. For minX 2.2 and
  // maxX 4.6 it runs from 1 to 5, though only the centres 2.5, 3.5 and 4.5 lie between.
  const int x0 = std::max(cx0, int(std::floor(minX - 0.5f)));
  const int x1 = std::min(cx1, int(std::ceil(maxX - 0.5f)) + 1);
  const int y0 = std::max(cy0, int(std::floor(minY - 0.5f)));
  const int y1 = std::min(cy1, int(std::ceil(maxY - 0.5f)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // A pixel centre exactly on an edge belongs to the one triangle for which that edge runs
  // downwards (or leftwards when flat), so two triangles sharing it never both draw it.
  auto owns = [](const RasterVertex& p, const RasterVertex& q) {
    // Neighbours wound the same way run along a shared edge in opposite directions, so exactly one
    // of them sees it go down. With y up, this gives a triangle the centres on its left and flat
    // top edges, not those on its right and flat bottom ones.
    const float dx = q.x - p.x, dy = q.y - p.y;
    return dy < 0.0f || (dy == 0.0f && dx < 0.0f);
  };
  // Numbered by the opposite corner: own0, e0 and w0 all belong to the edge b to c, facing a.
  const bool own0 = owns(b, c), own1 = owns(c, a), own2 = owns(a, b);

  // Sampling indexes four bytes a texel, so a compressed texture is left out and the triangle
  // shows its vertex colours.
  const bool textured = texture != nullptr && texture->HasPixels() && texture->Width() > 0 && texture->Height() > 0 &&
                        !IsCompressed(texture->Format());
  const uint8_t* texels = textured ? texture->PixelData().data() : nullptr;
  const int tw = textured ? texture->Width() : 0, th = textured ? texture->Height() : 0;
  const bool flat = a.color == b.color && b.color == c.color;
  const float inv = 1.0f / area;

  // Attributes are affine in the pixel position: step them along a row.
  const float dw0 = -(c.y - b.y) * inv, dw1 = -(a.y - c.y) * inv, dw2 = -(b.y - a.y) * inv;  // per +1 in x
  // In texels per pixel, as u and v are scaled by the texture size here and at each row's start.
  const float dudx = (a.u * dw0 + b.u * dw1 + c.u * dw2) * float(tw);
  const float dvdx = (a.v * dw0 + b.v * dw1 + c.v * dw2) * float(th);
  const Color dcdx = a.color * dw0 + b.color * dw1 + c.color * dw2;
  constexpr float kByte = 1.0f / 255.0f;

  for (int y = y0; y < y1; ++y) {
    const float py = float(y) + 0.5f;
    const float px0 = float(x0) + 0.5f;
    float e0 = Edge(b.x, b.y, c.x, c.y, px0, py);
    float e1 = Edge(c.x, c.y, a.x, a.y, px0, py);
    float e2 = Edge(a.x, a.y, b.x, b.y, px0, py);
    // Dividing by the area makes the three weights sum to 1, up to rounding, inside or outside the
    // triangle.
    float w0 = e0 * inv, w1 = e1 * inv, w2 = e2 * inv;
    float tu = (a.u * w0 + b.u * w1 + c.u * w2) * float(tw);
    float tv = (a.v * w0 + b.v * w1 + c.v * w2) * float(th);
    Color vc = flat ? a.color : a.color * w0 + b.color * w1 + c.color * w2;
    uint8_t* p = canvas.pixels + (size_t(y) * size_t(canvas.width) + size_t(x0)) * 4u;
    for (int x = x0; x < x1; ++x, p += 4, tu += dudx, tv += dvdx) {
      // Steps before the skips below, so pixels outside the triangle still advance the colour; tu
      // and tv do so in the loop header.
      if (!flat && x > x0) vc = vc + dcdx;
      // Edge values exactly, so that shared edges split their pixels without a seam.
      if (x > x0) {
        const float px = float(x) + 0.5f;
        e0 = Edge(b.x, b.y, c.x, c.y, px, py);
        e1 = Edge(c.x, c.y, a.x, a.y, px, py);
        e2 = Edge(a.x, a.y, b.x, b.y, px, py);
      }
      if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f) continue;
      if ((e0 == 0.0f && !own0) || (e1 == 0.0f && !own1) || (e2 == 0.0f && !own2)) continue;
      float r = vc.r * tint.r, g = vc.g * tint.g, bl = vc.b * tint.b, al = vc.a * tint.a;
      if (textured) {
        int tx = FloorToInt(tu), ty = FloorToInt(tv);
        // As unsigned, -1 becomes a huge number, so one comparison catches both sides and the wrap
        // call is made only when needed.
        if (unsigned(tx) >= unsigned(tw)) tx = texture->WrapX(tx);
        if (unsigned(ty) >= unsigned(th)) ty = texture->WrapY(ty);
        const uint8_t* t = texels + (size_t(ty) * size_t(tw) + size_t(tx)) * 4u;
        r *= float(t[0]) * kByte;
        g *= float(t[1]) * kByte;
        bl *= float(t[2]) * kByte;
        al *= float(t[3]) * kByte;
      }
      const float alpha = std::clamp(al, 0.0f, 1.0f);
      if (alpha <= 0.0f) continue;
      if (alpha >= 1.0f) {
        p[0] = ToByte(r);
        p[1] = ToByte(g);
        p[2] = ToByte(bl);
        p[3] = 255;
        continue;
      }
      // Folds the byte-to-unit scale into the weight of the old pixel. With alpha 0.25, a source
      // of 1 over byte 0 gives 0.25, stored as 64.
      const float keep = (1.0f - alpha) * kByte;
      p[0] = ToByte(r * alpha + float(p[0]) * keep);
      p[1] = ToByte(g * alpha + float(p[1]) * keep);
      p[2] = ToByte(bl * alpha + float(p[2]) * keep);
      p[3] = ToByte(alpha + float(p[3]) * keep);
    }
  }
}

void FillRect(Canvas canvas, float minX, float minY, float maxX, float maxY, float u0, float v0, float u1, float v1,
              const Texture* texture, Color color) {
  if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
  // Drops empty and inverted rectangles, and NaN, which fails every comparison.
  if (!(maxX > minX && maxY > minY) || !(minX > -1e7f && maxX < 1e7f && minY > -1e7f && maxY < 1e7f)) return;
  int cx0, cy0, cx1, cy1;
  ClipBox(canvas, cx0, cy0, cx1, cy1);
  // First and last pixel by the exact comparisons the triangle edges make.
  int x0 = int(std::ceil(minX - 0.5f)), x1 = int(std::ceil(maxX - 0.5f));
  while (float(x0) + 0.5f < minX) ++x0;
  while (float(x0) - 0.5f >= minX) --x0;
  while (float(x1) + 0.5f < maxX) ++x1;
  while (float(x1) - 0.5f >= maxX) --x1;
  // The other way round from x, to match the triangles' edges: the lower side is out and the upper
  // one in. From 2.5 to 5.5 the rows are 3, 4 and 5.
  int y0 = int(std::floor(minY - 0.5f)) + 1, y1 = int(std::floor(maxY - 0.5f)) + 1;
  while (float(y0) + 0.5f <= minY) ++y0;
  while (float(y0) - 0.5f > minY) --y0;
  while (float(y1) + 0.5f <= maxY) ++y1;
  while (float(y1) - 0.5f > maxY) --y1;
  x0 = std::max(x0, cx0);
  x1 = std::min(x1, cx1);
  y0 = std::max(y0, cy0);
  y1 = std::min(y1, cy1);
  if (x0 >= x1 || y0 >= y1) return;

  const bool textured = texture != nullptr && texture->HasPixels() && texture->Width() > 0 && texture->Height() > 0 &&
                        !IsCompressed(texture->Format());
  const float alpha0 = std::clamp(color.a, 0.0f, 1.0f);
  if (!textured && alpha0 <= 0.0f) return;
  constexpr float kByte = 1.0f / 255.0f;
  // A solid opaque colour ignores what lies under it, so the blend is skipped altogether.
  if (!textured && alpha0 >= 1.0f) {
    const uint8_t fill[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = canvas.pixels + (size_t(y) * size_t(canvas.width) + size_t(x0)) * 4u;
      for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, fill, 4);
    }
    return;
  }
  const int tw = textured ? texture->Width() : 0, th = textured ? texture->Height() : 0;
  const uint8_t* texels = textured ? texture->PixelData().data() : nullptr;
  const float du = (u1 - u0) / (maxX - minX) * float(tw), dv = (v1 - v0) / (maxY - minY) * float(th);
  // The texel column of each pixel, found once for all rows.
  std::vector<int> columns;
  if (textured) {
    columns.resize(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
      // Measured from minX and not from the clipped x0, so clipping does not shift the picture.
      // With u from 0 to 1, 4 texels and a rectangle from 0 to 8, du is 0.5 and pixel 3 reads 3.5
      // * 0.5 = 1.75, texel 1.
      int tx = FloorToInt(u0 * float(tw) + (float(x) + 0.5f - minX) * du);
      if (unsigned(tx) >= unsigned(tw)) tx = texture->WrapX(tx);
      columns[size_t(x - x0)] = tx;
    }
  }
  for (int y = y0; y < y1; ++y) {
    int ty = 0;
    if (textured) {
      ty = FloorToInt(v0 * float(th) + (float(y) + 0.5f - minY) * dv);
      if (unsigned(ty) >= unsigned(th)) ty = texture->WrapY(ty);
    }
    uint8_t* p = canvas.pixels + (size_t(y) * size_t(canvas.width) + size_t(x0)) * 4u;
    // An opaque result depends on the texel alone: neighbours on one texel reuse it.
    const uint8_t* lastTexel = nullptr;
    uint8_t lastOpaque[4] = {0, 0, 0, 0};
    for (int x = x0; x < x1; ++x, p += 4) {
      float r = color.r, g = color.g, bl = color.b, al = color.a;
      if (textured) {
        const uint8_t* t = texels + (size_t(ty) * size_t(tw) + size_t(columns[size_t(x - x0)])) * 4u;
        if (t == lastTexel) {
          std::memcpy(p, lastOpaque, 4);
          continue;
        }
        // Cleared until this texel proves opaque. A translucent result depends on the pixel
        // underneath and must not be reused.
        lastTexel = nullptr;
        r *= float(t[0]) * kByte;
        g *= float(t[1]) * kByte;
        bl *= float(t[2]) * kByte;
        al *= float(t[3]) * kByte;
      }
      const float alpha = std::clamp(al, 0.0f, 1.0f);
      if (alpha <= 0.0f) continue;
      if (alpha >= 1.0f) {
        p[0] = ToByte(r);
        p[1] = ToByte(g);
        p[2] = ToByte(bl);
        p[3] = 255;
        if (textured) {
          lastTexel = texels + (size_t(ty) * size_t(tw) + size_t(columns[size_t(x - x0)])) * 4u;
          std::memcpy(lastOpaque, p, 4);
        }
        continue;
      }
      const float keep = (1.0f - alpha) * kByte;
      p[0] = ToByte(r * alpha + float(p[0]) * keep);
      p[1] = ToByte(g * alpha + float(p[1]) * keep);
      p[2] = ToByte(bl * alpha + float(p[2]) * keep);
      p[3] = ToByte(alpha + float(p[3]) * keep);
    }
  }
}

// The mask has one byte a pixel and width bytes a row. Its first row lands on y = top and later
// rows go down in y, against the canvas order.
void BlendCoverage(Canvas canvas, int x, int top, int width, int height, const uint8_t* coverage, Color color) {
  if (canvas.pixels == nullptr || coverage == nullptr || width <= 0 || height <= 0) return;
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  int cx0, cy0, cx1, cy1;
  ClipBox(canvas, cx0, cy0, cx1, cy1);
  // Wide arithmetic: a mask placed far off the canvas must not wrap round into it.
  const int64_t left = std::max<int64_t>(cx0, x), right = std::min<int64_t>(cx1, int64_t(x) + width);
  if (left >= right) return;
  constexpr float kByte = 1.0f / 255.0f;
  for (int row = 0; row < height; ++row) {
    const int64_t y = int64_t(top) - row;
    // y only falls from here, so the remaining rows are outside as well; rows above the box are
    // skipped until it is reached. With top 10 and a box from 5 to 9, rows 10 and 9 are skipped, 8
    // to 5 drawn, and 4 ends the loop.
    if (y < cy0) break;
    if (y >= cy1) continue;
    const uint8_t* mask = coverage + size_t(row) * size_t(width);
    uint8_t* p = canvas.pixels + (size_t(y) * size_t(canvas.width) + size_t(left)) * 4u;
    for (int64_t px = left; px < right; ++px, p += 4) {
      // Indexed from x, not from the clipped left: a mask at x = -3 starts reading at column 3.
      const uint8_t m = mask[px - x];
      if (m == 0) continue;
      const float alpha = a * float(m) * kByte;
      if (alpha >= 1.0f) {
        p[0] = ToByte(color.r);
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = 255;
        continue;
      }
      const float keep = (1.0f - alpha) * kByte;
      p[0] = ToByte(color.r * alpha + float(p[0]) * keep);
      p[1] = ToByte(color.g * alpha + float(p[1]) * keep);
      p[2] = ToByte(color.b * alpha + float(p[2]) * keep);
      p[3] = ToByte(alpha + float(p[3]) * keep);
    }
  }
}

}  // namespace engine::render_detail
