#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RenderTarget;
}  // namespace engine

// A second camera that follows the main camera and renders the cut-outs of dark rooms (the
// light around the hero) into a screen-sized texture; darkness shaders read the texture and the
// matrix that maps world positions into it. The debug view shows this camera instead.
class DarknessCameraEffect : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;
  std::shared_ptr<engine::RenderTarget> camTex;
  engine::Ref<engine::Camera> camera;
  bool isDebugView = false;

  bool IsDebugView() const noexcept { return isDebugView; }
  // On, the main camera is switched off; off, it is switched on again.
  void SetIsDebugView(bool value);

  void OnCreate() override;
  void OnBeforeCull() override;
  void OnAfterRender() override;
  void OnDestroy() override;

 private:
  void Setup();
  // Detaches the texture from the camera and releases it at once.
  void DestroyTexture();
};
