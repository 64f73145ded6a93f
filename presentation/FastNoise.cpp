#include "presentation/FastNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderFieldReader.h"
#include "presentation/MaterialTexture.h"

namespace {

const int noiseTexId = engine::Shader::PropertyId("_NoiseTex");
const int mainTexId = engine::Shader::PropertyId("_MainTex");
const int noisePerChannelId = engine::Shader::PropertyId("_NoisePerChannel");
const int noiseTilingPerChannelId = engine::Shader::PropertyId("_NoiseTilingPerChannel");
const int midGreyId = engine::Shader::PropertyId("_MidGrey");
const int noiseAmountId = engine::Shader::PropertyId("_NoiseAmount");

// Scene data names the shader by its name in the shader registry.
const bool noiseReaderRegistered =
    engine::RegisterShaderFieldReader<FastNoise, &FastNoise::noiseShader>("FastNoise", "noiseShader");

std::shared_ptr<engine::Texture> Shared(engine::Texture* texture) {
  return texture != nullptr ? texture->weak_from_this().lock() : nullptr;
}

}  // namespace

void FastNoise::OnEnable() {
  // The base's enable step is the resource check itself.
  ImageEffect::OnEnable();
  supported_ = IsSupported() && noiseMaterial != nullptr;
}

bool FastNoise::CheckResources() {
  const bool supported = CheckSupport();
  if (!noiseMaterial && noiseShader) noiseMaterial = MaterialFor(noiseShader, noiseMaterial);
  return supported && noiseMaterial != nullptr;
}

void FastNoise::OnDisable() { noiseMaterial.reset(); }

void FastNoise::OnDestroy() {
  if (softnessTexture) softnessTexture->Release();
  softnessTexture.reset();
}

void FastNoise::OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) {
  engine::Texture* tile = noiseTexture.Get();
  if (!supported_ || tile == nullptr || !noiseMaterial || source == nullptr) {
    engine::RenderTarget::Blit(source, destination);
    if (tile == nullptr) {
      engine::Log::Warning("FastNoise effect failing as noise texture is not assigned. please assign.", this);
    }
    return;
  }
  // A value from data that is not a number counts as no softness.
  softness = std::isnan(softness) ? 0.0f : std::clamp(softness, 0.0f, MaxSoftness);

  engine::Material& material = *noiseMaterial;
  tile->wrapMode = engine::WrapMode::Repeat;
  tile->filterMode = filterMode;
  material.SetTexture(noiseTexId, MaterialTexture(noiseTexture));
  const engine::Vec3 perChannel = monochrome ? engine::Vec3(1.0f, 1.0f, 1.0f) : intensities;
  material.SetVector(noisePerChannelId, engine::Vec4(perChannel.x, perChannel.y, perChannel.z, 0.0f));
  material.SetVector(noiseTilingPerChannelId, engine::Vec4(monochromeTiling, monochromeTiling, monochromeTiling, 0.0f));
  material.SetVector(midGreyId, engine::Vec4(midGrey, 1.0f / (1.0f - midGrey), -1.0f / midGrey, 0.0f));
  material.SetVector(noiseAmountId, engine::Vec4(intensityMultiplier * generalIntensity,
                                                 intensityMultiplier * blackIntensity,
                                                 intensityMultiplier * whiteIntensity, 0.0f));

  const int interval = forceRender_ ? 1 : static_cast<int>(frameRateMultiplier);
  if (softness > engine::Math::Epsilon) {
    // At least one pixel each way, so that a tiny picture still gets a texture.
    const int w = std::max(1, static_cast<int>(static_cast<float>(source->Width()) * (1.0f - softness)));
    const int h = std::max(1, static_cast<int>(static_cast<float>(source->Height()) * (1.0f - softness)));
    if (softnessTexture && (softnessTexture->Width() != w || softnessTexture->Height() != h)) {
      softnessTexture->Release();
      softnessTexture.reset();
    }
    if (!softnessTexture) softnessTexture = engine::RenderTarget::Make(w, h, 0);
    DrawNoiseQuadGrid(source, softnessTexture.get(), SoftPass, interval);
    material.SetTexture(noiseTexId, softnessTexture);
    engine::RenderTarget::Blit(source, destination, material, CombinePass);
  } else {
    DrawNoiseQuadGrid(source, destination, DirectPass, interval);
  }
}

