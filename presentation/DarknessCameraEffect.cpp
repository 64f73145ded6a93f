/*
 * Keeps a second camera in step with the main one and publishes its picture and matrix to shaders
 * as globals. Before each cull, OnBeforeCull runs Setup to copy the camera settings and keep a
 * texture of the right size, then sets the matrix and the preview value; OnAfterRender puts the
 * preview value back. DestroyTexture is the one place that lets go of the texture, used on a size
 * change, in the debug view and at the end.
 */
#include "presentation/DarknessCameraEffect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace {

constexpr const char* EnabledKeyword = "DARKNESS_CAMERA_ENABLED";
const int cutoutId = engine::Shader::PropertyId("_DarknessCutout");
const int viewProjectionId = engine::Shader::PropertyId("_DarknessCameraVP");
const int previewLerpId = engine::Shader::PropertyId("_PreviewLerp");

}  // namespace

void DarknessCameraEffect::OnCreate() {
  if (!mainCamera) {
    // Returning here leaves the own camera unset and the keyword off, and OnBeforeCull then does
    // nothing.
    engine::Log::Error("Can't merge null camera!", this);
    return;
  }
  camera = engine::Ref<engine::Camera>(Object().Get<engine::Camera>());
  engine::Shader::EnableGlobalKeyword(EnabledKeyword);
}

void DarknessCameraEffect::SetIsDebugView(bool value) {
  isDebugView = value;
  if (engine::Camera* main = mainCamera.Get()) main->SetEnabled(!value);
}

void DarknessCameraEffect::OnBeforeCull() {
  engine::Camera* own = camera.Get();
  if (own == nullptr || !mainCamera) return;
  // Has to come before the matrix, since the projection depends on the field of view set in there.
  Setup();
  engine::Shader::SetGlobalMatrix(viewProjectionId,
                                  own->DeviceProjectionMatrix(true) * own->WorldToCameraMatrix());
  // The value is 1 only while this camera renders outside the debug view; OnAfterRender resets it
  // so that cameras drawn later read 0.
  engine::Shader::SetGlobalFloat(previewLerpId, isDebugView ? 0.0f : 1.0f);
}

void DarknessCameraEffect::OnAfterRender() { engine::Shader::SetGlobalFloat(previewLerpId, 0.0f); }

// Both cameras must exist; OnBeforeCull checks them before the call.
void DarknessCameraEffect::Setup() {
  engine::Camera& own = *camera.Get();
  const engine::Camera& main = *mainCamera.Get();
  own.transparencySortMode = main.transparencySortMode;
  own.fov = main.fov;
  if (isDebugView) {
    // Without a texture as its target, the camera draws straight into the main camera's viewport.
    DestroyTexture();
    own.viewport = main.viewport;
    return;
  }
  own.viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
  const int width = main.PixelWidth();
  const int height = main.PixelHeight();
  // The texture is kept while the size holds; a change from 1920x1080 to 1280x720 builds a new
  // one.
  if (camTex && camTex->Width() == width && camTex->Height() == height) return;
  DestroyTexture();
  // A main camera without pixels has nothing to cut out.
  if (width <= 0 || height <= 0) return;
  camTex = engine::RenderTarget::Make(width, height, 0, engine::TextureFormat::ARGB32,
                                      "DarknessCameraEffect" + std::to_string(InstanceId()));
  own.target = camTex;
  // The camera's pass already picked its target; draws from here on go to the new one.
  engine::RenderTarget::SetActive(camTex.get());
  engine::Shader::SetGlobalTexture(cutoutId, camTex);
}

void DarknessCameraEffect::DestroyTexture() {
  if (engine::Camera* own = camera.Get()) {
    // A target set by someone else is left alone. The texture is detached and made inactive before
    // its release, so that neither the camera nor the active slot still refers to it.
    if (own->target.Get() == camTex.get()) own->target = nullptr;
  }
  // The second test matters when there is no texture: two null pointers would compare equal and
  // reset the active target for nothing.
  if (engine::RenderTarget::Active() == camTex.get() && camTex) engine::RenderTarget::SetActive(nullptr);
  if (camTex) camTex->Release();
  camTex.reset();
}

void DarknessCameraEffect::OnDestroy() { DestroyTexture(); }

REFLECT_TYPE(DarknessCameraEffect, engine::Component) {
  REFLECT_FIELD(mainCamera);
  REFLECT_FIELD_NOSAVE(camera);
  REFLECT_FIELD(isDebugView);
  REFLECT_PROPERTY(IsDebugView, IsDebugView, SetIsDebugView);
}
