/*
 * Decides before each cull whether its camera draws into a texture of the shared resolution or
 * straight to the screen. The resolution and the list of components asking for full size are
 * static, so they affect every instance, while the scene check and the texture belong to each one.
 * A change to the shared settings takes effect at an instance's next cull.
 */
#include "presentation/CameraRenderScaled.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "flow/WorldInfo.h"
#include "presentation/CameraRenderScaledApply.h"

namespace {

void ResetStatics() {
  CameraRenderScaled::Resolution = {};
  CameraRenderScaled::forceFullResolutionV2 = false;
  CameraRenderScaled::fullResotionSources.clear();
}

const bool cameraRenderScaledRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"CameraRenderScaled", 1, &ResetStatics, &ResetStatics});
  return true;
}();

bool Lists(engine::Component* source) {
  // Entries whose component is gone yield null and cannot match, as both callers turn away a null
  // source first.
  return std::any_of(CameraRenderScaled::fullResotionSources.begin(), CameraRenderScaled::fullResotionSources.end(),
                     [source](const engine::Ref<engine::Component>& entry) { return entry.Get() == source; });
}

}  // namespace

void CameraRenderScaled::AddForceFullResolution(engine::Component* source) {
  if (source == nullptr || Lists(source)) return;
  fullResotionSources.emplace_back(source);
  forceFullResolutionV2 = true;
}

void CameraRenderScaled::RemoveForceFullResolution(engine::Component* source) {
  if (source == nullptr || !Lists(source)) return;
  std::erase_if(fullResotionSources,
                [source](const engine::Ref<engine::Component>& entry) { return entry.Get() == source; });
  // With two sources listed, removing one keeps full resolution on; removing the second turns it
  // off.
  if (fullResotionSources.empty()) forceFullResolutionV2 = false;
}

void CameraRenderScaled::OnCreate() {
  camera = engine::Ref<engine::Camera>(Object().Get<engine::Camera>());
  sceneToken_ = engine::World::ActiveChanged().Add(
      *this, [this](engine::Scene*, engine::Scene* next) { ActiveSceneChanged(next); });
  // The event reports later changes, so the scene already active is handled here by hand.
  ActiveSceneChanged(&engine::World::ActiveScene());
}

void CameraRenderScaled::OnDestroy() {
  // The handler captures this object and must not outlive it.
  if (sceneToken_) engine::World::ActiveChanged().Remove(*sceneToken_);
  sceneToken_.reset();
  ClearRenderTexture();
}

void CameraRenderScaled::ActiveSceneChanged(engine::Scene* scene) {
  const std::string name = scene != nullptr ? scene->Name() : std::string();
  // Overwritten at each scene change, so a value given through the public setter lasts until the
  // next one.
  forceFullResolution_ = std::find(WorldInfo::NonGameplaySceneName.begin(), WorldInfo::NonGameplaySceneName.end(),
                                   name) != WorldInfo::NonGameplaySceneName.end();
  std::erase_if(fullResotionSources, [](const engine::Ref<engine::Component>& entry) { return !entry; });
}

void CameraRenderScaled::OnBeforeCull() {
  CameraRenderScaledApply* apply = applyTo.Get();
  if (apply == nullptr || !apply->IsActive()) {
    // With no active component to copy the texture to the screen, the camera has to draw there
    // itself.
    ClearRenderTexture();
    return;
  }
  const bool fullResolution =
      forceFullResolution_ || forceFullResolutionV2 || Resolution.Width <= 0 || Resolution.Height <= 0;
  if (renderTex) {
    if (fullResolution) {
      // The copying side lets go of the texture and camera before the texture is released.
      apply->Texture(nullptr);
      apply->SourceCamera(nullptr);
      ClearRenderTexture();
      return;
    }
    // After a change from 640 x 360 to 1280 x 720 the old texture goes here and the code below
    // makes the new one in the same call.
    if (renderTex->Width() != Resolution.Width || renderTex->Height() != Resolution.Height) ClearRenderTexture();
  }
  if (!renderTex && fullResolution) {
    ClearRenderTexture();
    return;
  }
  // A texture of the right size is kept from frame to frame.
  if (renderTex) return;
  renderTex = engine::RenderTarget::Make(Resolution.Width, Resolution.Height, 32, engine::TextureFormat::ARGB32,
                                         engine::Format("CameraRenderScaled{0}", InstanceId()));
  if (engine::Camera* own = camera.Get()) own->target = renderTex;
  apply->Texture(renderTex);
  apply->SourceCamera(camera.Get());
}

void CameraRenderScaled::ClearRenderTexture() {
  // Detached first, so the camera does not keep a released texture as its target.
  if (engine::Camera* own = camera.Get()) own->target = nullptr;
  if (renderTex) {
    renderTex->Release();
    renderTex.reset();
  }
}

REFLECT_TYPE(CameraRenderScaled, engine::Component) {
  REFLECT_FIELD(applyTo);
  REFLECT_FIELD_NOSAVE(camera);
}
