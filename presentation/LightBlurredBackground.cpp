/*
 * Manages a second camera that renders the distant part of the scene into a texture, and shares
 * that texture with the blur planes through one material. Enabling builds the camera, blur and
 * material, then subscribes to aspect, field of view and plane changes. The split between the two
 * cameras is recomputed every late frame. Disabling undoes all this and gives the scene camera its
 * far plane back, so the next enable reads the full depth range again.
 */
#include "presentation/LightBlurredBackground.h"

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/sprites/PixelCamera.h"
#include "presentation/BlurPlane.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "presentation/LightBlur.h"

namespace {

// The layer the background camera leaves to the scene camera.
constexpr int ExcludedLayerMask = 0x20;
constexpr float BackgroundDepthOffset = 5.0f;

// Returns null when the hub, its sprite camera or the screen camera is absent; OnEnable then tries
// once more.
engine::Camera* SceneCameraOf(GameCameras* cameras) {
  engine::PixelCamera* toolkit = cameras != nullptr ? cameras->spriteCam.Get() : nullptr;
  return toolkit != nullptr ? toolkit->ScreenCamera() : nullptr;
}

}  // namespace

void LightBlurredBackground::PassGroupCount(int value) {
  passGroupCount = value;
  if (LightBlur* blur = lightBlur.Get()) blur->PassGroupCount(value);
}

void LightBlurredBackground::OnCreate() {
  gameCameras = engine::Ref<GameCameras>(Object().Get<GameCameras>());
  sceneCamera = engine::Ref<engine::Camera>(SceneCameraOf(gameCameras.Get()));
  passGroupCount = 2;
  // Decided once at creation; the enable, frame and disable steps all test it.
  cancelEnable = gameCameras.Get() != GameCameras::instance();
}

void LightBlurredBackground::OnEnable() {
  if (cancelEnable) return;
  if (!sceneCamera) sceneCamera = engine::Ref<engine::Camera>(SceneCameraOf(gameCameras.Get()));
  engine::Camera* scene = sceneCamera.Get();
  // Without the hub's scene camera there is no depth range to split.
  if (scene == nullptr) return;
  // Must be read before UpdateClipPlanes below pulls the scene camera's far plane in to the blur
  // plane.
  distantFarClipPlane = scene->farPlane;

  engine::SceneObject& blurObject = engine::SceneObject::Create("BlurCamera");
  blurObject.Transform().SetParent(&scene->Transform(), false);
  auto& background = blurObject.AddComponent<engine::Camera>();
  background.CopySettings(*scene);
  background.farPlane = distantFarClipPlane;
  // A scene camera at depth 0 gets a blur camera at depth -5.
  background.depth = scene->depth - BackgroundDepthOffset;
  background.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  // 0x20 is bit 5; clearing it leaves the other copied layers as they were.
  background.layerMask &= ~ExcludedLayerMask;
  backgroundCamera = engine::Ref<engine::Camera>(&background);

  auto& blur = blurObject.AddComponent<LightBlur>();
  blur.PassGroupCount(passGroupCount);
  lightBlur = engine::Ref<LightBlur>(&blur);

  UpdateClipPlanes();

  if (engine::Material* authored = blitMaterial.Get()) {
    // Works on a copy, so the keyword, texture and vibrance set here don't alter the authored
    // material. Without an authored material the instance stays null and the planes receive none.
    blitMaterialInstance = engine::Material::Copy(*authored, authored->name);
    blitMaterialInstance->EnableKeyword("BLUR_PLANE");
  }

  // The material instance must exist by now, because the aspect handler attaches the new texture
  // to it. The handler is also called directly with the current value, since the event alone would
  // leave the texture unmade until the next change.
  aspectToken_ = ForceCameraAspect::ViewportAspectChanged.Add(*this, [this](float aspect) {
    OnCameraAspectChanged(aspect);
  });
  OnCameraAspectChanged(ForceCameraAspect::CurrentViewportAspect);
  fovToken_ = ForceCameraAspect::MainCamFovChanged.Add(*this, [this](float fov) { OnCameraFovChanged(fov); });
  OnCameraFovChanged(ForceCameraAspect::CurrentMainCamFov);

  OnBlurPlanesChanged();
  planesToken_ = BlurPlane::BlurPlanesChanged.Add(*this, [this] { OnBlurPlanesChanged(); });
}

void LightBlurredBackground::OnCameraAspectChanged(float aspect) {
  // Written as a negated comparison so that NaN is rejected too. On a rejected value the present
  // texture stays in use.
  if (!(aspect > engine::Math::Epsilon) || !engine::Math::IsFinite(aspect)) return;
  // The height is fixed and the width follows the screen: 540 at an aspect of 16:9 gives 960.
  const int width = engine::Math::RoundInt(static_cast<float>(renderTextureHeight) * aspect);
  if (width <= 0 || renderTextureHeight <= 0) return;
  DestroyTexture();
  renderTexture = engine::RenderTarget::Make(width, renderTextureHeight, 32, engine::TextureFormat::ARGB32,
                                             engine::Format("LightBlurredBackground{0}", InstanceId()));
  // The old texture has been released, so both the camera that draws into it and the material that
  // shows it must be pointed at the new one.
  if (engine::Camera* background = backgroundCamera.Get()) background->target = renderTexture;
  if (blitMaterialInstance) blitMaterialInstance->SetMainTexture(renderTexture);
}

