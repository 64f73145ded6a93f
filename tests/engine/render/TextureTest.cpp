/*
 * Checks which textures the CPU can read and write, how bilinear sampling weighs pixels, when
 * native handles exist, and how blits, pooled targets, sprites and the shared white texture
 * behave. Refused calls return an empty or false result, and several tests also count the errors
 * in the fixture's log, which has to be cleared between cases that share a test. Render targets
 * get their handle from Create, whereas textures have one from the start.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::RenderTarget;
using engine::Texture;
using engine::TextureFormat;

class TextureTest : public testsupport::EngineTest {};

struct FormatCase {
  const char* label;
  TextureFormat format;
  bool readable;
};

TEST_F(TextureTest, PixelReadsOnlyWhereTheCpuCanRead) {
  const FormatCase cases[] = {
      {"RGBA32", TextureFormat::RGBA32, true},         {"ARGB32", TextureFormat::ARGB32, true},
      {"DXT5", TextureFormat::DXT5, false},            {"ETC2", TextureFormat::ETC2_RGBA8, false},
      {"ASTC", TextureFormat::ASTC_4x4, false},        {"DXT1", TextureFormat::DXT1, false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    auto texture = Texture::Create(4, 4, c.format);
    texture->name = "T";
    // The write comes first so that a readable format has a known pixel to return; on a compressed
    // one it is the first of three refusals.
    const bool wrote = texture->SetPixel(1, 2, Color(1, 0, 0, 1));
    auto pixel = texture->GetPixel(1, 2);
    auto block = texture->ReadBlock(0, 0, 2, 2);
    EXPECT_EQ(wrote, c.readable);
    EXPECT_EQ(pixel.has_value(), c.readable);
    EXPECT_EQ(block.has_value(), c.readable);
    if (c.readable) {
      EXPECT_EQ(*pixel, Color(1, 0, 0, 1));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
      // SetPixel, GetPixel and ReadBlock each log once.
      EXPECT_EQ(log.Count(LogLevel::Error), 3) << "one error per refused access";
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'T': GetPixel on a compressed texture, which the CPU cannot read"));
    }
  }
}

TEST_F(TextureTest, BlockWritesAndBilinearSamples) {
  auto texture = Texture::Create(2, 1);
  texture->wrapMode = engine::WrapMode::Clamp;
  const Color32 pixels[] = {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)};
  ASSERT_TRUE(texture->WriteBlock(0, 0, 2, 1, pixels));
  // Pixel centres at u = 0.25 and 0.75; halfway between them is grey.
  EXPECT_FLOAT_EQ(texture->SampleBilinear(0.5f, 0.5f)->r, 0.5f);
  EXPECT_FLOAT_EQ(texture->SampleBilinear(0.25f, 0.5f)->r, 0.0f);
  // A quarter of the way from the black centre at 0.25 to the white one at 0.75, hence 0.25.
  EXPECT_FLOAT_EQ(texture->SampleBilinear(0.375f, 0.5f)->r, 0.25f);
  EXPECT_FLOAT_EQ(texture->SampleBilinear(0.0f, 0.5f)->r, 0.0f) << "clamped at the edge";
  // 1 + 2 = 3 passes the width of 2.
  EXPECT_FALSE(texture->WriteBlock(1, 0, 2, 1, pixels)) << "a block past the edge is refused";
}

// A handle is non-zero just while the resource exists: Create gives one, Release takes it away,
// and creating again gives a different one, so a stale handle can't be mistaken for the new
// resource.
TEST_F(TextureTest, NativeHandlesAreZeroUnlessResident) {
  auto target = RenderTarget::Make(64, 32, 24, TextureFormat::ARGB32, "rt");
  EXPECT_EQ(target->NativeHandle(), 0);
  EXPECT_FALSE(target->IsCreated());
  ASSERT_TRUE(target->Create());
  const int64_t handle = target->NativeHandle();
  EXPECT_NE(handle, 0);
  target->Release();
  EXPECT_EQ(target->NativeHandle(), 0);
  EXPECT_FALSE(target->IsCreated());
  ASSERT_TRUE(target->Create());
  EXPECT_NE(target->NativeHandle(), 0);
  EXPECT_NE(target->NativeHandle(), handle) << "a released handle is never handed out again";

  auto texture = Texture::Create(8, 8);
  EXPECT_NE(texture->NativeHandle(), 0) << "textures are resident from creation";
  texture->Release();
  EXPECT_EQ(texture->NativeHandle(), 0);

  // With a side of 0 Create fails and no handle appears.
  auto empty = RenderTarget::Make(0, 16);
  EXPECT_FALSE(empty->Create());
  EXPECT_EQ(empty->NativeHandle(), 0);
}

TEST_F(TextureTest, BlitCopiesPixelsBetweenBufferedSides) {
  auto source = Texture::Create(2, 2);
  source->SetPixel(0, 0, Color(1, 0, 0, 1));
  source->SetPixel(1, 1, Color(0, 0, 1, 1));
  auto same = RenderTarget::Make(2, 2);
  // Without a CPU buffer a blit is only recorded and copies no pixels, as the gpuOnly target below
  // shows.
  same->cpuPixels = true;
  RenderTarget::Blit(source.get(), same.get());
  EXPECT_TRUE(same->IsCreated()) << "blitting creates the target";
  EXPECT_EQ(same->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(same->GetPixel(1, 1), Color(0, 0, 1, 1));
  ASSERT_TRUE(same->LastBlit().has_value());
  EXPECT_TRUE(same->LastBlit()->copiedPixels);
  // A blit leaves its destination as the active target, so later code that reads or draws to the
  // active one is affected.
  EXPECT_EQ(RenderTarget::Active(), same.get());

  // Scale 0.5 and offset 0.5 read the top-right quarter, the blue pixel.
  auto cropped = RenderTarget::Make(1, 1);
  cropped->cpuPixels = true;
  source->wrapMode = engine::WrapMode::Clamp;
  // The single target pixel has its centre at 0.5, which maps to 0.5 * 0.5 + 0.5 = 0.75 on both
  // axes: exactly the centre of source pixel (1, 1).
  RenderTarget::Blit(source.get(), cropped.get(), engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(cropped->GetPixel(0, 0), Color(0, 0, 1, 1));

  auto gpuOnly = RenderTarget::Make(2, 2);
  auto material = engine::Material::Create(engine::Shader::Find("Hidden/BlitCopy"));
  // With no pixels to compare, the record of the last blit is what shows that the material and
  // pass arrived.
  RenderTarget::Blit(source.get(), gpuOnly.get(), *material, 0);
  ASSERT_TRUE(gpuOnly->LastBlit().has_value());
  EXPECT_FALSE(gpuOnly->LastBlit()->copiedPixels);
  EXPECT_EQ(gpuOnly->LastBlit()->material.Get(), material.get());
  EXPECT_EQ(gpuOnly->LastBlit()->pass, 0);
}

TEST_F(TextureTest, BorrowedTargetsComeBackFromThePool) {
  auto first = RenderTarget::Borrow(32, 32, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsCreated());
  RenderTarget::GiveBack(first);
  // A returned target waits in the pool, and the next request with the same size and depth gets
  // the same object back.
  EXPECT_EQ(RenderTarget::PooledCount(), 1);
  auto again = RenderTarget::Borrow(32, 32, 0);
  EXPECT_EQ(again, first);
  auto other = RenderTarget::Borrow(16, 32, 0);
  EXPECT_NE(other, first);
}

TEST_F(TextureTest, SpriteRectsAndBounds) {
  auto texture = Texture::Create(256, 128);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 50), engine::Vec2(0, 0), 100.0f);
  ASSERT_NE(sprite, nullptr);
  // 1 x 0.5 units with the pivot at the bottom-left: centre (0.5, 0.25).
  EXPECT_EQ(sprite->LocalBounds(), engine::Bounds(engine::Vec3(0.5f, 0.25f, 0), engine::Vec3(1, 0.5f, 0)));
  // Given as fractions of the 256 x 128 texture, unlike the pixel rectangle passed in.
  EXPECT_EQ(sprite->TextureRect(), engine::Rect(0, 0, 100.0f / 256.0f, 50.0f / 128.0f));
  // 200 + 100 = 300 passes the width of 256.
  EXPECT_EQ(engine::Sprite::Create(texture, engine::Rect(200, 0, 100, 50)), nullptr);
  // Counted before the call with no texture, so the one error belongs to the rectangle.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)), nullptr);
}

}  // namespace

namespace {

TEST_F(TextureTest, TheSharedWhiteTextureIsOneOpaqueWhiteTextureUntilTheEngineStops) {
  // Holding the pointer keeps the old texture alive through Reset. Its address can't be used
  // again, which makes the final comparison meaningful.
  const std::shared_ptr<engine::Texture> white = engine::Render::WhiteTexture();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(engine::Render::WhiteTexture(), white);
  for (int y = 0; y < white->Height(); ++y) {
    for (int x = 0; x < white->Width(); ++x) EXPECT_EQ(white->GetPixel(x, y), engine::Color::White());
  }
  EXPECT_NE(white->NativeHandle(), 0);
  // Drops the engine's shared texture, so the next request creates another.
  engine::Render::Reset();
  EXPECT_NE(engine::Render::WhiteTexture(), white) << "a fresh engine makes its own";
}

}  // namespace