int FastNoise::DrawNoiseQuadGrid(engine::RenderTarget* source, engine::RenderTarget* target, int pass, int interval) {
  if (interval < 1) interval = 1;
  if (engine::Time::FrameCount() % interval != 0) return 0;
  engine::Texture* tile = noiseTexture.Get();
  if (source == nullptr || tile == nullptr || !noiseMaterial) return 0;
  const int n = tile->Width();
  const float sourceWidth = static_cast<float>(source->Width());
  const float sourceHeight = static_cast<float>(source->Height());
  if (n <= 0 || !(sourceWidth > 0.0f) || !(sourceHeight > 0.0f)) return 0;

  engine::RenderTarget::SetActive(target);
  noiseMaterial->SetTexture(mainTexId, Shared(source));
  const float tileStep = 1.0f / static_cast<float>(n);

  // The corners and second coordinates depend only on the source's size: laid out again when
  // it changes; each drawing only picks new tile offsets.
  if (source->Width() != gridWidth_ || source->Height() != gridHeight_) LayOutGrid(sourceWidth, sourceHeight);
  // Unit draws are uniform on [0, 1] with both ends, the same values as a float range of 0 to 1.
  engine::RandomSource& random = engine::Random::Source();
  const float tiles = static_cast<float>(n);
  // The products lie in [0, n], so truncation is the floor and fits an int.
  for (engine::ImmediateQuad& quad : grid_) {
    const float u = static_cast<float>(static_cast<int>(random.Unit() * tiles)) * tileStep;
    const float v = static_cast<float>(static_cast<int>(random.Unit() * tiles)) * tileStep;
    quad.corners[0].uv = {u, v};
    quad.corners[1].uv = {u + tileStep, v};
    quad.corners[2].uv = {u + tileStep, v + tileStep};
    quad.corners[3].uv = {u, v + tileStep};
  }
  return engine::RenderTarget::DrawQuads(*noiseMaterial, pass, grid_);
}

void FastNoise::LayOutGrid(float sourceWidth, float sourceHeight) {
  const float stepX = 1.0f / (sourceWidth / TILE_AMOUNT);
  const float stepY = stepX * (sourceWidth / sourceHeight);
  constexpr float depth = 0.1f;
  // Running sums in float, column by column from the bottom left: where rounding leaves a sum
  // just short of 1, one more column or row starts there (2560 pixels give 41 columns).
  // Every column runs through the same sums, so the rows are summed once.
  std::vector<float> rows;
  for (float y = 0.0f; y < 1.0f; y += stepY) rows.push_back(y);
  grid_.clear();
  for (float x = 0.0f; x < 1.0f; x += stepX) {
    for (const float y : rows) {
      engine::ImmediateQuad& quad = grid_.emplace_back();
      quad.corners[0] = {{x, y, depth}, {}, {0.0f, 0.0f}};
      quad.corners[1] = {{x + stepX, y, depth}, {}, {1.0f, 0.0f}};
      quad.corners[2] = {{x + stepX, y + stepY, depth}, {}, {1.0f, 1.0f}};
      quad.corners[3] = {{x, y + stepY, depth}, {}, {0.0f, 1.0f}};
    }
  }
  gridWidth_ = static_cast<int>(sourceWidth);
  gridHeight_ = static_cast<int>(sourceHeight);
}

REFLECT_ENUM(FastNoise::FrameMultiple, "FastNoise.FrameMultiple") {
  REFLECT_ENUM_VALUE(Always);
  REFLECT_ENUM_VALUE(Half);
  REFLECT_ENUM_VALUE(Third);
  REFLECT_ENUM_VALUE(Quarter);
  REFLECT_ENUM_VALUE(Fifth);
  REFLECT_ENUM_VALUE(Sixth);
  REFLECT_ENUM_VALUE(Eighth);
  REFLECT_ENUM_VALUE(Tenth);
}

REFLECT_TYPE(FastNoise, engine::ImageEffect) {
  REFLECT_FIELD(monochrome);
  REFLECT_FIELD(frameRateMultiplier);
  REFLECT_FIELD(intensityMultiplier);
  REFLECT_FIELD(generalIntensity);
  REFLECT_FIELD(blackIntensity);
  REFLECT_FIELD(whiteIntensity);
  REFLECT_FIELD(midGrey);
  REFLECT_FIELD(noiseTexture);
  REFLECT_FIELD(filterMode);
  REFLECT_FIELD(intensities);
  REFLECT_FIELD(softness);
  REFLECT_FIELD(monochromeTiling);
}
