#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Material;
class MeshDraw;
class RenderTarget;
}  // namespace engine
class FastNoise;

// Holds the game's picture still: the main camera renders once into a texture that a quad in
// front of the display camera shows while the main camera is off, optionally blurred.
// Unfreezing brings the main camera back and removes the still two frames later, once the
// live picture is ready.
class DisplayFrozenCamera : public engine::Component {
 public:
  static constexpr int BLUR_MAT_PASSES = 5;
  // Frames from Unfreeze until the quad goes.
  static constexpr int UnfreezeFrames = 2;

  engine::Ref<engine::Camera> displayCamera;
  engine::Ref<FastNoise> fixNoise;
  engine::Asset<engine::Material> blurMaterial;
  float blurSpacingMax = 0.0f;
  engine::Curve blurSpacingCurve = engine::Curve::Linear();
  std::shared_ptr<engine::RenderTarget> baseTexture;
  std::shared_ptr<engine::RenderTarget> blurredTexture;
  engine::Ref<engine::Camera> frozenCamera;
  engine::Ref<engine::MeshDraw> renderer;
  std::shared_ptr<engine::Material> activeBlurMat;
  float lastBlurT = 0.0f;
  int unfreezeQueueFrames = -1;

  // True only while the capture renders, so that the toolkit camera leaves its viewport alone.
  static bool IsRendering() noexcept { return isRendering_; }

  void Freeze();
  void Unfreeze();
  float BlurT() const noexcept { return lastBlurT; }
  // Stores a value that differs from the current one and blurs the still again.
  void SetBlurT(float value);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void UpdateBlur();
  void Show(const std::shared_ptr<engine::RenderTarget>& texture);
  // An existing target of another size is released and made anew.
  void EnsureTexture(std::shared_ptr<engine::RenderTarget>& texture, int width, int height);
  void ReleaseTextures();

  static inline bool isRendering_ = false;
};
