#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Vec3.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

// The gameplay camera's film grain: a grid of noise tiles at random tile offsets, redrawn every
// N-th frame, drawn straight over the picture or, with softness, into a smaller texture that a
// second pass lays over it. The camera's effect set-up switches it on and off.
class FastNoise : public engine::ImageEffect {
 public:
  enum class FrameMultiple {
    Always = 1,
    Half = 2,
    Third = 3,
    Quarter = 4,
    Fifth = 5,
    Sixth = 6,
    Eighth = 8,
    Tenth = 10,
  };

  // Pixels of picture width per grain quad: a 1920-wide picture gets 30 quads across.
  static constexpr float TILE_AMOUNT = 64.0f;
  static constexpr float MaxSoftness = 0.99f;
  // Shader passes.
  static constexpr int DirectPass = 0;
  static constexpr int CombinePass = 1;
  static constexpr int SoftPass = 2;

  bool monochrome = true;
  FrameMultiple frameRateMultiplier = FrameMultiple::Always;
  float intensityMultiplier = 0.25f;
  float generalIntensity = 0.5f;
  float blackIntensity = 1.0f;
  float whiteIntensity = 1.0f;
  float midGrey = 0.2f;
  engine::Asset<engine::Texture> noiseTexture;
  engine::FilterMode filterMode = engine::FilterMode::Bilinear;
  engine::Vec3 intensities{1.0f, 1.0f, 1.0f};
  float softness = 0.052f;
  float monochromeTiling = 64.0f;
  // Scene data names it; found in the shader registry when the file is read.
  std::shared_ptr<engine::Shader> noiseShader;
  std::shared_ptr<engine::Material> noiseMaterial;
  std::shared_ptr<engine::RenderTarget> softnessTexture;

  // Once set the grain is redrawn every frame, whatever the interval says.
  bool ForceRender() const noexcept { return forceRender_; }
  void SetForceRender(bool value) noexcept { forceRender_ = value; }

  // The support check, then the material from `noiseShader`; true when the grain can be drawn.
  bool CheckResources() override;
  void OnImagePass(engine::RenderTarget* source, engine::RenderTarget* destination) override;

  // Draws the grain grid over `source`'s size into `target` with `pass`, on frames whose
  // number is a multiple of `interval`. Returns the number of quads drawn.
  int DrawNoiseQuadGrid(engine::RenderTarget* source, engine::RenderTarget* target, int pass, int interval);
  // The quads of the grid last drawn.
  const std::vector<engine::ImmediateQuad>& GrainGrid() const noexcept { return grid_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LayOutGrid(float sourceWidth, float sourceHeight);

  bool supported_ = false;
  int gridWidth_ = 0;
  int gridHeight_ = 0;
  bool forceRender_ = false;
  std::vector<engine::ImmediateQuad> grid_;
};