void LightBlurredBackground::UpdateClipPlanes() {
  engine::Camera* scene = sceneCamera.Get();
  engine::Camera* background = backgroundCamera.Get();
  if (scene == nullptr || background == nullptr) return;
  if (const BlurPlane* plane = BlurPlane::ClosestBlurPlane()) {
    const float z = plane->PlaneZ();
    // Both distances are measured from each camera's own position and get the same clipEpsilon.
    // With the plane at z 10, both cameras at z -30 and an epsilon of 0.1, the scene camera ends
    // at 40.1 and the blur camera begins there.
    scene->farPlane = z - scene->Transform().Position().z + clipEpsilon;
    background->nearPlane = z - background->Transform().Position().z + clipEpsilon;
  } else {
    // Near on the far plane: the background camera draws nothing.
    scene->farPlane = distantFarClipPlane;
    background->nearPlane = distantFarClipPlane;
  }
}

void LightBlurredBackground::OnLateFrame() {
  // Repeated each frame, because cameras and planes can move without any event.
  if (!cancelEnable) UpdateClipPlanes();
}

void LightBlurredBackground::OnBlurPlanesChanged() {
  // The list is static and planes may come and go while it is walked: walk a copy.
  const std::vector<engine::Ref<BlurPlane>> planes = BlurPlane::blurPlanes;
  for (const engine::Ref<BlurPlane>& entry : planes) {
    BlurPlane* plane = entry.Get();
    if (plane == nullptr) continue;
    plane->SetPlaneVisibility(true);
    plane->SetPlaneMaterial(blitMaterialInstance);
    const engine::Material* original = plane->OriginalMaterial().Get();
    if (blitMaterialInstance && original != nullptr) {
      // All planes share this one material, so the last plane in the list with an original
      // material decides the vibrance.
      blitMaterialInstance->SetFloat("_BlurPlaneVibrance", original->GetFloat("_Vibrancy"));
    }
  }
  UpdateClipPlanes();
}

void LightBlurredBackground::OnCameraFovChanged(float fov) {
  // No field of view has been announced yet before the forcer's first frame: the copied one stays.
  if (!(fov > 0.0f) || !engine::Math::IsFinite(fov)) return;
  if (engine::Camera* background = backgroundCamera.Get()) background->fov = fov;
}

void LightBlurredBackground::Unsubscribe() {
  if (aspectToken_) ForceCameraAspect::ViewportAspectChanged.Remove(*aspectToken_);
  if (fovToken_) ForceCameraAspect::MainCamFovChanged.Remove(*fovToken_);
  if (planesToken_) BlurPlane::BlurPlanesChanged.Remove(*planesToken_);
  // Cleared tokens make a second call harmless: OnDestroy calls this again after OnDisable.
  aspectToken_.reset();
  fovToken_.reset();
  planesToken_.reset();
}

void LightBlurredBackground::DestroyTexture() {
  if (!renderTexture) return;
  renderTexture->Release();
  renderTexture.reset();
}

void LightBlurredBackground::OnDisable() {
  if (cancelEnable) return;
  Unsubscribe();
  const std::vector<engine::Ref<BlurPlane>> planes = BlurPlane::blurPlanes;
  for (const engine::Ref<BlurPlane>& entry : planes) {
    if (BlurPlane* plane = entry.Get()) {
      // The planes let go of the shared material before it and its texture are dropped below.
      plane->SetPlaneMaterial(nullptr);
      plane->SetPlaneVisibility(true);
    }
  }
  blitMaterialInstance.reset();
  lightBlur.Reset();
  engine::Camera* background = backgroundCamera.Get();
  // The camera is detached before the texture it draws into is released.
  if (background != nullptr) background->target = nullptr;
  DestroyTexture();
  if (engine::Camera* scene = sceneCamera.Get()) scene->farPlane = distantFarClipPlane;
  if (background != nullptr) {
    // Destroyed at the end of the frame; until then it must not draw to the screen.
    background->SetEnabled(false);
    engine::Destroy(background->Object());
  }
  backgroundCamera.Reset();
}

void LightBlurredBackground::OnDestroy() {
  Unsubscribe();
  DestroyTexture();
  blitMaterialInstance.reset();
}

REFLECT_TYPE(LightBlurredBackground, engine::Component) {
  REFLECT_FIELD_NOSAVE(distantFarClipPlane);
  REFLECT_FIELD(renderTextureHeight);
  REFLECT_FIELD(blitMaterial);
  REFLECT_FIELD(clipEpsilon);
  REFLECT_FIELD_NOSAVE(gameCameras);
  REFLECT_FIELD_NOSAVE(sceneCamera);
  REFLECT_FIELD_NOSAVE(backgroundCamera);
  REFLECT_FIELD_NOSAVE(lightBlur);
  REFLECT_FIELD_NOSAVE(passGroupCount);
  REFLECT_FIELD_NOSAVE(cancelEnable);
}
