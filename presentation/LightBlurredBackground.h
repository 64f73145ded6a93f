#pragma once

#include <memory>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Material;
class RenderTarget;
}  // namespace engine
class GameCameras;
class LightBlur;

// On the camera hub: splits the scene camera's depth range at the closest blur plane. A
// second camera ("BlurCamera") draws what lies behind the plane into a small texture, blurs
// it, and every blur plane shows that texture through one shared material.
class LightBlurredBackground : public engine::Component {
 public:
  // The scene camera's far clip distance when this was enabled.
  float distantFarClipPlane = 0.0f;
  int renderTextureHeight = 0;
  engine::Asset<engine::Material> blitMaterial;
  float clipEpsilon = 0.0f;
  engine::Ref<GameCameras> gameCameras;
  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::Camera> backgroundCamera;
  std::shared_ptr<engine::RenderTarget> renderTexture;
  std::shared_ptr<engine::Material> blitMaterialInstance;
  engine::Ref<LightBlur> lightBlur;
  int passGroupCount = 2;
  // Set on a hub that is not the registered one: this component then does nothing.
  bool cancelEnable = false;

  int PassGroupCount() const noexcept { return passGroupCount; }
  // Also changes the running blur at once.
  void PassGroupCount(int value);
  int RenderTextureHeight() const noexcept { return renderTextureHeight; }
  void RenderTextureHeight(int value) noexcept { renderTextureHeight = value; }

  void OnCreate() override;
  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnCameraAspectChanged(float aspect);
  void UpdateClipPlanes();
  void OnBlurPlanesChanged();
  void OnCameraFovChanged(float fov);
  void Unsubscribe();
  void DestroyTexture();

  std::optional<int> aspectToken_;
  std::optional<int> fovToken_;
  std::optional<int> planesToken_;
};
