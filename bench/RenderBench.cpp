// Compositing a 1240 x 1080 frame of 2,000 sprites, and decoding a 2048 x 2048 PNG through the
// engine against libpng's own row-by-row read loop over the same bytes.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"

namespace {

// A fixed pseudo-random sequence, so every run draws the same frame.
struct Lcg {
  uint32_t state = 12345u;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  // Drops the low 8 bits and keeps 24, as many as a float holds exactly. The largest result is
  // 16777215 / 16777216, so 1 is never reached.
  float Unit() { return float(Next() >> 8) / float(1u << 24); }
};

void CompositeSprites(benchmark::State& state) {
  engine::EngineConfig config;
  config.dataFolder = ".";
  config.logToStderr = false;
  engine::Engine::Init(config);
  engine::Compositor::SetEnabled(true);
  {
    auto target = engine::RenderTarget::Make(1240, 1080, 0, engine::TextureFormat::ARGB32, "Frame");
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
    cameraObject.Transform().SetPosition(engine::Vec3(0, 0, -10));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.ortho = true;
    // The view is 10.8 units high, and 1080 / 10.8 gives the 100 pixels. At that scale the
    // 1240-pixel width shows 12.4 units.
    camera.orthoHalfHeight = 5.4f;  // 100 pixels a unit
    camera.target = target;

    auto texture = engine::Texture::Create(32, 32);
    Lcg random;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        texture->SetPixel(x, y, engine::Color(random.Unit(), random.Unit(), random.Unit(), 1.0f));
      }
    }
    // 32 texels at 50 a unit make 0.64 units, which the camera shows as 64 pixels.
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 32), {0.5f, 0.5f}, 50.0f);  // 64 px
    for (int i = 0; i < 2000; ++i) {
      engine::SceneObject& object = engine::SceneObject::Create("Sprite");
      // Centres spread over the whole view, x from -6.2 to 6.2 and y from -5.4 to 5.4, so sprites
      // near the border are partly cut off.
      object.Transform().SetPosition(engine::Vec3(random.Unit() * 12.4f - 6.2f, random.Unit() * 10.8f - 5.4f, 0));
      auto& draw = object.AddComponent<engine::SpriteDraw>();
      draw.sprite = sprite;
      // Every second sprite is half transparent, so the frame mixes opaque and blended drawing.
      draw.color = engine::Color(1, 1, 1, i % 2 == 0 ? 1.0f : 0.5f);
      // All sprites share z 0; a distinct order for each settles which one lies on top.
      draw.sortOrder = i;
    }
    // One whole engine frame runs before the timing; the loop then measures only the camera's
    // render.
    engine::Engine::Frame();
    for (auto _ : state) {
      camera.RenderOnce();
      benchmark::DoNotOptimize(target->PixelData().data());
    }
    state.counters["drawn"] = double(engine::Compositor::LastDrawnCount());
  }
  engine::Engine::Shutdown();
}
BENCHMARK(CompositeSprites)->Unit(benchmark::kMillisecond);

// A 2048 x 2048 picture with smooth areas and noise, as a sheet of sprites would have.
const std::vector<uint8_t>& SheetPng() {
  // Built on the first call and kept, so both decoders read the same bytes. They call this before
  // their loops, which leaves the encoding out of the timing.
  static const std::vector<uint8_t> bytes = [] {
    const int side = 2048;
    std::vector<uint8_t> rgba(size_t(side) * side * 4u);
    Lcg random;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        uint8_t* p = &rgba[(size_t(y) * side + size_t(x)) * 4u];
        // Tiles of 64 x 64 pixels, one diagonal in three noisy: pixel (130, 70) lies in tile (2,
        // 1), whose sum 3 divides evenly, so it is noise.
        const bool noisy = ((x / 64) + (y / 64)) % 3 == 0;
        // The divisors keep the gradients within a byte: 2047 / 8 is 255, and so is (2047 + 2047)
        // / 16 below.
        p[0] = uint8_t(noisy ? random.Next() >> 24 : x / 8);
        p[1] = uint8_t(y / 8);
        p[2] = uint8_t((x + y) / 16);
        p[3] = uint8_t(noisy ? 255 : 200);
      }
    }
    return *engine::EncodePngImage(side, side, rgba);
  }();
  return bytes;
}

void DecodePngEngine(benchmark::State& state) {
  const auto& bytes = SheetPng();
  for (auto _ : state) {
    auto image = engine::DecodePngImage(bytes);
    benchmark::DoNotOptimize(image->rgba.data());
  }
}
BENCHMARK(DecodePngEngine)->Unit(benchmark::kMillisecond);

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp in the decode loop, so the copy below never
  // runs past the buffer.
  if (reader->at + count > reader->size) png_error(png, "read past the end");
  std::memcpy(out, reader->data + reader->at, count);
  reader->at += count;
}

// libpng's classic reader: header, transforms to RGBA8, then the rows into a bottom-up buffer.
void DecodePngLibpngLoop(benchmark::State& state) {
  const auto& bytes = SheetPng();
  std::vector<uint8_t> rgba;
  std::vector<png_bytep> rows;
  for (auto _ : state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes.data(), bytes.size()};
    // Must be set before any libpng call that can fail, since an error jumps back here. The two
    // vectors live outside the loop, so the jump skips neither's destructor and later passes reuse
    // their memory.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, &info, nullptr);
      state.SkipWithError("libpng failed");
      break;
    }
    png_set_read_fn(png, &reader, &ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte only where the picture has no alpha of its own, so each pixel
    // takes 4 bytes either way.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to follow the transforms above and precede the row reads, so that libpng applies them to
    // the rows it delivers.
    png_read_update_info(png, info);
    rgba.resize(size_t(w) * h * 4u);
    rows.resize(h);
    // libpng delivers the top row first, so row 0 points at the last stretch of the buffer: with h
    // 2048, y 0 goes to row 2047 and y 2047 to row 0.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &rgba[size_t(h - 1 - y) * w * 4u];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(DecodePngLibpngLoop)->Unit(benchmark::kMillisecond);

}  // namespace
