/*
 * Checks pixel data on its way through PNG files, block copies, conversions between textures and
 * immediate quads, then the camera's screen rays and device projection. Pattern supplies textures
 * whose bytes tell their position, and HeaderOnlyPng, with Crc32, supplies files that claim a size
 * but hold no image. The fixture's log is shared by the steps of a test, so it is cleared before
 * errors are counted. The active render target is global: the tests that set it put it back to
 * null, which stands for the screen.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::RenderTarget;
using engine::Texture;
using engine::TextureFormat;
using engine::Vec3;

class PixelsTest : public testsupport::EngineTest {};

// Alpha gives x and blue gives x + y, so at the sizes used here no two pixels are alike and a
// swapped row or column shows up. Pixels are listed with y = 0 first: in a 5 x 3 pattern the last
// one, (4, 2), is (160, 120, 6, 251).
std::shared_ptr<Texture> Pattern(int w, int h) {
  auto texture = Texture::Create(w, h);
  std::vector<Color32> pixels;
  for (int y = 0; y < h; ++y) {
    // The casts wrap on larger patterns: at x = 7 red is 280 - 256 = 24. Alpha and blue still tell
    // the pixels apart.
    for (int x = 0; x < w; ++x) pixels.emplace_back(uint8_t(x * 40), uint8_t(y * 60), uint8_t(x + y), uint8_t(255 - x));
  }
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(texture->WriteBlock(0, 0, w, h, pixels));
  return texture;
}

// Bitwise CRC-32 in the form PNG chunks use: low bit first, starting from all ones and inverted at
// the end.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch. The arithmetic is unsigned, so the wrap is well defined.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG header (signature and IHDR with a correct CRC) declaring the given size, padded.
std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height, size_t totalSize) {
  // Eight signature bytes, the chunk length 13 in big-endian order, then the chunk type: 16 bytes
  // before the width.
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Appends the highest byte first, as PNG stores integers: 8193 becomes 00 00 20 01.
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
  };
  be32(width);
  be32(height);
  out.insert(out.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  // Skips the 8 signature bytes and the 4 length bytes, leaving 4 of type and 13 of data. The
  // argument is computed before be32 appends, so the checksum doesn't cover itself.
  be32(Crc32(out.data() + 12, out.size() - 12));  // over type and data
  // The real content ends at 33 bytes; a smaller totalSize would cut into the header.
  out.resize(totalSize, 0);
  return out;
}

TEST_F(PixelsTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
  auto source = Pattern(5, 3);
  const auto bytes = source->EncodePng();
  ASSERT_TRUE(bytes.has_value());

  // Read with libpng itself, top row first: the file's first row is the texture's top row.
  png_image image{};
  // libpng's simplified reader checks the version field, so it has to be set before the read
  // begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()), 0);
  // Must be chosen between begin and finish: it makes libpng deliver four bytes a pixel, and
  // PNG_IMAGE_SIZE depends on it, here 5 * 3 * 4 = 60.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> topFirst(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top row first.
  ASSERT_NE(png_image_finish_read(&image, nullptr, topFirst.data(), 0, nullptr), 0);
  EXPECT_EQ(image.width, 5u);
  EXPECT_EQ(image.height, 3u);
  // Byte 1 is the green of the first pixel read. Row y = 2 holds 2 * 60 = 120, while a file
  // written bottom row first would give 0.
  EXPECT_EQ(topFirst[1], 120) << "green of the top row (y = 2)";

  // Starts with another size and a compressed format, so the checks below prove that decoding
  // replaces size, format and readability along with the pixels.
  auto decoded = Texture::Create(1, 1, TextureFormat::DXT5);
  ASSERT_TRUE(decoded->DecodePng(*bytes));
  EXPECT_EQ(decoded->Width(), 5);
  EXPECT_EQ(decoded->Height(), 3);
  EXPECT_EQ(decoded->Format(), TextureFormat::RGBA32);
  EXPECT_TRUE(decoded->IsReadable());
  EXPECT_EQ(decoded->PixelData(), source->PixelData());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PixelsTest, BadPngsAreRefusedWithOneErrorAndLeaveTheTexture) {
  const auto good = *Pattern(16, 16)->EncodePng();
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> corrupt = good;
  // The signature and header chunk fill the first 33 bytes and the end chunk the last 12. Both
  // stay whole, so the declared size still passes and the failure has to come from decoding.
  for (size_t i = 45; i < corrupt.size() - 20; ++i) corrupt[i] ^= 0x5A;  // inside the image data
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    // Only the start of the expected reason; the message may go on after it, as the size refusals
    // do with the limit.
    const char* says;
  } cases[] = {
      {"empty", {}, "empty PNG data"},
      {"not a png", std::vector<uint8_t>(64, 'x'), "not a PNG file"},
      {"truncated", truncated, "truncated or corrupt PNG"},
      {"corrupt data", corrupt, "truncated or corrupt PNG"},
      {"100000 x 100000 in 100 bytes", HeaderOnlyPng(100000, 100000, 100), "PNG declares 100000x100000 pixels"},
      {"one past the cap", HeaderOnlyPng(8193, 1, 100), "PNG declares 8193x1 pixels"},
      {"zero width", HeaderOnlyPng(0, 4, 100), "PNG declares 0x4 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    // A new texture for each case, so one refusal can't hide damage left by the one before.
    auto texture = Pattern(2, 2);
    texture->name = "Skin";
    const auto before = texture->PixelData();
    EXPECT_FALSE(texture->DecodePng(c.bytes));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_FALSE(log.Entries().empty());
    const std::string said = log.Entries().back().text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(said.rfind(std::string("Texture 'Skin': PNG refused: ") + c.says, 0), 0u) << said;
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->PixelData(), before);

    // The quiet form hands the reason back instead of logging it.
    log.Clear();
    std::string reason;
    EXPECT_FALSE(texture->DecodePng(c.bytes, &reason));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(reason.rfind(c.says, 0), 0u) << reason;
    EXPECT_EQ(texture->PixelData(), before);
  }
}

// At four bytes a pixel the declared size would need 40 GB, yet the file has 100 bytes.
// PeekPngSize still reports the size; refusing it is the decoder's part.
TEST_F(PixelsTest, CapIsCheckedFromTheHeaderBeforeDecoding) {
  const auto bytes = HeaderOnlyPng(100000, 100000, 100);
  const auto size = engine::PeekPngSize(bytes);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->first, 100000);
  std::string error;
  EXPECT_FALSE(engine::DecodePngImage(bytes, &error).has_value());
  EXPECT_EQ(error, "PNG declares 100000x100000 pixels; the limit is 8192 a side");
  // The cap itself decodes (one row keeps the test small).
  std::vector<uint8_t> row(size_t(engine::kMaxPngSide) * 4u, 200);
  const auto wide = engine::EncodePngImage(engine::kMaxPngSide, 1, row);
  ASSERT_TRUE(wide.has_value());
  const auto back = engine::DecodePngImage(*wide);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, row);
}

TEST_F(PixelsTest, CopyFromTargetReadsTheActiveTarget) {
  auto target = RenderTarget::Make(4, 4, 0, TextureFormat::ARGB32, "rt");
  // Gives the target a pixel buffer on the CPU, which the test fills directly and CopyFromTarget
  // reads.
  target->cpuPixels = true;
  ASSERT_TRUE(target->Create());
  auto pattern = Pattern(4, 4);
  // Raw bytes move from an RGBA32 texture to an ARGB32 target, which works because both keep their
  // bytes in the same order here.
  target->PixelData() = pattern->PixelData();
  auto texture = Texture::Create(3, 3);
  texture->name = "Copy";

  RenderTarget::SetActive(target.get());
  // Takes x 1 to 2 and y 2 to 3 of the target and puts them at x 1 to 2, y 0 to 1. Pixel (1, 0)
  // thus receives pattern pixel (1, 2), with red 40 and green 120.
  ASSERT_TRUE(texture->CopyFromTarget(engine::Rect(1, 2, 2, 2), 1, 0));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(*texture->GetPixel(1 + x, y), *pattern->GetPixel(1 + x, 2 + y));
  }
  EXPECT_EQ(*texture->GetPixel(0, 0), Color(0, 0, 0, 0)) << "outside the copied block";

  log.Clear();
  // 3 + 2 = 5 passes the target's side of 4.
  EXPECT_FALSE(texture->CopyFromTarget(engine::Rect(3, 3, 2, 2), 0, 0)) << "source rect past the target";
  // The source block fits this time, so the refusal comes from the destination: 2 + 2 = 4 passes
  // 3.
  EXPECT_FALSE(texture->CopyFromTarget(engine::Rect(0, 0, 2, 2), 2, 2)) << "destination past the texture";
  RenderTarget::SetActive(nullptr);
  EXPECT_FALSE(texture->CopyFromTarget(engine::Rect(0, 0, 1, 1), 0, 0)) << "the screen holds no pixels";
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(PixelsTest, ConvertIntoCopiesOrResamples) {
  auto source = Texture::Create(2, 1);
  // The outer pixels of the wide copy sample beyond the end centres; with a repeating wrap they
  // would blend in the colour of the opposite edge.
  source->wrapMode = engine::WrapMode::Clamp;
  const Color32 px[] = {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)};
  ASSERT_TRUE(source->WriteBlock(0, 0, 2, 1, px));

  auto same = Texture::Create(2, 1, TextureFormat::ARGB32);
  ASSERT_TRUE(RenderTarget::ConvertInto(source.get(), same.get()));
  EXPECT_EQ(same->PixelData(), source->PixelData());

  auto wide = Texture::Create(4, 1);
  ASSERT_TRUE(RenderTarget::ConvertInto(source.get(), wide.get()));
  // The four centres lie at u = 0.125, 0.375, 0.625 and 0.875, the source's at 0.25 and 0.75. The
  // white share is therefore 0, 0.25, 0.75 and 1, or 0, 63.75, 191.25 and 255 in bytes; the
  // tolerance of 1 leaves the rounding open.
  const uint8_t reds[] = {0, 64, 191, 255};  // bilinear between the two centres, clamped outside
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(wide->PixelData()[size_t(x) * 4u], reds[x], 1) << x;

  // A destination without pixels takes nothing: the copy says so instead of passing for done.
  auto gpuOnly = Texture::Create(2, 1, TextureFormat::DXT5);
  auto unreadable = Texture::Create(2, 1);
  // Drops the CPU copy of the pixels, so an uncompressed texture ends up without pixels as well.
  unreadable->Upload(false, true);
  for (Texture* destination : {gpuOnly.get(), unreadable.get()}) {
    SCOPED_TRACE(static_cast<int>(destination->Format()));
    ASSERT_FALSE(destination->HasPixels());
    log.Clear();
    EXPECT_FALSE(RenderTarget::ConvertInto(source.get(), destination));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(destination->HasPixels());
  }
  log.Clear();
  // The destination took a copy earlier in this test, so only the source can be the cause.
  EXPECT_FALSE(RenderTarget::ConvertInto(gpuOnly.get(), same.get())) << "a compressed source cannot be read";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Corners run round the quad from (x0, y0), in target coordinates from 0 to 1 with y upwards. Both
// coordinate pairs span 0 to 1 over the whole quad.
engine::ImmediateQuad Quad(float x0, float y0, float x1, float y1) {
  engine::ImmediateQuad q;
  q.corners[0] = {{x0, y0, 0.1f}, {0, 0}, {0, 0}};
  q.corners[1] = {{x1, y0, 0.1f}, {1, 0}, {1, 0}};
  q.corners[2] = {{x1, y1, 0.1f}, {1, 1}, {1, 1}};
  q.corners[3] = {{x0, y1, 0.1f}, {0, 1}, {0, 1}};
  return q;
}

TEST_F(PixelsTest, ImmediateQuadsDrawIntoTheActiveTargetOncePerPixel) {
  auto target = RenderTarget::Make(4, 4, 0, TextureFormat::ARGB32, "grain");
  target->cpuPixels = true;
  ASSERT_TRUE(target->Create());
  engine::Material material(engine::Shader::Find("Sprites/Default"));
  material.SetColor(Color(1, 0, 0, 0.5f));
  RenderTarget::SetActive(target.get());
  // The left half and the top-right quarter. They share an edge but no area, so no pixel should be
  // blended twice.
  const engine::ImmediateQuad quads[] = {Quad(0, 0, 0.5f, 1), Quad(0.5f, 0.5f, 1, 1)};
  EXPECT_EQ(RenderTarget::DrawQuads(material, 0, quads), 2);
  EXPECT_EQ(target->QuadCount(), 2);
  // Half-alpha red over transparent black, blended once: the diagonals of the quads do not
  // draw twice.
  const Color32 drawn(128, 0, 0, 128), untouched(0, 0, 0, 0);
  const char* expected[] = {"....", "....", "..##", "..##"};  // rows top to bottom; '.' drawn
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(::testing::Message() << "x " << x << " row " << row);
      const Color32 want = expected[row][x] == '.' ? drawn : untouched;
      // The picture above is listed from the top while the pixel data starts at the bottom, so row
      // 0 is y = 3.
      const int y = 3 - row;
      const uint8_t* p = &target->PixelData()[(size_t(y) * 4u + size_t(x)) * 4u];
      EXPECT_EQ(Color32(p[0], p[1], p[2], p[3]), want);
    }
  }
  RenderTarget::SetActive(nullptr);
  EXPECT_EQ(RenderTarget::DrawQuads(material, 0, quads), 0) << "the screen takes no immediate quads headless";
}

// Placed off the origin and turned about all three axes, so an error in one axis or in the order
// of the transforms can't cancel out.
engine::Camera& MakeCamera(bool ortho) {
  engine::SceneObject& object = engine::SceneObject::Create(ortho ? "Ortho" : "Perspective");
  object.Transform().SetPosition(Vec3(1, 2, -10));
  object.Transform().SetRotation(engine::Quat::Euler(10, -20, 5));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.ortho = ortho;
  return camera;
}

TEST_F(PixelsTest, ScreenRayPassesThroughWhatWorldToScreenShows) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "ortho" : "perspective");
    engine::Camera& camera = MakeCamera(ortho);
    const Vec3 screenPoints[] = {{960, 540, 0}, {0, 0, 0}, {1700, 200, 0}};
    for (const Vec3& s : screenPoints) {
      const engine::Ray ray = camera.ScreenRay(s);
      EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
      // Points at different distances along the ray must land on the same screen point; a wrong
      // direction would still pass at distance 0.
      for (float distance : {0.0f, 5.0f, 40.0f}) {
        const Vec3 back = camera.WorldToScreen(ray.GetPoint(distance));
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
      }
      // The ray starts on the near plane, in front of the camera.
      EXPECT_NEAR(camera.WorldToScreen(ray.origin).z, camera.nearPlane, 1e-3f);
    }
  }
}

TEST_F(PixelsTest, DeviceProjectionMapsDepthToZeroOneAndFlipsForTextures) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "ortho" : "perspective");
    engine::Camera& camera = MakeCamera(ortho);
    const engine::Mat4 view = camera.WorldToCameraMatrix();
    // The middle of the upper edge of the view: its y of 1 shows the flip, and the near and far
    // versions give the two ends of the depth range.
    const Vec3 nearTop = camera.ViewportToWorld(0.5f, 1.0f, camera.nearPlane);
    const Vec3 farTop = camera.ViewportToWorld(0.5f, 1.0f, camera.farPlane);
    const engine::Mat4 screen = camera.DeviceProjectionMatrix(false) * view;
    const engine::Mat4 texture = camera.DeviceProjectionMatrix(true) * view;
    EXPECT_NEAR(screen.MultiplyPoint(nearTop).z, 0.0f, 1e-4f);
    EXPECT_NEAR(screen.MultiplyPoint(farTop).z, 1.0f, 1e-3f);
    EXPECT_NEAR(screen.MultiplyPoint(nearTop).y, 1.0f, 1e-4f);
    // Same point, opposite sign: rendering into a texture turns y over.
    EXPECT_NEAR(texture.MultiplyPoint(nearTop).y, -1.0f, 1e-4f);
    // The plain projection keeps -1..1 depth.
    EXPECT_NEAR((camera.ProjectionMatrix() * view).MultiplyPoint(nearTop).z, -1.0f, 1e-4f);
  }
}

}  // namespace
