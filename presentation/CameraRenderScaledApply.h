#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RenderTarget;
}  // namespace engine

// On the camera that shows a scaled camera's picture: before it renders, it copies that
// picture into its own target.
class CameraRenderScaledApply : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;

  const std::shared_ptr<engine::RenderTarget>& Texture() const noexcept { return texture_; }
  void Texture(std::shared_ptr<engine::RenderTarget> value) { texture_ = std::move(value); }
  engine::Camera* SourceCamera() const noexcept { return sourceCamera_.Get(); }
  void SourceCamera(engine::Camera* value) { sourceCamera_ = engine::Ref<engine::Camera>(value); }

  // Its camera exists and is active and enabled.
  bool IsActive() const;

  void OnCreate() override;
  void OnBeforeRender() override;

 private:
  std::shared_ptr<engine::RenderTarget> texture_;
  engine::Ref<engine::Camera> sourceCamera_;
};
