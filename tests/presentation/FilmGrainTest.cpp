/*
 * Checks the film grain laid over a camera's picture: its shader values, the grid of quads, the
 * frames on which it is drawn, the soft variant and the cases where the picture is passed on
 * unchanged. The fixture prepares a camera object that is still inactive; a test changes the
 * effect's fields, activates the object and steps Frames, each of which renders once. Results are
 * read from what the render targets record, namely quads, blits and passes, and from GrainGrid.
 * With no softness the quads go straight into the picture; otherwise they go into a smaller
 * texture that a second pass combines with it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Vec4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "presentation/FastNoise.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ShaderPropertyType;

// Both sizes are powers of two, so the grid steps of 1/16 and 1/8 add up exactly in float and the
// counts below hold without rounding effects.
constexpr int PictureWidth = 1024;
constexpr int PictureHeight = 512;
// 1024 / 64 = 16 columns of 1/16; rows 1/16 * 2 = 1/8 high: 8 rows.
constexpr int GridColumns = 16;
constexpr int GridRows = 8;
constexpr int TileWidth = 4;

// The gameplay camera of a 1024 x 512 picture with the grain effect: a three-pass noise shader
// and a 4-pixel grain tile.
class FilmGrainTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    shader = engine::Shader::Define({"Test/Fast Noise",
                                     {{"_MainTex", ShaderPropertyType::Texture, {}, 0},
                                      {"_NoiseTex", ShaderPropertyType::Texture, {}, 0},
                                      {"_NoisePerChannel", ShaderPropertyType::Vector, {}, 0},
                                      {"_NoiseTilingPerChannel", ShaderPropertyType::Vector, {}, 0},
                                      {"_MidGrey", ShaderPropertyType::Vector, {}, 0},
                                      {"_NoiseAmount", ShaderPropertyType::Vector, {}, 0}},
                                     {},
                                     3,
                                     2000});
    tile = std::make_shared<engine::Texture>(TileWidth, TileWidth);
    // Set to the opposite of what the effect needs, so a test can see that it switches the tile to
    // Repeat: the grid's offsets reach beyond the tile's edge.
    tile->wrapMode = engine::WrapMode::Clamp;
    cameraObject = &engine::SceneObject::Create("Camera_Main");
    // Kept inactive while the parts are joined, so that the effect is first enabled with its
    // shader, its tile and the test's own settings in place.
    cameraObject->SetActive(false);
    camera = &cameraObject->AddComponent<engine::Camera>();
    picture = engine::RenderTarget::Make(PictureWidth, PictureHeight, 24);
    camera->target = picture;
    noise = &cameraObject->AddComponent<FastNoise>();
    noise->noiseShader = shader;
    noise->noiseTexture = tile;
  }

  void TearDown() override {
    // The scripted values belong to the generator and not to the fixture, so any left over would
    // otherwise feed the next test's draws.
    engine::Random::ClearScript();
    EngineTest::TearDown();
  }

  void Start(float softness) {
    // Written before the activation, because enabling is the step that makes the material and lets
    // the effect see its settings for the first time.
    noise->softness = softness;
    cameraObject->SetActive(true);
    ASSERT_NE(noise->noiseMaterial, nullptr);
  }

  // For each of `count` frames, whether grain quads went into `target`.
  std::vector<bool> DrawnFrames(const engine::RenderTarget& target, int count) {
    std::vector<bool> drawn;
    for (int i = 0; i < count; ++i) {
      // The target's count runs on from frame to frame, so a change within one frame is what shows
      // that grain was drawn; the total alone would not tell.
      const int before = target.QuadCount();
      Frames(1);
      drawn.push_back(target.QuadCount() != before);
    }
    return drawn;
  }

  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Texture> tile;
  engine::SceneObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::RenderTarget> picture;
  FastNoise* noise = nullptr;
};

TEST(FastNoiseDefaults, AreThoseItIsCreatedWith) {
  // The numeric values matter, as each is the number of frames from one draw to the next. They
  // skip 7 and 9, so they cannot be left to automatic numbering.
  EXPECT_EQ(int(FastNoise::FrameMultiple::Always), 1);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Half), 2);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Third), 3);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Quarter), 4);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Fifth), 5);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Sixth), 6);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Eighth), 8);
  EXPECT_EQ(int(FastNoise::FrameMultiple::Tenth), 10);
  const FastNoise noise;
  EXPECT_TRUE(noise.monochrome);
  EXPECT_EQ(noise.frameRateMultiplier, FastNoise::FrameMultiple::Always);
  EXPECT_FLOAT_EQ(noise.intensityMultiplier, 0.25f);
  EXPECT_FLOAT_EQ(noise.generalIntensity, 0.5f);
  EXPECT_FLOAT_EQ(noise.blackIntensity, 1.0f);
  EXPECT_FLOAT_EQ(noise.whiteIntensity, 1.0f);
  EXPECT_FLOAT_EQ(noise.midGrey, 0.2f);
  EXPECT_FALSE(noise.noiseTexture);
  EXPECT_EQ(noise.filterMode, engine::FilterMode::Bilinear);
  EXPECT_EQ(noise.intensities, engine::Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(noise.softness, 0.052f);
  EXPECT_FLOAT_EQ(noise.monochromeTiling, 64.0f);
  EXPECT_FLOAT_EQ(FastNoise::TILE_AMOUNT, 64.0f);
  EXPECT_EQ(noise.softnessTexture, nullptr);
  EXPECT_FALSE(noise.ForceRender());
}

TEST_F(FilmGrainTest, ShaderValuesFollowTheSettings) {
  noise->filterMode = engine::FilterMode::Point;
  noise->midGrey = 0.25f;
  noise->monochromeTiling = 32.0f;
  Start(0.0f);
  Frames(1);
  // A reference to the effect's own material, so the check after the second frame sees the values
  // which that frame wrote into the same object.
  const engine::Material& m = *noise->noiseMaterial;
  EXPECT_EQ(tile->wrapMode, engine::WrapMode::Repeat);
  EXPECT_EQ(tile->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(m.GetTexture("_NoiseTex"), tile);
  EXPECT_EQ(m.GetVector("_NoisePerChannel"), engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_EQ(m.GetVector("_NoiseTilingPerChannel"), engine::Vec4(32.0f, 32.0f, 32.0f, 0.0f));
  // The second and third parts are derived from the mid grey of 0.25: 1 / (1 - 0.25) = 1.333 and
  // -1 / 0.25 = -4.
  EXPECT_EQ(m.GetVector("_MidGrey"), engine::Vec4(0.25f, 1.0f / 0.75f, -4.0f, 0.0f));
  // The general intensity 0.5 x the multiplier 0.25 = 0.125, then the black and white intensities
  // of 1 x 0.25.
  EXPECT_EQ(m.GetVector("_NoiseAmount"), engine::Vec4(0.125f, 0.25f, 0.25f, 0.0f));

  noise->monochrome = false;
  noise->intensities = {0.5f, 0.25f, 2.0f};
  Frames(1);
  EXPECT_EQ(m.GetVector("_NoisePerChannel"), engine::Vec4(0.5f, 0.25f, 2.0f, 0.0f));
}

TEST_F(FilmGrainTest, TheGridCoversThePictureWithTilesAtRandomWholeTileOffsets) {
  Start(0.0f);
  // u then v for each quad, column by column from the bottom left: 0.3 and 0.9 fall to the
  // tile steps below them; 1 is a possible draw and stays 1.
  engine::Random::Script({0.3f, 0.9f, 1.0f, 0.0f, 0.5f, 0.24f});
  // With a tile of 4 pixels a draw is multiplied by 4, cut to a whole number and divided again:
  // 0.3 gives 1.2, so 1/4; 0.9 gives 3.6, so 3/4; 0.24 gives 0.96, so 0.
  Frames(1);
  const std::vector<engine::ImmediateQuad>& grid = noise->GrainGrid();
  ASSERT_EQ(grid.size(), size_t(GridColumns * GridRows));
  EXPECT_EQ(picture->QuadCount(), GridColumns * GridRows) << "drawn straight into the picture";
  EXPECT_EQ(picture->LastQuadPass(), FastNoise::DirectPass);
  const std::shared_ptr<engine::Texture> source = noise->noiseMaterial->GetTexture("_MainTex");
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source, picture) << "the camera's picture so far, not its target";
  EXPECT_EQ(source->Width(), PictureWidth);

  // Quads are stored column by column, so index 8 is the bottom of the second column. A u and v of
  // -1 mark quads beyond the three scripted pairs, whose offsets cannot be known in advance.
  struct Expected {
    int index;
    float x, y, u, v;
  };
  const float sx = 1.0f / 16.0f, sy = 1.0f / 8.0f, t = 1.0f / TileWidth;
  for (const Expected& e : {Expected{0, 0.0f, 0.0f, 0.25f, 0.75f}, Expected{1, 0.0f, sy, 1.0f, 0.0f},
                            Expected{2, 0.0f, 2 * sy, 0.5f, 0.0f}, Expected{GridRows, sx, 0.0f, -1.0f, -1.0f},
                            Expected{GridColumns * GridRows - 1, 15 * sx, 7 * sy, -1.0f, -1.0f}}) {
    SCOPED_TRACE(e.index);
    const engine::ImmediateQuad& q = grid[size_t(e.index)];
    const engine::Vec2 corners[4] = {{e.x, e.y}, {e.x + sx, e.y}, {e.x + sx, e.y + sy}, {e.x, e.y + sy}};
    const engine::Vec2 second[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const engine::Vec2 offsets[4] = {{0, 0}, {t, 0}, {t, t}, {0, t}};
    // For an unscripted quad its own first corner is the start, so only the one-pixel span to the
    // other corners is checked; the loop after this one covers the start itself.
    const engine::Vec2 start = e.u >= 0 ? engine::Vec2(e.u, e.v) : q.corners[0].uv;
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(q.corners[c].position.x, corners[c].x);
      EXPECT_FLOAT_EQ(q.corners[c].position.y, corners[c].y);
      EXPECT_FLOAT_EQ(q.corners[c].position.z, 0.1f);
      EXPECT_FLOAT_EQ(q.corners[c].uv.x, start.x + offsets[c].x);
      EXPECT_FLOAT_EQ(q.corners[c].uv.y, start.y + offsets[c].y);
      EXPECT_EQ(q.corners[c].uv2, second[c]);
    }
  }
  // Every offset from the generator is a whole tile step.
  for (const engine::ImmediateQuad& q : grid) {
    const float u = q.corners[0].uv.x * TileWidth, v = q.corners[0].uv.y * TileWidth;
    EXPECT_FLOAT_EQ(u, float(int(u)));
    EXPECT_FLOAT_EQ(v, float(int(v)));
  }

  // A square picture of 512: 8 columns of 1/8, rows as high as wide.
  camera->target = engine::RenderTarget::Make(512, 512, 24);
  engine::Random::Script({0.0f, 0.0f});
  Frames(1);
  ASSERT_EQ(noise->GrainGrid().size(), 64u);
  const engine::ImmediateQuad& last = noise->GrainGrid().back();
  EXPECT_FLOAT_EQ(last.corners[0].position.x, 7.0f / 8.0f);
  EXPECT_FLOAT_EQ(last.corners[2].position.y, 1.0f);
  // Both scripted draws are 0, so the first quad starts at the tile's corner and its far corner
  // lies one tile pixel further, at 1/4.
  EXPECT_EQ(noise->GrainGrid().front().corners[2].uv, engine::Vec2(t, t));
}

TEST_F(FilmGrainTest, TheGrainIsRedrawnOnlyOnEveryNthFrameUntilForced) {
  noise->frameRateMultiplier = FastNoise::FrameMultiple::Third;
  Start(0.0f);
  const std::vector<bool> drawn = DrawnFrames(*picture, 9);
  // Which frame draws first depends on the running frame count, so only the distance between draws
  // is checked. Any 9 frames in a row hold exactly 3 draws, wherever they start.
  int count = 0, last = -1;
  for (int i = 0; i < int(drawn.size()); ++i) {
    if (!drawn[size_t(i)]) continue;
    if (last >= 0) {
      EXPECT_EQ(i - last, 3) << "frames apart";
    }
    last = i;
    ++count;
  }
  EXPECT_EQ(count, 3);

  // Forcing overrides the gate, so all four frames draw although the multiple is still Third.
  noise->SetForceRender(true);
  EXPECT_EQ(DrawnFrames(*picture, 4), std::vector<bool>(4, true));
  EXPECT_TRUE(noise->ForceRender()) << "nothing clears it";
}

TEST_F(FilmGrainTest, SoftGrainGoesIntoASmallerTextureThatIsLaidOverThePicture) {
  noise->frameRateMultiplier = FastNoise::FrameMultiple::Half;
  Start(0.5f);
  Frames(1);
  ASSERT_NE(noise->softnessTexture, nullptr);
  std::shared_ptr<engine::RenderTarget> soft = noise->softnessTexture;
  // The texture takes 1 - softness of the picture's size, here half of each side.
  EXPECT_EQ(soft->Width(), PictureWidth / 2);
  EXPECT_EQ(soft->Height(), PictureHeight / 2);
  EXPECT_EQ(soft->DepthBits(), 0);
  EXPECT_EQ(noise->noiseMaterial->GetTexture("_NoiseTex"), soft);

  // The grain is gated, the combining pass is not.
  const int copiesBefore = picture->BlitCount();
  const std::vector<bool> drawn = DrawnFrames(*soft, 4);
  // Half draws on alternate frames, but the first of the four may be either kind, so the pattern
  // is built from what it turned out to be.
  EXPECT_EQ(drawn, (std::vector<bool>{drawn[0], !drawn[0], drawn[0], !drawn[0]}));
  EXPECT_EQ(soft->LastQuadPass(), FastNoise::SoftPass);
  // A grid worked out from the 512 x 256 texture would have 8 x 4 = 32 quads; one from the 1024 x
  // 512 source has 128, whatever the number of draws so far.
  EXPECT_EQ(soft->QuadCount() % (GridColumns * GridRows), 0) << "the grid spans the source's size";
  // One combining blit for each of the four frames, while the grain was renewed in just two of
  // them; in between the last soft grain is laid over again.
  EXPECT_EQ(picture->BlitCount(), copiesBefore + 4);
  ASSERT_TRUE(picture->LastBlit().has_value());
  EXPECT_EQ(picture->LastBlit()->material.Get(), noise->noiseMaterial.get());
  EXPECT_EQ(picture->LastBlit()->pass, FastNoise::CombinePass);
  EXPECT_EQ(picture->QuadCount(), 0);
  EXPECT_EQ(noise->softnessTexture, soft) << "kept while the size stays";

  // Too soft is clamped at each use and the texture follows the size.
  noise->softness = 3.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(noise->softness, 0.99f);
  ASSERT_NE(noise->softnessTexture, nullptr);
  // About 1 percent of the picture is left: 1024 gives 10.24 and 512 gives 5.12, cut to 10 x 5.
  EXPECT_EQ(noise->softnessTexture->Width(), int(PictureWidth * (1.0f - 0.99f)));
  EXPECT_EQ(noise->softnessTexture->Height(), int(PictureHeight * (1.0f - 0.99f)));
  EXPECT_FALSE(soft->IsCreated()) << "the old one was released";

  // Below zero is no softness: the grain goes straight into the picture.
  noise->softness = -0.5f;
  // Needed because Half is still set and the single frame below might be one without grain.
  noise->SetForceRender(true);
  Frames(1);
  EXPECT_FLOAT_EQ(noise->softness, 0.0f);
  EXPECT_EQ(picture->QuadCount(), GridColumns * GridRows);
}

// The grid steps by running sums in float: where a sum falls just short of 1 it starts one more
// column or row (in float, 40 steps of 0.025 sum to 0.9999996, so 2560 pixels get 41 columns).
TEST_F(FilmGrainTest, TheGridFollowsTheRunningSumsOfItsSteps) {
  Start(0.0f);
  struct Row {
    int width, height;
    size_t columns, rows;
  };
  // A part of a tile still needs a quad, so 1366 / 64 = 21.3 gives 22 columns and 1080 / 64 = 16.9
  // gives 17 rows. 768 / 64 is exactly 12; the thirteenth row comes from the running sum alone.
  for (const Row& row :
       {Row{2560, 1440, 41, 23}, Row{1024, 768, 16, 13}, Row{1366, 768, 22, 13}, Row{1920, 1080, 30, 17}}) {
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
    camera->target = engine::RenderTarget::Make(row.width, row.height, 24);
    Frames(1);
    const std::vector<engine::ImmediateQuad>& grid = noise->GrainGrid();
    size_t columns = 0;
    for (const engine::ImmediateQuad& q : grid) {
      // The bottom row starts at exactly 0, before anything is added, so the exact comparison
      // finds one quad for each column.
      if (q.corners[0].position.y == 0.0f) ++columns;
    }
    EXPECT_EQ(columns, row.columns);
    // Stops the test here if no quad was found, since the next two checks divide by this count.
    ASSERT_GT(columns, 0u);
    EXPECT_EQ(grid.size() % columns, 0u);
    EXPECT_EQ(grid.size() / columns, row.rows);
    EXPECT_EQ(camera->target->QuadCount(), int(row.columns * row.rows));
  }
}

TEST_F(FilmGrainTest, ASoftnessThatIsNotANumberTakesTheDirectPassAndReadsZero) {
  Start(std::numeric_limits<float>::quiet_NaN());
  Frames(1);
  // NaN equals nothing, not even itself, so this passes only if the effect wrote a real 0 back
  // into the field.
  EXPECT_EQ(noise->softness, 0.0f);
  EXPECT_EQ(noise->softnessTexture, nullptr);
  EXPECT_EQ(picture->QuadCount(), GridColumns * GridRows) << "drawn straight into the picture";
  EXPECT_EQ(picture->LastQuadPass(), FastNoise::DirectPass);
}

TEST_F(FilmGrainTest, ATinyPictureStillGetsASoftTextureOfOnePixel) {
  Start(0.99f);
  camera->target = engine::RenderTarget::Make(1, 1, 24);
  // 1 x (1 - 0.99) = 0.01 would be cut to a size of 0, so the soft texture has to be held at one
  // pixel or more. One grid step is 64 times the picture's width, hence the single quad.
  Frames(1);
  ASSERT_NE(noise->softnessTexture, nullptr);
  EXPECT_EQ(noise->softnessTexture->Width(), 1);
  EXPECT_EQ(noise->softnessTexture->Height(), 1);
  EXPECT_EQ(noise->softnessTexture->QuadCount(), 1) << "one quad covers the picture";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FilmGrainTest, AMissingTilePassesThePictureAndWarnsEveryFrame) {
  noise->noiseTexture = nullptr;
  cameraObject->SetActive(true);
  const int before = picture->BlitCount();
  Frames(3);
  // The picture is still handed on each frame, by a blit without a material, so a forgotten tile
  // costs the grain and not the image.
  EXPECT_EQ(picture->BlitCount(), before + 3);
  ASSERT_TRUE(picture->LastBlit().has_value());
  EXPECT_FALSE(picture->LastBlit()->material);
  EXPECT_EQ(picture->QuadCount(), 0);
  int warnings = 0;
  for (const std::string& text : log.Texts(engine::LogLevel::Warning)) {
    // Compares the whole text, so a change to the message has to be made here too; other warnings
    // do not disturb the count.
    if (text == "FastNoise effect failing as noise texture is not assigned. please assign.") ++warnings;
  }
  EXPECT_EQ(warnings, 3);
}

TEST_F(FilmGrainTest, WithoutSupportThePicturePassesAndTheEffectIsOff) {
  // Has to come before the activation: the effect asks for support while it is being enabled and
  // then switches itself off.
  engine::Render::SetSupportsImageEffects(false);
  cameraObject->SetActive(true);
  EXPECT_FALSE(noise->Enabled());
  Frames(1);
  EXPECT_EQ(picture->QuadCount(), 0);
  // Called with a picture all the same, it copies it unchanged.
  auto source = engine::RenderTarget::Make(PictureWidth, PictureHeight);
  // Called by hand, because a disabled effect is not asked to draw in a normal frame.
  noise->OnImagePass(source.get(), picture.get());
  ASSERT_TRUE(picture->LastBlit().has_value());
  EXPECT_EQ(picture->LastBlit()->source.Get(), source.get());
  EXPECT_FALSE(picture->LastBlit()->material);
  EXPECT_EQ(picture->QuadCount(), 0);

  // Disabling drops the material; enabling makes it again.
  engine::Render::SetSupportsImageEffects(true);
  // Support coming back does not wake the effect, which had disabled itself, so it is enabled
  // explicitly and makes its material in that step.
  noise->SetEnabled(true);
  ASSERT_NE(noise->noiseMaterial, nullptr);
  noise->SetEnabled(false);
  EXPECT_EQ(noise->noiseMaterial, nullptr);
}

}  // namespace
