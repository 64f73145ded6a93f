/*
 * Copies a texture handed in from outside into the active render target just before this object's
 * own camera renders. The copy is skipped while the source camera is missing, inactive or
 * disabled, or while no texture is set.
 */
#include "presentation/CameraRenderScaledApply.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

bool CameraRenderScaledApply::IsActive() const {
  const engine::Camera* own = camera.Get();
  return own != nullptr && own->IsActiveAndEnabled();
}

void CameraRenderScaledApply::OnCreate() { camera = engine::Ref<engine::Camera>(Object().Get<engine::Camera>()); }

void CameraRenderScaledApply::OnBeforeRender() {
  const engine::Camera* source = sourceCamera_.Get();
  if (source == nullptr || !source->IsActiveAndEnabled() || !texture_) return;
  engine::RenderTarget::Blit(texture_.get(), engine::RenderTarget::Active());
}

REFLECT_TYPE(CameraRenderScaledApply, engine::Component) {
  REFLECT_FIELD_NOSAVE(camera);
}
